// A stand-in for read(2), loaded into the program under test (LD_PRELOAD),
// that makes the reads of one file fail as a failing disk or network share
// does: the bytes before a chosen offset are read, then every read gives
// -1 with EIO. Other files read as they are.
//
//   VELKARN_FAILREAD_FILE  the file (any path naming it)
//   VELKARN_FAILREAD_AT    the byte offset at which reading fails
//   VELKARN_FAILREAD_PASS  the pass over the file from which on it fails,
//                          counted from 1 (default): a read at offset 0
//                          begins a pass
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);

struct Target {
  bool set = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t at = 0;
  long pass = 1;
  long passes = 0;         // passes begun so far
  bool failing[1024] = {};  // the descriptor's pass is one that fails
};

Target& TheTarget() {
  static Target t = [] {
    Target x;
    const char* file = std::getenv("VELKARN_FAILREAD_FILE");
    const char* at = std::getenv("VELKARN_FAILREAD_AT");
    const char* pass = std::getenv("VELKARN_FAILREAD_PASS");
    struct stat st;
    if (file && at && ::stat(file, &st) == 0) {
      x.set = true;
      x.dev = st.st_dev;
      x.ino = st.st_ino;
      x.at = static_cast<off_t>(std::atoll(at));
      if (pass) x.pass = std::atol(pass);
    }
    return x;
  }();
  return t;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buf, size_t n) {
  static const ReadFn real = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
  Target& t = TheTarget();
  struct stat st;
  if (!t.set || fd < 0 || fd >= 1024 || ::fstat(fd, &st) != 0 || st.st_dev != t.dev ||
      st.st_ino != t.ino)
    return real(fd, buf, n);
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
