// The reading context and the end of the run on a failed allocation.
#include "pgminc/ReadingContext.h"

#include <atomic>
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

// Memory held back for the error frame and the end of the run, given back
// when an allocation fails: once, by whichever thread fails first (several
// may fail at the same moment).
std::atomic<char*> gReserve{nullptr};

// A new-handler may only return (after making room) or throw bad_alloc.
// It gives back the reserve and throws: the exception unwinds to the one
// place that says the failure, main on the main thread or the boundary of a
// worker's task, which hands it to the main thread. The readers' contexts
// keep, while they unwind, what the frame is to name.
void OnNoMemory() {
  delete[] gReserve.exchange(nullptr);
  throw std::bad_alloc();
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

void FileNamed(const char* file, char* named, size_t n) {
  named[0] = '\0';
  if (file) std::snprintf(named, n, " >%.300s<", file);
}

void ReadingFileNamed(char* out, size_t n) { FileNamed(gInner ? gInner->file_ : nullptr, out, n); }

void ReadFailureError(const char* place, const char* what, long line) {
  char named[320];
  ReadingFileNamed(named, sizeof named);
  char msg[512];
  if (line > 0)
    std::snprintf(msg, sizeof msg, "Input %s%s could not be read after line %ld!", what, named,
                  line);
  else if (line == 0)
    std::snprintf(msg, sizeof msg, "Input %s%s could not be read at its first line!", what,
                  named);
  else
    std::snprintf(msg, sizeof msg, "Input %s%s could not be read!", what, named);
  ProgramError(place, msg);
}

void InstallMemoryHandler() {
  if (!gReserve) gReserve = new char[64 * 1024];
  std::set_new_handler(OnNoMemory);
}
