// A stand-in for read(2) and open(2), loaded into the program under test
// (LD_PRELOAD), for the faults of an input file that a real disk, network
// share or busy server gives.
//
// Reads that fail, as a failing disk or network share does: the bytes
// before a chosen offset are read, then every read gives -1 with EIO.
// Other files read as they are.
//   VELKARN_FAILREAD_FILE  the file (any path naming it)
//   VELKARN_FAILREAD_AT    the byte offset at which reading fails
//   VELKARN_FAILREAD_PASS  the pass over the file from which on it fails,
//                          counted from 1 (default): a read at offset 0
//                          begins a pass
//   VELKARN_FAILREAD_INTERRUPT  set (with FILE, without AT): no read
//                          fails, but every other read is interrupted
//                          (-1 with EINTR) and the others give at most a
//                          few bytes, as reads from a slow share may
//
// A file that changes under the reader, as one rewritten by a logger or a
// sync tool does:
//   VELKARN_CHANGE_FILE    the path, as the program opens it
//   VELKARN_CHANGE_OPEN    the open of that path (counted from 1) before
//                          which the file is changed
//   VELKARN_CHANGE_DURING  set: the change comes at the first read after
//                          that open instead, while the pass reads
//   VELKARN_CHANGE_HOW     "cut:N" (the file cut to N bytes), "add:TEXT"
//                          (TEXT appended), "remove", "touch" (a new
//                          modification time, the bytes unchanged),
//                          "replace" (a copy, with the same bytes and
//                          modification time, renamed over it)
// Both names of the open call are defined here, so the header must not make
// one the other.
#undef _FILE_OFFSET_BITS
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);
using OpenFn = int (*)(const char*, int, ...);

struct Target {
  bool set = false;
  bool interrupt = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t at = 0;
  long pass = 1;
  long passes = 0;         // passes begun so far
  bool failing[1024] = {};  // the descriptor's pass is one that fails
  long calls = 0;          // reads of the file so far
};

Target& TheTarget() {
  static Target t = [] {
    Target x;
    const char* file = std::getenv("VELKARN_FAILREAD_FILE");
    const char* at = std::getenv("VELKARN_FAILREAD_AT");
    const char* pass = std::getenv("VELKARN_FAILREAD_PASS");
    x.interrupt = std::getenv("VELKARN_FAILREAD_INTERRUPT") != nullptr;
    struct stat st;
    if (file && (at || x.interrupt) && ::stat(file, &st) == 0) {
      x.set = true;
      x.dev = st.st_dev;
      x.ino = st.st_ino;
      x.at = at ? static_cast<off_t>(std::atoll(at)) : 0;
      if (pass) x.pass = std::atol(pass);
    }
    return x;
  }();
  return t;
}

struct Change {
  const char* file = nullptr;
  long open = 0;
  bool during = false;
  const char* how = "";
  long opens = 0;     // opens of the file so far
  int duringFd = -1;  // the descriptor whose first read makes the change
};

Change& TheChange() {
  static Change c = [] {
    Change x;
    x.file = std::getenv("VELKARN_CHANGE_FILE");
    const char* open = std::getenv("VELKARN_CHANGE_OPEN");
    const char* how = std::getenv("VELKARN_CHANGE_HOW");
    if (!x.file || !open || !how) {
      x.file = nullptr;
      return x;
    }
    x.open = std::atol(open);
    x.how = how;
    x.during = std::getenv("VELKARN_CHANGE_DURING") != nullptr;
    return x;
  }();
  return c;
}

void MakeChange(const Change& c) {
  if (std::strncmp(c.how, "cut:", 4) == 0) {
    if (::truncate(c.file, static_cast<off_t>(std::atoll(c.how + 4))) != 0) std::abort();
  } else if (std::strncmp(c.how, "add:", 4) == 0) {
    static const OpenFn realOpen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
    const int fd = realOpen(c.file, O_WRONLY | O_APPEND);
    const size_t n = std::strlen(c.how + 4);
    if (fd < 0 || ::write(fd, c.how + 4, n) != static_cast<ssize_t>(n)) std::abort();
    ::close(fd);
  } else if (std::strcmp(c.how, "remove") == 0) {
    if (::unlink(c.file) != 0) std::abort();
  } else if (std::strcmp(c.how, "replace") == 0) {
    static const OpenFn realOpen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
    struct stat st;
    char copy[4096];
    std::snprintf(copy, sizeof copy, "%s.new", c.file);
    const int from = realOpen(c.file, O_RDONLY);
    const int to = realOpen(copy, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (from < 0 || to < 0 || ::fstat(from, &st) != 0) std::abort();
    static const ReadFn realRead = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
    char buf[65536];
    for (ssize_t n; (n = realRead(from, buf, sizeof buf)) > 0;)
      if (::write(to, buf, static_cast<size_t>(n)) != n) std::abort();
    const struct timespec t[2] = {st.st_atim, st.st_mtim};
    if (::futimens(to, t) != 0 || ::close(to) != 0 || ::rename(copy, c.file) != 0) std::abort();
    ::close(from);
  } else if (std::strcmp(c.how, "touch") == 0) {
    // A second later than the file's own time, whatever the clock's
    // resolution on this file system.
    struct stat st;
    if (::stat(c.file, &st) != 0) std::abort();
    struct timespec t[2] = {st.st_atim, st.st_mtim};
    t[1].tv_sec += 1;
    if (::utimensat(AT_FDCWD, c.file, t, 0) != 0) std::abort();
  } else {
    std::abort();
  }
}

int OpenWithChange(OpenFn real, const char* path, int flags, mode_t mode) {
  Change& c = TheChange();
  bool changeNow = false, changeLater = false;
  if (c.file && path && std::strcmp(path, c.file) == 0 && ++c.opens == c.open) {
    changeNow = !c.during;
    changeLater = c.during;
  }
  if (changeNow) MakeChange(c);
  const int fd = real(path, flags, mode);
  if (changeLater) c.duringFd = fd;
  return fd;
}

}  // namespace

// The mode argument, which only a call that may create the file passes.
#define VELKARN_OPEN_MODE(flags, mode)           \
  mode_t mode = 0;                               \
  if ((flags) & O_CREAT) {                       \
    va_list ap;                                  \
    va_start(ap, flags);                         \
    mode = static_cast<mode_t>(va_arg(ap, int)); \
    va_end(ap);                                  \
  }

extern "C" int open(const char* path, int flags, ...) {
  static const OpenFn real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  VELKARN_OPEN_MODE(flags, mode)
  return OpenWithChange(real, path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  static const OpenFn real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open64"));
  VELKARN_OPEN_MODE(flags, mode)
  return OpenWithChange(real, path, flags, mode);
}

extern "C" ssize_t read(int fd, void* buf, size_t n) {
  static const ReadFn real = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
  Change& c = TheChange();
  if (c.duringFd >= 0 && fd == c.duringFd) {
    c.duringFd = -1;
    MakeChange(c);
  }
  Target& t = TheTarget();
  struct stat st;
  if (!t.set || fd < 0 || fd >= 1024 || ::fstat(fd, &st) != 0 || st.st_dev != t.dev ||
      st.st_ino != t.ino)
    return real(fd, buf, n);
  if (t.interrupt) {
    if (t.calls++ % 2 == 0) {
      errno = EINTR;
      return -1;
    }
    const size_t few = static_cast<size_t>(1 + t.calls % 13);
    return real(fd, buf, n < few ? n : few);
  }
  const off_t pos = ::lseek(fd, 0, SEEK_CUR);
  if (pos == 0) t.failing[fd] = ++t.passes >= t.pass;
  if (!t.failing[fd] || pos < 0) return real(fd, buf, n);
  if (pos >= t.at) {
    errno = EIO;
    return -1;
  }
  const size_t room = static_cast<size_t>(t.at - pos);
  return real(fd, buf, n < room ? n : room);
}
