// rxRecClkOffset: the "RCV CLOCK OFFS APPL" header record.
#include "rinex4/rxRecClkOffset.h"

#include <cstring>
#include <iomanip>

#include "rinex4/rxField.h"

// Turns the flag column of a header line into a bool and writes it back as a header line or a
// summary line; nothing prints until Set has succeeded.
rxRecClkOffset::rxRecClkOffset() : bIsSet(false), RClkOffApplied(false), PrintType(RINEX) {
  std::strcpy(rxLine, "RCV CLOCK OFFS APPL");
}

void rxRecClkOffset::Set(char* line) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, "Function:   rxRecClkOffset::Set(char*,ifstream&)");
  char c[2];
  rxCols(line, 6, 1, c);  // I6: the flag in column 6
  if (c[0] == '1') RClkOffApplied = true;
  bIsSet = true;
}

std::ostream& operator<<(std::ostream& out, rxRecClkOffset& r) {
  if (!r.bIsSet) return out;
  // In the header form, widths 6 and 54 make up the 60 columns before the label, which puts the
  // digit back in column 6, where Set reads it.
  if (r.PrintType == rxRecClkOffset::SUM)
    out << "  Rec. clock offset applied: " << (r.RClkOffApplied ? " YES" : " NO") << "\n\n";
  else if (r.PrintType == rxRecClkOffset::RINEX)
    out << std::right << std::setw(6) << (r.RClkOffApplied ? 1 : 0) << std::setw(54) << " "
        << r.rxLine << "\n";
  return out;
}
