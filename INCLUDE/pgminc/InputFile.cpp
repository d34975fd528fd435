// The held input file and its passes.
#include "pgminc/InputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "functions/cfilef.h"
#include "pgminc/ProgramError.h"

namespace {

InputPass* gPass = nullptr;  // the innermost pass under way

[[noreturn]] void CannotOpen(const char* file, const char* place, const char* cannotOpen,
                             const char* why) {
  char named[320];
  FileNamed(file, named, sizeof named);
  char msg[640];
  std::snprintf(msg, sizeof msg, "%s -%s: %s!", cannotOpen, named, why);
  ProgramError(place, msg);
}

}  // namespace

void RequireInputFile(const char* file, const char* place, const char* cannotOpen) {
  const char* why = nullptr;
  const int fd = OpenInputFile(file, why);
  if (fd < 0) CannotOpen(file, place, cannotOpen, why);
  ::close(fd);
}

InputFile::InputFile(const char* file, const char* what, const char* place,
                     const char* cannotOpen, const long* line)
    : ctx_(file, line), file_(file), what_(what) {
  const char* why = nullptr;
  fd_ = OpenInputFile(file, why);
  if (fd_ < 0 && why == kNotRegularFile) {
    char named[320];
    FileNamed(file_, named, sizeof named);
    char msg[640];
    std::snprintf(msg, sizeof msg, "Input %s%s IS NOT A REGULAR FILE!", what_, named);
    ProgramError(place, msg);
  }
  if (fd_ < 0) CannotOpen(file_, place, cannotOpen, why);
  if (!Take(stamp_)) ReadFailureError(place, what_, 0);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::Take(Stamp& s) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return false;
  s.size = static_cast<long long>(st.st_size);
  s.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
  s.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
  s.ctimeSec = static_cast<long long>(st.st_ctim.tv_sec);
  s.ctimeNsec = static_cast<long long>(st.st_ctim.tv_nsec);
  s.nlink = static_cast<unsigned long long>(st.st_nlink);
  s.mode = static_cast<unsigned>(st.st_mode);
  s.uid = static_cast<unsigned>(st.st_uid);
  s.gid = static_cast<unsigned>(st.st_gid);
  return true;
}

bool InputFile::Unchanged() const {
  Stamp now;
  if (!Take(now)) return false;
  const Stamp& was = stamp_;
  if (now.size != was.size || now.mtimeSec != was.mtimeSec || now.mtimeNsec != was.mtimeNsec)
    return false;
  if (now.ctimeSec == was.ctimeSec && now.ctimeNsec == was.ctimeNsec) return true;
  // The change time moved: only names of the file removed leave its bytes
  // as they were (a removal, a file renamed over it); any other change of
  // its status, or a rewrite in place with its times set back, ends the
  // read, as it ends tar's.
  return now.nlink < was.nlink && now.mode == was.mode && now.uid == was.uid &&
         now.gid == was.gid;
}

InputPass::InputPass(InputFile& file, const char* place)
    : file_(file), place_(place), outer_(gPass), uncaught_(std::uncaught_exceptions()) {
  // The first pass reads from where the open left the file, its start.
  if (file_.passes_++ > 0 && ::lseek(file_.fd_, 0, SEEK_SET) != 0)
    ReadFailureError(place_, file_.what_, 0);
  Check();
  gPass = this;
  SetBeforeErrorFrame(&InputPass::CheckPassesUnderWay);
}

InputPass::~InputPass() {
  if (std::uncaught_exceptions() == uncaught_) Check();
  gPass = outer_;
}

void InputPass::Check() {
  if (file_.Unchanged()) return;
  // The frame of the change is the run's last: no pass is checked again
  // while it is written.
  gPass = nullptr;
  char named[320];
  FileNamed(file_.file_, named, sizeof named);
  char msg[640];
  std::snprintf(msg, sizeof msg, "Input %s%s changed while it was being read!", file_.what_,
                named);
  ProgramError(place_, msg);
}

void InputPass::CheckPassesUnderWay() {
  for (InputPass* p = gPass; p; p = p->outer_) p->Check();
}
