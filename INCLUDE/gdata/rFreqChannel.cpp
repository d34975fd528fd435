// rFreqChannel: reading the GLONASS channel file, lookup and summary.
#include "gdata/rFreqChannel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "functions/ByteOrderMark.h"
#include "functions/FixedField.h"
#include "gdata/GNSSc.h"
#include "gdata/TimeConverse.h"
#include "pgminc/ProgramError.h"
#include "pgminc/InputFile.h"
#include "pgminc/ReadingContext.h"

namespace {

const int kLineBuf = 2048;  // a line holds at most 2047 characters
const size_t kMaxFileName = 255;

// First column of each field of a data line.
const int kSat = 1;
const int kFrom[6] = {11, 16, 19, 22, 25, 28};  // year, month, day, hour, minute, second
const int kToMarker = 32;
const int kTo[6] = {32, 37, 40, 43, 46, 49};
const int kChannel = 52;
const int kMinChannel = GNSSc::MinRFreqChannel, kMaxChannel = GNSSc::MaxRFreqChannel;

// Open end of a period: 2099-12-31 23:59:59.
const unsigned long kLastDay = 88068;
const long double kLastSecond = 86399;

const char* const kWhat = "GLONASS FREQUENCY CHANNEL FILE";

bool IsDataLine(const char* line) { return line[0] != '\0' && line[0] != '#' && line[0] != ' '; }

bool NextLine(std::istream& in, char* line, long& nLine, const char* place) {
  return ffield::NumberedLine(in, line, kLineBuf, nLine, place, kWhat);
}

// A number read as atoi / atof read it from column col; a column beyond the
// line's end reads as blank (0).
long IntAt(const char* line, size_t len, int col) {
  return static_cast<size_t>(col) <= len ? std::atol(line + col - 1) : 0;
}
double RealAt(const char* line, size_t len, int col) {
  return static_cast<size_t>(col) <= len ? std::atof(line + col - 1) : 0.0;
}

unsigned short U16(long v) { return static_cast<unsigned short>(v < 0 || v > 65535 ? 65535 : v); }

// Ends the run naming data line nLine when text (a field of columns first
// to last) holds something other than blanks and one number: such a field
// would read as the digits before the garbage, a silently wrong value.
void CheckField(const char* text, int first, int last, long nLine, const char* place) {
  double v = 0;
  if (ffield::Real(text, v) != ffield::Bad) return;
  char msg[256];
  std::snprintf(msg, sizeof msg,
                "Field >%.20s< of columns %d-%d in data line >%ld< of GLONASS FREQUENCY "
                "CHANNEL FILE is not a number!",
                text, first, last, nLine);
  ProgramError(place, msg);
}

// The date of a data line from its six fields (first columns col, widths 4
// and 2). Garbage in a field or a date out of range ends the run naming the
// data line.
mjd DateAt(const char* line, size_t len, const int (&col)[6], long nLine, const char* place) {
  for (int k = 0; k < 6; ++k) {
    const int width = k == 0 ? 4 : 2;
    char text[8];
    ffield::Cut(line, col[k], width, text);
    CheckField(text, col[k], col[k] + width - 1, nLine, place);
    // The column after each field but the last second of the line is blank:
    // a character there would continue the number before it.
    const int after = col[k] + width;
    if (after < kChannel - 1 && static_cast<size_t>(after) <= len && line[after - 1] != ' ') {
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "Column %d of data line >%ld< of GLONASS FREQUENCY CHANNEL FILE is not blank!",
                    after, nLine);
      ProgramError(place, msg);
    }
  }
  unsigned short y = U16(IntAt(line, len, col[0])), mo = U16(IntAt(line, len, col[1])),
                 d = U16(IntAt(line, len, col[2])), h = U16(IntAt(line, len, col[3])),
                 mi = U16(IntAt(line, len, col[4]));
  long double sec = RealAt(line, len, col[5]);
  if (const char* bad = ymdhms::InvalidField(y, mo, d, h, mi, sec)) {
    char msg[256];
    std::snprintf(msg, sizeof msg,
                  "Input %s not valid in data line >%ld< of GLONASS FREQUENCY CHANNEL FILE!",
                  bad, nLine);
    ProgramError(place, msg);
  }
  return ymdhms2mjd(ymdhms(y, mo, d, h, mi, sec));
}

}  // namespace

rFreqChannel::rFreqChannel() : nsat(0) {
  file[0] = '\0';
  lastEph.Set(kLastDay, kLastSecond);
}

void rFreqChannel::SetFile(const char* infile) {
  const char* place = "Function:   rFreqChannel::SetFile()";
  size_t n = std::strlen(infile);
  if (n > kMaxFileName) {
    std::string msg = "GLONASS FREQUENCY CHANNEL FILE name >" + std::string(infile) +
                      "< longer than " + std::to_string(kMaxFileName) + " characters!";
    ProgramError(place, msg.c_str());
  }
  std::memcpy(file, infile, n + 1);
  RequireInputFile(file, place, "GLONASS FREQUENCY CHANNEL FILE DOES NOT EXIST");
}

void rFreqChannel::ReadFile() {
  // Both passes read the same file, opened once here: the first one's count
  // sizes the table that the second one fills.
  InputFile f(file, kWhat, "Function:   rFreqChannel::CountGNSSats()",
              "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED");
  CountGNSSats(f);
  ReadGLNFreqChan(f);
}

void rFreqChannel::CountGNSSats(InputFile& f) {
  const char* place = "Function:   rFreqChannel::CountGNSSats()";
  StreamPass pass(f, place);
  std::istream& in = pass.In();
  char line[kLineBuf];
  long nLine = 0;
  ReadingContext ctx(nullptr, &nLine);
  nsat = 0;
  while (NextLine(in, line, nLine, place)) {
    if (nLine == 1)
      RefuseByteOrderMark(line, "GLONASS FREQUENCY CHANNEL FILE", "a channel file", place);
    if (IsDataLine(line)) ++nsat;
  }
  sat.Resize(static_cast<int32_t>(nsat), 1);
  eph.Resize(static_cast<int32_t>(nsat), 2);
  FreqChannel.Resize(static_cast<int32_t>(nsat), 1);
}

void rFreqChannel::ReadGLNFreqChan(InputFile& f) {
  const char* place = "Function:   rFreqChannel::ReadGLNFreqChan()";
  StreamPass pass(f, place);
  std::istream& in = pass.In();
  char line[kLineBuf];
  long nLine = 0;
  ReadingContext ctx(nullptr, &nLine);
  long i = 0;
  while (i < nsat && NextLine(in, line, nLine, place)) {
    if (!IsDataLine(line)) continue;
    size_t len = std::strlen(line);
    // A line that ends before its channel (or before an open TO marker)
    // reads the missing columns as blank: open end, channel 0.
    if (len < static_cast<size_t>(kChannel)) {
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "Data line >%ld< of GLONASS FREQUENCY CHANNEL FILE ends before column %d: "
                    "missing columns read as blank!",
                    nLine, kChannel);
      ProgramWarning(place, msg);
    }
    char satText[4] = {' ', ' ', ' ', '\0'};
    for (size_t k = 0; k < 3 && k < len; ++k) satText[k] = line[kSat - 1 + k];
    int32_t r = static_cast<int32_t>(i);
    sat(r) = satText;

    eph(r, FROM) = DateAt(line, len, kFrom, nLine, place);
    if (len < static_cast<size_t>(kToMarker) || line[kToMarker - 1] == ' ') {
      // An open period: the TO columns are blank, or the date in them would
      // be passed over unseen.
      char to[kChannel - kToMarker + 1];
      ffield::Cut(line, kToMarker, kChannel - 1 - kToMarker, to);
      for (const char* p = to; *p; ++p)
        if (*p != ' ') {
          char msg[256];
          std::snprintf(msg, sizeof msg,
                        "TO field >%s< of columns %d-%d in data line >%ld< of GLONASS FREQUENCY "
                        "CHANNEL FILE begins with a blank but is not blank!",
                        to, kToMarker, kChannel - 2, nLine);
          ProgramError(place, msg);
        }
      eph(r, TO) = lastEph;
    } else {
      eph(r, TO) = DateAt(line, len, kTo, nLine, place);
    }
    // The channel: a number from column 52 (leading blanks skipped) that
    // ends at the first blank after it; a text after that blank (a comment)
    // is not read, while garbage glued to the number ends the run.
    if (len >= static_cast<size_t>(kChannel)) {
      size_t b = kChannel - 1;
      while (b < len && line[b] == ' ') ++b;
      size_t e = b;
      while (e < len && line[e] != ' ' && line[e] != '\t') ++e;
      std::string number(line + kChannel - 1, e - (kChannel - 1));
      CheckField(number.c_str(), kChannel, static_cast<int>(e), nLine, place);
      // Blanks only from column 52 on: no channel, as on a line that ends
      // before it, and said alike rather than read silently as channel 0.
      if (b == len) {
        char msg[256];
        std::snprintf(msg, sizeof msg,
                      "Data line >%ld< of GLONASS FREQUENCY CHANNEL FILE holds blanks only from "
                      "column %d: missing channel read as blank!",
                      nLine, kChannel);
        ProgramWarning(place, msg);
      }
    }
    FreqChannel(r) = RealAt(line, len, kChannel);
    if (FreqChannel(r) < kMinChannel || FreqChannel(r) > kMaxChannel) {
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "GLONASS frequency channel >%Lg< not in [%d,%d] in data line >%ld< of "
                    "GLONASS FREQUENCY CHANNEL FILE!",
                    FreqChannel(r), kMinChannel, kMaxChannel, nLine);
      ProgramError(place, msg);
    }
    // A channel is a whole number: 2.5 would give a carrier between two.
    if (FreqChannel(r) != std::floor(FreqChannel(r))) {
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "GLONASS frequency channel >%Lg< not a whole number in data line >%ld< of "
                    "GLONASS FREQUENCY CHANNEL FILE!",
                    FreqChannel(r), nLine);
      ProgramError(place, msg);
    }
    ++i;
  }
}

long double rFreqChannel::GetFreqChannel(rSat& rs, mjd& e, bool& found) {
  found = false;
  for (int32_t i = 0; i < static_cast<int32_t>(nsat); ++i) {
    if (sat(i) == rs && e >= eph(i, FROM) && e <= eph(i, TO)) {
      found = true;
      return FreqChannel(i);
    }
  }
  return 0;
}

void rFreqChannel::PrintSummary() {
  std::cout << std::fixed;
  PrintSumm_All(std::cout);
}

void rFreqChannel::PrintSummary(const char* fout) {
  std::ofstream os(fout);
  if (!os) {
    std::string msg = "Output file: " + std::string(fout) +
                      " for GLONASS FREQ. CHANNEL SUMMARY print can not be opened for writing!";
    ProgramError("Function:   rFreqChannel::PrintSummary(char*)", msg.c_str());
  }
  os << std::fixed;
  PrintSumm_All(os);
}

void rFreqChannel::PrintSumm_All(std::ostream& os) {
  const char* dashes = "  -----------------------\n";
  os << "    SATELLITE   #CHANNELS\n" << dashes;
  long run = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(nsat);) {
    int32_t j = i + 1;
    while (j < static_cast<int32_t>(nsat) && sat(j) == sat(i)) ++j;
    os << std::setw(8) << ++run << "  " << sat(i) << std::setw(12) << (j - i) << "\n";
    i = j;
  }
  os << dashes << "\n\n";
}
