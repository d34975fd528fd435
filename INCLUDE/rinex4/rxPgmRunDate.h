// rxPgmRunDate: the "PGM / RUN BY / DATE" header record.
#pragma once

#include <cstdint>
#include <iostream>

class rxPgmRunDate {
 private:
  bool bIsSet;      // a record was read
  char rxLine[64];  // label "PGM / RUN BY / DATE"

 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  char Pgm[21];    // program that wrote the file, columns 1-20
  char RunBy[21];  // agency that ran it, columns 21-40
  char Date[21];   // date of the file, columns 41-60
  int16_t PrintType;

  rxPgmRunDate();

  bool IsSet() const { return bIsSet; }
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxPgmRunDate& r);
};

std::ostream& operator<<(std::ostream& out, rxPgmRunDate& r);
