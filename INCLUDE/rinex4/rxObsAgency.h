// rxObsAgency: the "OBSERVER / AGENCY" header record.
#pragma once

#include <cstdint>
#include <iostream>

class rxObsAgency {
 private:
  bool bIsSet;      // a record was read
  char rxLine[64];  // label "OBSERVER / AGENCY"

 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  char Observer[21];  // columns 1-20
  char Agency[41];    // columns 21-60
  int16_t PrintType;

  rxObsAgency();

  bool IsSet() const { return bIsSet; }
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxObsAgency& r);
};

std::ostream& operator<<(std::ostream& out, rxObsAgency& r);
