// rxVersionType: the "RINEX VERSION / TYPE" header record (format version,
// file type, satellite system).
#pragma once

#include <cstdint>
#include <iostream>

class rxVersionType {
 private:
  bool bIsSet;      // a record was read
  char rxLine[64];  // label "RINEX VERSION / TYPE"

 public:
  enum { V300 = 0, V301, V302, V303, V304, V305, V400, V401 };  // versions
  enum { RINEX = 0, SUM = 1 };                                  // print forms
  // Value of Version before a version was read: it prints no version text.
  static constexpr int16_t VNone = -1;

  int16_t Version;  // V300 ... V401
  char Type;        // file type letter, column 21
  char SatSystem;   // satellite system letter, column 41
  int16_t PrintType;

  rxVersionType();

  bool IsSet() const { return bIsSet; }
  // Reads the record from one header line.
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxVersionType& r);
};

std::ostream& operator<<(std::ostream& out, rxVersionType& r);
