// rxAntenna: antenna number, type and eccentricity.
#include "rinex4/rxAntenna.h"

#include <cstring>
#include <iomanip>

#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {
// Columns (1-based) of height, east and north of "ANTENNA: DELTA H/E/N" (3F14.4).
const int kColH = 1, kColE = 15, kColN = 29;
}  // namespace

rxAntenna::rxAntenna() : bIsSetType(false), bIsSetEcc(false), PrintType(RINEX) {
  Number[0] = Type[0] = '\0';
}

void rxAntenna::Set(char* line) {
  rxChopEol(line);
  if (std::strstr(line, "ANT # / TYPE")) {
    rxTextCols(line, 1, 20, Number);
    rxTextCols(line, 21, 20, Type);
    bIsSetType = true;
  } else if (std::strstr(line, "ANTENNA: DELTA H/E/N")) {
    eccP.SetU(rxRealAt(line, kColH));
    eccP.SetE(rxRealAt(line, kColE));
    eccP.SetN(rxRealAt(line, kColN));
    bIsSetEcc = true;
  } else {
    ProgramError("Function:   rxAntenna::Set(char*)",
                 "Input STRING not a >ANT # / TYPE< or >ANTENNA: DELTA H/E/N<!", false);
  }
}

std::ostream& operator<<(std::ostream& out, rxAntenna& r) {
  if (r.PrintType == rxAntenna::SUM) {
    out << "  Antenna Type/Number: " << r.Type << " / " << r.Number << "\n";
    // The label names north, east, up: the form at load, which the RINEX
    // writer's up, east, north would otherwise replace for every later summary.
    neuns::PrintType = neuns::NORINEX;
    out << "  Antenna eccentricity [NEU]: " << std::right << r.eccP << "\n\n";
  } else if (r.PrintType == rxAntenna::RINEX) {
    if (r.bIsSetType)
      out << std::left << std::setw(20) << r.Number << std::setw(20) << r.Type << std::setw(20)
          << " " << "ANT # / TYPE\n";
    if (r.bIsSetEcc) {
      neuns::PrintType = neuns::RINEX;
      out << std::right << r.eccP << std::setw(18) << " " << "ANTENNA: DELTA H/E/N\n";
    }
  }
  return out;
}
