// File functions.
#include "functions/cfilef.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

bool FileExists(const char* f) {
  if (!f) return false;
  // Only a regular file is one to read: a folder would read as an empty
  // file, and opening a FIFO, a terminal or another device may block for
  // ever (the readers open their file once per pass). The test looks at the
  // file's kind without opening it.
  struct stat st;
  if (::stat(f, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(f);
  if (!in.is_open()) return false;
  in.close();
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
