// Fixed-column fields of RINEX header lines.
#include "rinex4/rxField.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "functions/FixedField.h"
#include "functions/LineReader.h"
#include "functions/cstringf.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ReadingContext.h"

// Strips every trailing CR and LF in whatever order they stand, so "abc\r\n" becomes "abc"; one
// inside the line stays. Testing n first keeps an empty line from being indexed at -1.
void rxChopEol(char* line) {
  size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
}

void rxCols(const char* line, int col, int width, char* out) {
  if (width < 0) width = 0;
  size_t start = col > 0 ? static_cast<size_t>(col - 1) : 0;
  // The scan is bounded by the field's last column. On a 65-character line, col 61 and width 20
  // give start 60 and n 65: five characters are copied and fifteen blanks follow. When the line
  // ends before start, the copy loop does nothing and the field is all blank.
  size_t n = strnlen(line, start + static_cast<size_t>(width));
  int i = 0;
  for (; i < width && start + i < n; ++i) out[i] = line[start + i];
  for (; i < width; ++i) out[i] = ' ';
  out[width] = '\0';
}

// Where long has 64 bits, strtol can return values beyond int; clamping gives the same result as
// on platforms with a 32-bit long.
static long ClampLong(long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return v;
}

long rxLongAt(const char* line, int col) {
  size_t start = col > 0 ? static_cast<size_t>(col - 1) : 0;
  // Must come before line + start is formed: a 60-character line asked for column 61 gives 60 <=
  // 60 and returns 0 instead of pointing past the text.
  if (strnlen(line, start + 1) <= start) return 0;
  return ClampLong(std::strtol(line + start, nullptr, 10));
}

// A value that is not finite ("nan", "inf" or an overflow) is no number of a
// header field: it reads as 0, as a field without a number does.
static double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

double rxRealAt(const char* line, int col) {
  size_t start = col > 0 ? static_cast<size_t>(col - 1) : 0;
  if (strnlen(line, start + 1) <= start) return 0.0;
  return Finite(std::strtod(line + start, nullptr));
}

long rxLongCols(const char* line, int col, int width) {
  char f[128];
  // f holds 127 characters and the terminator, so a wider field is cut there.
  if (width > 127) width = 127;
  rxCols(line, col, width, f);
  // Converting the copy stops the number at the field's edge: "12345678" with col 1 and width 4
  // gives 1234, while rxLongAt would give 12345678.
  return ClampLong(std::strtol(f, nullptr, 10));
}

double rxRealCols(const char* line, int col, int width) {
  char f[128];
  if (width > 127) width = 127;
  rxCols(line, col, width, f);
  return Finite(std::strtod(f, nullptr));
}

bool rxLabelPartHas(const char* line, const char* text) {
  if (strnlen(line, 61) <= 60) return false;
  return std::strstr(line + 60, text) != nullptr;
}

void rxTextCols(const char* line, int col, int width, char* out) {
  rxCols(line, col, width, out);
  trim(out);
}

void rxRequireLabel(const char* line, const char* label, const char* place) {
  // Searches the whole line, not just column 61 onward as rxLabelPartHas does.
  if (std::strstr(line, label) != nullptr) return;
  char msg[160];
  std::snprintf(msg, sizeof msg, "Input STRING not a >%s<!", label);
  ProgramError(place, msg, false);
}

void rxRequireNumber(const char* line, int col, int width, bool real, const char* record,
                     const char* place, long lineNo) {
  char text[128];
  ffield::Cut(line, col, width > 127 ? 127 : width, text);
  double v = 0;
  long i = 0;
  // Only the verdict counts here; v and i are dropped, and the caller converts the field itself.
  if ((real ? ffield::Real(text, v) : ffield::Integer(text, i)) != ffield::Bad) return;
  char where[64], msg[320];
  rxLineText(lineNo, where, sizeof where);
  std::snprintf(msg, sizeof msg, "Field >%s< of columns %d-%d in %s record is not a number%s!",
                text, col, col + width - 1, record, where);
  ProgramError(place, msg, false);
}

void rxReadFailure(const char* place, const long* lineNo) {
  ReadFailureError(place, "RINEX OBSERVATION file", lineNo ? *lineNo : -1);
}

void rxNextRecordLine(std::istream& in, char* line, long* lineNo, const char* place) {
  LineRead r = ReadLine(in, line, 2048);
  if (r == LineRead::Error) rxReadFailure(place, lineNo);
  // The count advances only for a line actually read, so after the end of input it still names the
  // last one.
  if (r != LineRead::Ok)
    line[0] = '\0';
  else if (lineNo)
    ++*lineNo;
  rxChopEol(line);
  // The header's end line is emptied only after it was consumed and counted.
  if (rxLabelPartHas(line, "END OF HEADER")) line[0] = '\0';
}

bool rxOtherLabel(const char* line, const char* label) {
  if (strnlen(line, 61) <= 60) return false;
  const char* lab = line + 60;
  // A label part of nothing but blanks counts as no label.
  if (lab[std::strspn(lab, " ")] == '\0') return false;
  return std::strstr(lab, label) == nullptr;
}

void rxLineText(long lineNo, char* out, size_t n) {
  if (lineNo > 0)
    std::snprintf(out, n, ", line %ld of RINEX OBSERVATION file", lineNo);
  else if (n > 0)
    out[0] = '\0';
}

void rxNoContinuationLine(const char* record, long lineNo, int announced, int read,
                          const char* what, const char* forSys, const char* place) {
  char where[64], msg[256];
  rxLineText(lineNo, where, sizeof where);
  std::snprintf(msg, sizeof msg,
                "No continuation line of the %s record%s: %d %s announced, %d read%s!", record,
                where, announced, what, read, forSys);
  ProgramError(place, msg, false);
}

void rxSatCols(const char* line, int col, rSat& out, const char* record, long lineNo,
               const char* place) {
  char field[4];
  rxCols(line, col, 3, field);
  char why[96];
  if (rSat::Parse(field, out, why, sizeof why)) return;
  char where[64], msg[320];
  rxLineText(lineNo, where, sizeof where);
  std::snprintf(msg, sizeof msg, "%s Satellite field >%s< of columns %d-%d in %s record%s!", why,
                field, col, col + 2, record, where);
  ProgramError(place, msg, false);
}
