// rxAntenna: the antenna records of a RINEX header: "ANT # / TYPE" and
// "ANTENNA: DELTA H/E/N" (the antenna eccentricity).
#pragma once

#include <cstdint>
#include <iostream>

#include "gdata/neu.h"

class rxAntenna {
 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  bool bIsSetType, bIsSetEcc;  // which line was read
  char Number[21];             // antenna serial number, columns 1-20
  char Type[21];               // antenna type, columns 21-40
  neu eccP;                    // eccentricity: up (height), east, north [m]
  int16_t PrintType;

  rxAntenna();

  // Reads one of the two lines; the first label found in the line decides.
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxAntenna& r);
};

std::ostream& operator<<(std::ostream& out, rxAntenna& r);
