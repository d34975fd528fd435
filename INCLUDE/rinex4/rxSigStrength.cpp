// rxSigStrength: the "SIGNAL STRENGTH UNIT" header record.
#include "rinex4/rxSigStrength.h"

#include <cstring>
#include <iomanip>

#include "rinex4/rxField.h"

// Keeps the unit text of a header line and writes it back; unlike records with a PrintType, it has
// a single print form.
rxSigStrength::rxSigStrength() : bIsSet(false) {
  std::strcpy(rxLine, "SIGNAL STRENGTH UNIT");
  SStrength[0] = '\0';
}

void rxSigStrength::Set(char* line) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, "Function:   rxSigStrength::Set(char*,ifstream&)");
  rxTextCols(line, 1, 20, SStrength);
  bIsSet = true;
}

std::ostream& operator<<(std::ostream& out, rxSigStrength& r) {
  if (!r.bIsSet) return out;
  // 20 columns of text and 40 blanks place the label at column 61.
  out << std::left << std::setw(20) << r.SStrength << std::setw(40) << " " << r.rxLine << "\n";
  return out;
}
