// rxMarker: the marker records of a RINEX header: "MARKER NAME", "MARKER
// NUMBER", "MARKER TYPE" and "APPROX POSITION XYZ" (the receiver position).
#pragma once

#include <cstdint>
#include <iostream>

#include "gdata/xyz.h"

class rxMarker {
 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  bool bIsSetName, bIsSetNumber, bIsSetType, bIsSetPosition;  // which line was read
  char Name[61];    // marker name, columns 1-60
  char Number[21];  // marker number, columns 1-20
  char Type[21];    // marker type, columns 1-20
  xyz aprX;         // approximate position X, Y, Z [m]
  int16_t PrintType;

  rxMarker();

  // Reads one of the four lines; the first label found in the line decides.
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxMarker& r);
};

std::ostream& operator<<(std::ostream& out, rxMarker& r);
