// rxSysPhaseShift: one "SYS / PHASE SHIFT" header record.
#include "rinex4/rxSysPhaseShift.h"

#include <cstdio>
#include <cstring>
#include <iomanip>

#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {
const char* const kPlace = "Function:   rxSysPhaseShift::DecodePhShifts(char*,ifstream&)";
// Columns (1-based): system A1 in 1, code A3 in 3-5, shift F8.5 in 7-14,
// count I2 in 17-18, satellite j (0..9) in 20+4j .. 22+4j.
const int kColCode = 3, kColShift = 7, kWidthShift = 8, kColCount = 17, kWidthCount = 2;
const int kColSats = 20;
}  // namespace

// Until Set has run, bIsSet stays false and operator<< writes nothing; nRecLine and RecLen drive
// both reading and writing.
rxSysPhaseShift::rxSysPhaseShift()
    : bIsSet(false), nRecLine(10), RecLen(4), sysIdent(0), ObsType(-1), PhShift(0), nSat(0) {
  std::strcpy(rxLine, "SYS / PHASE SHIFT");
  rObs[0] = '\0';
}

// Column 1 is not tested, so a line holding just a system letter counts as empty; the line[0] test
// keeps the scan from starting behind the terminator of an empty string.
bool rxSysPhaseShift::IsEmptyLine(const char* line) {
  for (int k = 1; k < 60 && line[0] != '\0' && line[k] != '\0'; ++k)
    if (line[k] != ' ' && line[k] != '\r' && line[k] != '\n') return false;
  return true;
}

// The label is checked before any column is decoded, and bIsSet is raised only once DecodePhShifts
// has returned.
void rxSysPhaseShift::Set(char* line, std::istream& in, long* lineNo) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, "Function:   rxSysPhaseShift::Set(char*,ifstream&)");
  DecodePhShifts(line, in, lineNo);
  bIsSet = true;
}

void rxSysPhaseShift::DecodePhShifts(char* line, std::istream& in, long* lineNo) {
  char msg[256];
  char where[64];
  rxLineText(lineNo ? *lineNo : 0, where, sizeof where);
  sysIdent = line[0];
  // strchr also finds the terminating null, so without the first test an empty line would pass as
  // a known system.
  if (sysIdent == '\0' || std::strchr("GRECSJI", sysIdent) == nullptr) {
    std::snprintf(msg, sizeof msg, "Satellite system identificator >%c< UNDEFINED! (%s record%s)",
                  sysIdent, rxLine, where);
    ProgramError(kPlace, msg, false);
  }
  rxCols(line, kColCode, 3, rObs);
  PhShift = rxRealCols(line, kColShift, kWidthShift);
  long n = rxLongCols(line, kColCount, kWidthCount);
  if (n < 0) {
    std::snprintf(msg, sizeof msg, "Number of satellites >%ld< must not be negative!", n);
    ProgramError(kPlace, msg, false);
  }
  nSat = static_cast<int32_t>(n);
  // A record of no satellites concerns all of the system's satellites: none
  // from an earlier record stays.
  Sat.Resize(0);
  if (nSat == 0) return;
  Sat.Resize(nSat);
  // Rounds up: 20 satellites take 2 lines, 23 take 3.
  int nLines = nSat / nRecLine + (nSat % nRecLine ? 1 : 0);
  int k = 0;
  for (int l = 0; l < nLines; ++l) {
    // A missing satellite reads as blanks, which the validation refuses.
    for (int j = 0; j < nRecLine && k < nSat; ++j, ++k)
      rxSatCols(line, kColSats + RecLen * j, Sat(k), rxLine, lineNo ? *lineNo : 0, kPlace);
    // The next line overwrites the buffer, so this line's satellites must be stored first; after
    // the last one nothing is read, which leaves the following record in the stream.
    if (l + 1 < nLines) rxNextRecordLine(in, line, lineNo, kPlace);
  }
}

std::ostream& operator<<(std::ostream& out, rxSysPhaseShift& r) {
  if (!r.bIsSet) return out;
  // These fields fill columns 1-14, so 46 blanks put the label in column 61 when no satellites are
  // listed.
  out << r.sysIdent << std::right << std::setw(4) << r.rObs << " " << std::fixed
      << std::setprecision(5) << std::setw(8) << r.PhShift;
  if (r.nSat == 0) {
    out << std::string(46, ' ') << r.rxLine << "\n";
    return out;
  }
  out << "  " << std::setw(2) << r.nSat;
  int onLine = 0;
  for (int32_t k = 0; k < r.nSat; ++k) {
    out << " " << r.Sat(k);
    if (++onLine == r.nRecLine) {
      out << "  " << r.rxLine << "\n";
      onLine = 0;
      // Blanks stand in for columns 1-18 on a continuation line, and are written only if a
      // satellite follows.
      if (k + 1 < r.nSat) out << std::string(18, ' ');
    }
  }
  // With 12 satellites the second line holds 2, so (10 - 2) * 4 = 32 blanks precede the label; a
  // full last line already has its label.
  if (onLine > 0)
    out << std::string(static_cast<size_t>((r.nRecLine - onLine) * r.RecLen), ' ') << "  "
        << r.rxLine << "\n";
  return out;
}
