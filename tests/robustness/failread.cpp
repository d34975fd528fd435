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
// sync tool does, or a name that comes to stand for something else:
//   VELKARN_CHANGE_FILE    the path, as the program opens it
//   VELKARN_CHANGE_OPEN    the open of that path (counted from 1) before
//                          which the file is changed
//   VELKARN_CHANGE_PASS    instead: the pass over the file held open by its
//                          last open (counted from 1: the open begins pass
//                          1, each rewind to its start another) before which
//                          the file is changed (from 2 on; pass 1 is the
//                          open's)
//   VELKARN_CHANGE_DURING  set: the change comes at the first read after
//                          that open, or of that pass, instead, while the
//                          pass reads
//   VELKARN_CHANGE_HOW     "cut:N" (the file cut to N bytes), "add:TEXT"
//                          (TEXT appended), "remove", "touch" (a new
//                          modification time a second later, the bytes
//                          unchanged), "replace" (a copy, with the same
//                          bytes and modification time, renamed over it),
//                          "fifo" or "folder" (the name removed and a FIFO
//                          or a folder made in its place), "shorter" (its
//                          last byte cut, the modification time set back),
//                          "nanosecond" (the modification time moved by a
//                          nanosecond, its second kept), "inplace" (a byte
//                          rewritten in place, both times set back: only the
//                          change time moves), "chmod" (its mode made 0600:
//                          its status changes, its bytes and times do not)
//   VELKARN_NO_CTIME       set: fstat of the file gives the change time 0,
//                          as on a file system that keeps none; the size
//                          and the modification time are all there is to
//                          see a change by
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
  long pass = 0;
  bool during = false;
  const char* how = "";
  long opens = 0;     // opens of the file so far
  int duringFd = -1;  // the descriptor whose first read makes the change
  // The descriptor of the last open of the path, and the file it opened.
  int heldFd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
  long passes = 0;  // passes of the held descriptor begun
};

Change& TheChange() {
  static Change c = [] {
    Change x;
    x.file = std::getenv("VELKARN_CHANGE_FILE");
    const char* open = std::getenv("VELKARN_CHANGE_OPEN");
    const char* pass = std::getenv("VELKARN_CHANGE_PASS");
    const char* how = std::getenv("VELKARN_CHANGE_HOW");
    if (!x.file || (!open && !pass) || !how) {
      x.file = nullptr;
      return x;
    }
    x.open = open ? std::atol(open) : 0;
    x.pass = pass ? std::atol(pass) : 0;
    x.how = how;
    x.during = std::getenv("VELKARN_CHANGE_DURING") != nullptr;
    return x;
  }();
  return c;
}

const OpenFn& RealOpen() {
  static const OpenFn realOpen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  return realOpen;
}

// The file's times put back to t after a change of its bytes.
void SetTimes(const char* file, const struct timespec (&t)[2]) {
  if (::utimensat(AT_FDCWD, file, t, 0) != 0) std::abort();
}

void MakeChange(const Change& c) {
  // Every change is made to a file that is there.
  struct stat st;
  if (::stat(c.file, &st) != 0) std::abort();
  const struct timespec was[2] = {st.st_atim, st.st_mtim};
  if (std::strncmp(c.how, "cut:", 4) == 0) {
    if (::truncate(c.file, static_cast<off_t>(std::atoll(c.how + 4))) != 0) std::abort();
  } else if (std::strncmp(c.how, "add:", 4) == 0) {
    const int fd = RealOpen()(c.file, O_WRONLY | O_APPEND);
    const size_t n = std::strlen(c.how + 4);
    if (fd < 0 || ::write(fd, c.how + 4, n) != static_cast<ssize_t>(n)) std::abort();
    ::close(fd);
  } else if (std::strcmp(c.how, "remove") == 0) {
    if (::unlink(c.file) != 0) std::abort();
  } else if (std::strcmp(c.how, "fifo") == 0) {
    if (::unlink(c.file) != 0 || ::mkfifo(c.file, 0644) != 0) std::abort();
  } else if (std::strcmp(c.how, "folder") == 0) {
    if (::unlink(c.file) != 0 || ::mkdir(c.file, 0755) != 0) std::abort();
  } else if (std::strcmp(c.how, "replace") == 0) {
    char copy[4096];
    std::snprintf(copy, sizeof copy, "%s.new", c.file);
    const int from = RealOpen()(c.file, O_RDONLY);
    const int to = RealOpen()(copy, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (from < 0 || to < 0) std::abort();
    static const ReadFn realRead = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
    char buf[65536];
    for (ssize_t n; (n = realRead(from, buf, sizeof buf)) > 0;)
      if (::write(to, buf, static_cast<size_t>(n)) != n) std::abort();
    if (::futimens(to, was) != 0 || ::close(to) != 0 || ::rename(copy, c.file) != 0) std::abort();
    ::close(from);
  } else if (std::strcmp(c.how, "touch") == 0) {
    // A second later than the file's own time, whatever the clock's
    // resolution on this file system.
    struct timespec t[2] = {was[0], was[1]};
    t[1].tv_sec += 1;
    SetTimes(c.file, t);
  } else if (std::strcmp(c.how, "shorter") == 0) {
    if (::truncate(c.file, st.st_size - 1) != 0) std::abort();
    SetTimes(c.file, was);
  } else if (std::strcmp(c.how, "nanosecond") == 0) {
    struct timespec t[2] = {was[0], was[1]};
    t[1].tv_nsec = t[1].tv_nsec > 0 ? t[1].tv_nsec - 1 : 1;
    SetTimes(c.file, t);
  } else if (std::strcmp(c.how, "chmod") == 0) {
    if (::chmod(c.file, 0600) != 0) std::abort();
  } else if (std::strcmp(c.how, "inplace") == 0) {
    // The first byte written again as another one of the same kind: the
    // file's size stays, and so, set back, do both its times.
    const int fd = RealOpen()(c.file, O_RDWR);
    char b = 0;
    if (fd < 0 || ::pread(fd, &b, 1, 0) != 1) std::abort();
    b = b == ' ' ? '\t' : ' ';
    if (::pwrite(fd, &b, 1, 0) != 1 || ::close(fd) != 0) std::abort();
    SetTimes(c.file, was);
  } else {
    std::abort();
  }
}

// The descriptor is the one the last open of the path gave, on the file
// that open found.
bool IsHeld(const Change& c, int fd) {
  struct stat st;
  return c.heldFd >= 0 && fd == c.heldFd && ::fstat(fd, &st) == 0 && st.st_dev == c.dev &&
         st.st_ino == c.ino;
}

int OpenWithChange(OpenFn real, const char* path, int flags, mode_t mode) {
  Change& c = TheChange();
  const bool ours = c.file && path && std::strcmp(path, c.file) == 0;
  bool changeNow = false, changeLater = false;
  if (ours && c.open > 0 && ++c.opens == c.open) {
    changeNow = !c.during;
    changeLater = c.during;
  }
  if (changeNow) MakeChange(c);
  const int fd = real(path, flags, mode);
  if (changeLater) c.duringFd = fd;
  struct stat st;
  if (ours && fd >= 0 && ::fstat(fd, &st) == 0) {
    c.heldFd = fd;
    c.dev = st.st_dev;
    c.ino = st.st_ino;
    c.passes = 1;
    if (c.pass == 1 && c.during) c.duringFd = fd;
  }
  return fd;
}

// A rewind of the held descriptor to its start begins its next pass.
void SeekWithChange(int fd, off_t off, int whence) {
  Change& c = TheChange();
  if (!c.file || c.pass < 2 || off != 0 || whence != SEEK_SET || !IsHeld(c, fd)) return;
  if (++c.passes != c.pass) return;
  if (c.during)
    c.duringFd = fd;
  else
    MakeChange(c);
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

extern "C" off_t lseek(int fd, off_t off, int whence) {
  using SeekFn = off_t (*)(int, off_t, int);
  static const SeekFn real = reinterpret_cast<SeekFn>(dlsym(RTLD_NEXT, "lseek"));
  SeekWithChange(fd, static_cast<off_t>(off), whence);
  return real(fd, off, whence);
}

extern "C" off64_t lseek64(int fd, off64_t off, int whence) {
  using SeekFn = off64_t (*)(int, off64_t, int);
  static const SeekFn real = reinterpret_cast<SeekFn>(dlsym(RTLD_NEXT, "lseek64"));
  SeekWithChange(fd, static_cast<off_t>(off), whence);
  return real(fd, off, whence);
}

// The change time of the held file hidden, where VELKARN_NO_CTIME says so.
template <class Stat>
int StatHidingCtime(int (*real)(int, Stat*), int fd, Stat* st) {
  const int r = real(fd, st);
  static const bool hide = std::getenv("VELKARN_NO_CTIME") != nullptr;
  const Change& c = TheChange();
  if (r == 0 && hide && c.heldFd >= 0 && st->st_dev == c.dev && st->st_ino == c.ino) {
    st->st_ctim.tv_sec = 0;
    st->st_ctim.tv_nsec = 0;
  }
  return r;
}

extern "C" int fstat(int fd, struct stat* st) {
  using StatFn = int (*)(int, struct stat*);
  static const StatFn real = reinterpret_cast<StatFn>(dlsym(RTLD_NEXT, "fstat"));
  return StatHidingCtime(real, fd, st);
}

extern "C" int fstat64(int fd, struct stat64* st) {
  using StatFn = int (*)(int, struct stat64*);
  static const StatFn real = reinterpret_cast<StatFn>(dlsym(RTLD_NEXT, "fstat64"));
  return StatHidingCtime(real, fd, st);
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
