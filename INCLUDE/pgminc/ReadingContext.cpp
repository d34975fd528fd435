// The reading context and the end of the run on a failed allocation.
#include "pgminc/ReadingContext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "pgminc/ProgramError.h"

namespace {

ReadingContext* gInner = nullptr;  // the innermost context alive
InputPass* gPass = nullptr;        // the innermost pass under way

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
    : file_(file),
      line_(line),
      outer_(gInner),
      owner_(this),
      uncaught_(std::uncaught_exceptions()) {
  if (!file_ && outer_) {
    file_ = outer_->file_;
    owner_ = outer_->owner_;
  }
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

namespace {
// " >file<", or nothing without a file.
void NamedFile(const char* file, char* named, size_t n) {
  named[0] = '\0';
  if (file) std::snprintf(named, n, " >%.300s<", file);
}
}  // namespace

void ReadingFileNamed(char* out, size_t n) { NamedFile(gInner ? gInner->file_ : nullptr, out, n); }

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

InputPass::InputPass(const char* file, const char* place, const char* what)
    : file_(file), place_(place), what_(what), fd_(-1), owner_(nullptr), outer_(gPass) {
  // The pass belongs to the whole-file read of the same name, if any.
  if (gInner && gInner->owner_->file_ && std::strcmp(gInner->owner_->file_, file) == 0)
    owner_ = gInner->owner_;
  do {
    fd_ = ::open(file, O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  const bool later = owner_ && owner_->identity_.known;
  if (fd_ < 0) {
    if (later) Changed("could not be opened again");
    return;
  }
  if (!Examine(identity_)) {
    if (later) Changed("changed while it was being read");
    ::close(fd_);
    fd_ = -1;
    ReadFailureError(place_, what_, 0);
  }
  if (later && !(identity_ == owner_->identity_)) Changed("changed while it was being read");
  if (owner_ && !later) owner_->identity_ = identity_;  // the first pass records it
  gPass = this;
}

InputPass::~InputPass() {
  gPass = outer_;
  if (fd_ >= 0) ::close(fd_);
}

bool InputPass::Examine(ReadingContext::Identity& id) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return false;
  id.known = true;
  id.dev = static_cast<unsigned long long>(st.st_dev);
  id.ino = static_cast<unsigned long long>(st.st_ino);
  id.size = static_cast<long long>(st.st_size);
  id.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
  id.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
  return true;
}

void InputPass::End() {
  ReadingContext::Identity now;
  if (fd_ >= 0 && (!Examine(now) || !(now == identity_)))
    Changed("changed while it was being read");
}

void InputPass::Changed(const char* how) {
  // The frame of the change is the run's last: no pass is checked again
  // while it is written.
  gPass = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  char named[320];
  NamedFile(file_, named, sizeof named);
  char msg[512];
  std::snprintf(msg, sizeof msg, "Input %s%s %s!", what_, named, how);
  ProgramError(place_, msg);
}

void InputPass::CheckBeforeError() {
  for (InputPass* p = gPass; p; p = p->outer_) p->End();
}

void InstallMemoryHandler() {
  if (!gReserve) gReserve = new char[64 * 1024];
  std::set_new_handler(OnNoMemory);
}
