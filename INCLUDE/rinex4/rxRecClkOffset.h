// rxRecClkOffset: the "RCV CLOCK OFFS APPL" header record: whether the
// receiver clock offset was applied to epochs, codes and phases.
#pragma once

#include <cstdint>
#include <iostream>

class rxRecClkOffset {
 private:
  bool bIsSet;      // a record was read
  char rxLine[64];  // label "RCV CLOCK OFFS APPL"

 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  bool RClkOffApplied;  // column 6 held 1 (a later record never clears it)
  int16_t PrintType;

  rxRecClkOffset();

  bool IsSet() const { return bIsSet; }
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxRecClkOffset& r);
};

std::ostream& operator<<(std::ostream& out, rxRecClkOffset& r);
