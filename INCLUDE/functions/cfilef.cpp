// File functions.
#include "functions/cfilef.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

bool FileExists(const char* f) {
  if (!f) return false;
  // A folder opens as a stream on some systems but holds no lines: it is no
  // file to read, and would read as an empty one.
  std::error_code ec;
  if (std::filesystem::is_directory(f, ec)) return false;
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
