// The reading context and the end of the run on a failed allocation.
#include "pgminc/ReadingContext.h"

#include <cstdio>
#include <exception>
#include <new>

#include "pgminc/ProgramError.h"

namespace {

ReadingContext* gInner = nullptr;  // the innermost context alive

// The innermost context left while an exception unwound the readers, kept by
// value for the handler of that exception in main.
struct Left {
  const char* file = nullptr;
  long line = 0;
} gLeft;

const char* gProg = "";
// Memory held back for the error frame and the end of the run, given back
// when an allocation fails.
char* gReserve = nullptr;

void OnNoMemory() {
  delete[] gReserve;
  gReserve = nullptr;
  std::set_new_handler(nullptr);
  MemoryFailureError(gProg);
}

}  // namespace

ReadingContext::ReadingContext(const char* file, const long* line)
    : file_(file), line_(line), outer_(gInner), uncaught_(std::uncaught_exceptions()) {
  if (!file_ && outer_) file_ = outer_->file_;
  gInner = this;
  gLeft = Left();
}

ReadingContext::~ReadingContext() {
  if (std::uncaught_exceptions() > uncaught_ && !gLeft.file) {
    gLeft.file = file_;
    gLeft.line = line_ ? *line_ : 0;
  }
  gInner = outer_;
}

void MemoryFailureError(const char* prog) {
  const char* file = gInner ? gInner->file_ : gLeft.file;
  long line = gInner ? (gInner->line_ ? *gInner->line_ : 0) : gLeft.line;
  char msg[512];
  if (!file)
    std::snprintf(msg, sizeof msg, "OUT OF MEMORY!");
  else if (line > 0)
    std::snprintf(msg, sizeof msg, "OUT OF MEMORY while reading file >%s< at line %ld!", file,
                  line);
  else
    std::snprintf(msg, sizeof msg, "OUT OF MEMORY while reading file >%s<!", file);
  ProgramError(prog, msg);
}

void EndRunOnMemoryFailure(const char* prog) {
  gProg = prog;
  if (!gReserve) gReserve = new char[64 * 1024];
  std::set_new_handler(OnNoMemory);
}
