// rxSigStrength: the "SIGNAL STRENGTH UNIT" header record (stored, never
// summarised).
#pragma once

#include <iostream>

class rxSigStrength {
 private:
  bool bIsSet;      // a record was read
  char rxLine[64];  // label "SIGNAL STRENGTH UNIT"

 public:
  char SStrength[21];  // unit of the signal strengths, columns 1-20

  rxSigStrength();

  bool IsSet() const { return bIsSet; }
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxSigStrength& r);
};

// The header-line form.
std::ostream& operator<<(std::ostream& out, rxSigStrength& r);
