// rxPgmRunDate: the "PGM / RUN BY / DATE" header record.
#include "rinex4/rxPgmRunDate.h"

#include <cstring>
#include <iomanip>

#include "functions/CppCas.h"
#include "rinex4/rxField.h"

rxPgmRunDate::rxPgmRunDate() : bIsSet(false), PrintType(RINEX) {
  std::strcpy(rxLine, "PGM / RUN BY / DATE");
  Pgm[0] = RunBy[0] = Date[0] = '\0';
}

void rxPgmRunDate::Set(char* line) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, "Function:   rxPgmRunDate::Set(char*,ifstream&)");
  // Each field is 20 columns wide and its array holds 21 characters, which leaves room for the
  // terminating null.
  rxTextCols(line, 1, 20, Pgm);
  rxTextCols(line, 21, 20, RunBy);
  rxTextCols(line, 41, 20, Date);
  bIsSet = true;
}

std::ostream& operator<<(std::ostream& out, rxPgmRunDate& r) {
  // Without a record read by Set, nothing is written, not even an empty line.
  if (!r.bIsSet) return out;
  if (r.PrintType == rxPgmRunDate::SUM) {
    out << "  Run by/Program/Date: " << r.Pgm << " / " << r.RunBy << " / " << r.Date << "\n\n";
  } else if (r.PrintType == rxPgmRunDate::RINEX) {
    // The header written names this program; the line read stays as a comment.
    CppCas clock;
    // Three fields padded to 20 characters fill columns 1-60, so the label begins in column 61.
    // setw only pads and never cuts, so a longer text would push the label right.
    out << std::left << std::setw(20) << "Velkarn" << std::setw(20) << "A.METLIN ZV-DQR"
        << std::setw(20) << clock.rxAscii() << r.rxLine << std::right << "\n";
    out << std::left << std::setw(20) << r.Pgm << std::setw(20) << r.RunBy << std::setw(20)
        << r.Date << "COMMENT\n";
  }
  return out;
}
