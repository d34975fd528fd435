// rxReceiver: the "REC # / TYPE / VERS" header record.
#pragma once

#include <cstdint>
#include <iostream>

class rxReceiver {
 private:
  bool bIsSet;      // a record was read
  char rxLine[64];  // label "REC # / TYPE / VERS"

 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  char Number[21];   // receiver serial number, columns 1-20
  char Type[21];     // receiver type, columns 21-40
  char Version[21];  // firmware version, columns 41-60
  int16_t PrintType;

  rxReceiver();

  bool IsSet() const { return bIsSet; }
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxReceiver& r);
};

std::ostream& operator<<(std::ostream& out, rxReceiver& r);
