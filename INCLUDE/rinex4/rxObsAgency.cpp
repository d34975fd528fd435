// rxObsAgency: the "OBSERVER / AGENCY" header record.
#include "rinex4/rxObsAgency.h"

#include <cstring>
#include <iomanip>

#include "rinex4/rxField.h"

rxObsAgency::rxObsAgency() : bIsSet(false), PrintType(RINEX) {
  // Set checks lines against this label, and the RINEX form prints it back.
  std::strcpy(rxLine, "OBSERVER / AGENCY");
  Observer[0] = Agency[0] = '\0';
}

void rxObsAgency::Set(char* line) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, "Function:   rxObsAgency::Set(char*,ifstream&)");
  rxTextCols(line, 1, 20, Observer);
  // The last argument is a width, not an end column: 40 characters from column 21 reach column 60.
  rxTextCols(line, 21, 40, Agency);
  bIsSet = true;
}

std::ostream& operator<<(std::ostream& out, rxObsAgency& r) {
  if (!r.bIsSet) return out;
  // The RINEX widths 20 + 40 start the label in column 61; an unknown PrintType writes nothing.
  if (r.PrintType == rxObsAgency::SUM)
    out << "  Observer/Agency: " << r.Observer << " / " << r.Agency << "\n\n";
  else if (r.PrintType == rxObsAgency::RINEX)
    out << std::left << std::setw(20) << r.Observer << std::setw(40) << r.Agency << r.rxLine
        << "\n";
  return out;
}
