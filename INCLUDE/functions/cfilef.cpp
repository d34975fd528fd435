// File functions.
#include "functions/cfilef.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

const char* const kNotRegularFile = "Not a regular file";

int OpenInputFile(const char* f, const char*& why) {
  why = nullptr;
  if (!f) {
    why = std::strerror(EFAULT);
    return -1;
  }
  // Only a regular file is one to read: a folder would read as an empty
  // file, and opening a FIFO, a terminal or another device may block for
  // ever. Opened without blocking, the kind is taken from the descriptor
  // itself: whatever stands at the name when it is opened is what is read.
  int fd;
  do {
    fd = ::open(f, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    why = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : kNotRegularFile;
    return -1;
  }
  // A regular file's reads never wait in any case; the flag is taken off so
  // that the descriptor reads as one opened plainly.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool FileExists(const char* f) {
  const char* why;
  const int fd = OpenInputFile(f, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool FileExists(const std::string& f) { return FileExists(f.c_str()); }

bool RemFile(const char* file) {
  if (!file) return true;
  if (std::remove(file) == 0) return true;
  return errno == ENOENT;
}

bool RemFile(char* file) { return RemFile(static_cast<const char*>(file)); }

namespace {
// Position of the last '/' or '\\' of file, or -1.
long LastSeparator(const char* file) {
  const char* a = std::strrchr(file, '/');
  const char* b = std::strrchr(file, '\\');
  const char* p = !a ? b : (!b ? a : (a > b ? a : b));
  return p ? static_cast<long>(p - file) : -1;
}
}  // namespace

void GetBasename(const char* file, char* bname, size_t size) {
  const long k = LastSeparator(file);
  cstrf::CopyCut(bname, size, file + k + 1, std::strlen(file + k + 1));
}

void GetDirname(const char* file, char* dname, size_t size) {
  const long k = LastSeparator(file);
  cstrf::CopyCut(dname, size, file, k > 0 ? static_cast<size_t>(k) : 0);
}
