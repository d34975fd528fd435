// Fixed-column fields: cut by columns, read as blank, number or bad.
#include "functions/FixedField.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "functions/LineReader.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ReadingContext.h"

namespace ffield {

namespace {
bool OnlyBlanks(const char* p) {
  while (*p == ' ') ++p;
  return *p == '\0';
}
}  // namespace

bool NumberedLine(std::istream& in, char* buf, int size, long& nLine, const char* place,
                  const char* what) {
  LineRead r = ReadLine(in, buf, size);
  if (r == LineRead::End) return false;
  if (r == LineRead::Error) ReadFailureError(place, what, nLine);
  ++nLine;
  if (r == LineRead::TooLong) {
    char msg[512];
    std::snprintf(msg, sizeof msg, "Line >%ld< of %s longer than %d characters!", nLine, what,
                  size - 1);
    ProgramError(place, msg);
  }
  if (r == LineRead::Nul) {
    char msg[512];
    std::snprintf(msg, sizeof msg, "Line >%ld< of %s holds a NUL character!", nLine, what);
    ProgramError(place, msg);
  }
  // A carriage return within the line (a file with CR line ends only reads
  // as one line) would hide the lines after it.
  if (std::strchr(buf, '\r')) {
    char msg[512];
    std::snprintf(msg, sizeof msg, "Line >%ld< of %s holds a carriage return within the line!",
                  nLine, what);
    ProgramError(place, msg);
  }
  return true;
}

int Cut(const char* line, int first, int width, char* out) {
  int n = 0;
  if (first >= 1 && width > 0) {
    // Walk to the field's first column without reading past the terminator.
    const char* p = line;
    for (int i = 1; i < first && *p; ++i) ++p;
    while (n < width && p[n]) {
      out[n] = p[n];
      ++n;
    }
  }
  out[n] = '\0';
  return n;
}

Kind Real(const char* text, double& v) {
  if (OnlyBlanks(text)) return Blank;
  char* end = nullptr;
  errno = 0;
  double x = std::strtod(text, &end);
  if (end == text || errno == ERANGE || !std::isfinite(x) || !OnlyBlanks(end)) return Bad;
  // Decimal notation only: strtod also takes hexadecimal ("0x1p3"), which a
  // letter garbling a digit can form ("0x.5").
  for (const char* p = text; p < end; ++p)
    if (!std::strchr(" +-.0123456789eE", *p)) return Bad;
  v = x;
  return Number;
}

Kind Integer(const char* text, long& v) {
  if (OnlyBlanks(text)) return Blank;
  char* end = nullptr;
  errno = 0;
  long x = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || !OnlyBlanks(end)) return Bad;
  v = x;
  return Number;
}

Kind RealAt(const char* line, int first, int width, double& v) {
  char buf[128];
  Cut(line, first, width > 127 ? 127 : width, buf);
  return Real(buf, v);
}

Kind IntegerAt(const char* line, int first, int width, long& v) {
  char buf[128];
  Cut(line, first, width > 127 ? 127 : width, buf);
  return Integer(buf, v);
}

bool Fits(long double v, int width, int ndec, char* text, size_t size) {
  if (!std::isfinite(v)) {
    std::snprintf(text, size, "%s", std::isnan(v) ? "nan" : "inf");
    return false;
  }
  int n = std::snprintf(text, size, "%.*Lf", ndec, v);
  return n > 0 && n <= width;
}

}  // namespace ffield
