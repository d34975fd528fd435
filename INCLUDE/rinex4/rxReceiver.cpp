// rxReceiver: the "REC # / TYPE / VERS" header record.
#include "rinex4/rxReceiver.h"

#include <cstring>
#include <iomanip>

#include "rinex4/rxField.h"

// Cuts a header line into three 20-column texts and prints them back in the same columns, or in a
// summary that puts the type before the number.
rxReceiver::rxReceiver() : bIsSet(false), PrintType(RINEX) {
  std::strcpy(rxLine, "REC # / TYPE / VERS");
  Number[0] = Type[0] = Version[0] = '\0';
}

void rxReceiver::Set(char* line) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, "Function:   rxReceiver::Set(char*,ifstream&)");
  // Twenty characters and a terminator fill each char[21], so a wider column range needs larger
  // arrays.
  rxTextCols(line, 1, 20, Number);
  rxTextCols(line, 21, 20, Type);
  rxTextCols(line, 41, 20, Version);
  bIsSet = true;
}

std::ostream& operator<<(std::ostream& out, rxReceiver& r) {
  if (!r.bIsSet) return out;
  // Three left-aligned fields of 20 put the label at column 61.
  if (r.PrintType == rxReceiver::SUM)
    out << "  Receiver Type/Number/Version: " << r.Type << " / " << r.Number << " / "
        << r.Version << "\n\n";
  else if (r.PrintType == rxReceiver::RINEX)
    out << std::left << std::setw(20) << r.Number << std::setw(20) << r.Type << std::setw(20)
        << r.Version << r.rxLine << "\n";
  return out;
}
