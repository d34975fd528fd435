// LineFile: buffered line reading with the results of ReadLine.
#include "functions/LineFile.h"

#include <cstring>

LineFile::LineFile(const char* path)
    : f(std::fopen(path, "rb")), data(nullptr), pos(0), end(0), atEof(false), failed(false) {
  if (f) {
    data = new char[kBufSize];
  } else {
    atEof = true;
  }
}

LineFile::~LineFile() {
  if (f) std::fclose(f);
  delete[] data;
}

void LineFile::Refill() {
  if (atEof) return;
  size_t held = end - pos;
  if (held && pos) std::memmove(data, data + pos, held);
  pos = 0;
  end = held;
  size_t got = std::fread(data + end, 1, kBufSize - end, f);
  end += got;
  if (got == 0) atEof = true;
}

LineRead LineFile::Next(char* buf, int size) {
  if (failed || size < 1) return LineRead::End;
  const size_t maxLen = static_cast<size_t>(size) - 1;
  for (;;) {
    const char* start = data + pos;
    size_t held = end - pos;
    const char* nl = held ? static_cast<const char*>(std::memchr(start, '\n', held)) : nullptr;
    size_t len;
    if (nl) {
      len = static_cast<size_t>(nl - start);
    } else if (held > maxLen || held == kBufSize) {
      len = held;  // no line end within the line's room (or the buffer): too long
    } else if (!atEof) {
      Refill();  // moves the bytes held: start and held are taken anew
      continue;
    } else if (held == 0) {
      return LineRead::End;
    } else {
      len = held;  // the last line, without a line end
    }
    if (len > maxLen) {
      failed = true;
      return LineRead::TooLong;
    }
    std::memcpy(buf, start, len);
    buf[len] = '\0';
    pos += nl ? len + 1 : len;
    // As ReadLine: a line with a NUL byte ends the reading; a CR as the
    // last character of the text is dropped.
    if (std::memchr(buf, '\0', len)) {
      failed = true;
      return LineRead::Nul;
    }
    size_t n = len;
    if (n > 0 && buf[n - 1] == '\r') buf[n - 1] = '\0';
    return LineRead::Ok;
  }
}
