// LineFile: buffered line reading with the results of ReadLine.
#include "functions/LineFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "functions/cfilef.h"

namespace {
// A regular file, opened without ever waiting (OpenInputFile); anything
// else reads as empty.
int OpenForReading(const char* path) {
  const char* why = nullptr;
  return OpenInputFile(path, why);
}
}  // namespace

LineFile::LineFile(const char* path, ReadFn readFn) : LineFile(OpenForReading(path), readFn, true) {}

LineFile::LineFile(int file, ReadFn readFn) : LineFile(file, readFn, false) {}

LineFile::LineFile(int file, ReadFn readFn, bool owns)
    : fd(file), ownsFd(owns), readBytes(readFn ? readFn : ::read), data(nullptr), pos(0), end(0),
      nulAt(0), nLines(0), atEof(false), failed(false), readError(false) {
  if (fd < 0) {
    atEof = true;
    return;
  }
  try {
    data = new char[kBufSize + 1];
  } catch (...) {
    // No destructor runs for an object whose construction failed.
    if (ownsFd) ::close(fd);
    throw;
  }
}

LineFile::~LineFile() {
  if (fd >= 0 && ownsFd) ::close(fd);
  delete[] data;
}

void LineFile::Refill() {
  if (atEof) return;
  size_t held = end - pos;
  if (held && pos) std::memmove(data, data + pos, held);
  nulAt -= pos;
  pos = 0;
  end = held;
  ssize_t got;
  do {
    got = readBytes(fd, data + end, kBufSize - end);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    // The bytes held stay unread: the lines before the failure were given,
    // the one the failure cut is not.
    readError = true;
    return;
  }
  const size_t n = static_cast<size_t>(got);
  // The NUL bytes are looked for once per read, not once per line.
  if (nulAt >= end) {
    const void* z = n ? std::memchr(data + end, '\0', n) : nullptr;
    nulAt = z ? static_cast<size_t>(static_cast<const char*>(z) - data) : end + n;
  }
  end += n;
  if (n == 0) atEof = true;
}

LineRead LineFile::NextInPlace(char*& line, int size) {
  if (readError) return LineRead::Error;
  if (failed || size < 1) return LineRead::End;
  const size_t maxLen = static_cast<size_t>(size) - 1;
  for (;;) {
    char* start = data + pos;
    size_t held = end - pos;
    char* nl = held ? static_cast<char*>(std::memchr(start, '\n', held)) : nullptr;
    size_t len;
    if (nl) {
      len = static_cast<size_t>(nl - start);
    } else if (held > maxLen + 1 || held == kBufSize) {
      len = held;  // no line end within the line's room and its CR (or the buffer): too long
    } else if (!atEof) {
      Refill();  // moves the bytes held: start and held are taken anew
      if (readError) return LineRead::Error;
      continue;
    } else if (held == 0) {
      return LineRead::End;
    } else {
      len = held;  // the last line, without a line end
    }
    // The CR before the line end does not count towards the line's length.
    const bool crEnd = len == maxLen + 1 && start[len - 1] == '\r' && (nl || atEof);
    if (len > maxLen && !crEnd) {
      failed = true;
      return LineRead::TooLong;
    }
    // As ReadLine: a line with a NUL byte ends the reading; a CR as the
    // last character of the text is dropped.
    if (nulAt < pos + len) {
      failed = true;
      return LineRead::Nul;
    }
    pos += nl ? len + 1 : len;
    start[len] = '\0';  // the line feed, or the spare byte after the buffer
    if (len > 0 && start[len - 1] == '\r') start[len - 1] = '\0';
    line = start;
    ++nLines;
    return LineRead::Ok;
  }
}

LineRead LineFile::Next(char* buf, int size) {
  char* line = nullptr;
  LineRead r = NextInPlace(line, size);
  if (r == LineRead::Ok) std::strcpy(buf, line);
  return r;
}
