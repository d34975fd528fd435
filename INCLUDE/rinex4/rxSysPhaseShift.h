// rxSysPhaseShift: one "SYS / PHASE SHIFT" header record: the phase shift
// applied to one observation code of one system, and the satellites it
// concerns, 10 to a line.
#pragma once

#include <cstdint>
#include <fstream>
#include <iostream>

#include "gdata/myList.h"
#include "gdata/rSat.h"

class rxSysPhaseShift {
 private:
  bool bIsSet;       // a record was read
  int32_t nRecLine;  // satellites per line: 10
  int32_t RecLen;    // characters per satellite entry: 4
  char rxLine[64];   // label "SYS / PHASE SHIFT"

 public:
  char sysIdent;      // satellite system letter, column 1
  char rObs[8];       // observation code text, columns 3-5 (not trimmed)
  int32_t ObsType;    // catalogue code number of rObs; -1 until looked up
  double PhShift;     // phase-shift correction [cycles], columns 7-14
  int32_t nSat;       // number of satellites, columns 17-18
  myList<rSat> Sat;   // the satellites, in record order

  rxSysPhaseShift();

  bool IsSet() const { return bIsSet; }
  // True when columns 2 to 60 hold only blanks (or the line ends before).
  static bool IsEmptyLine(const char* line);
  // Reads the record whose first line is in line (a buffer of 2048); its
  // continuation lines come from in into the same buffer.
  // lineNo, when given, is the number of the file's line in line: the
  // messages name it, and it counts each continuation line read.
  void Set(char* line, std::istream& in, long* lineNo = nullptr);
  void DecodePhShifts(char* line, std::istream& in, long* lineNo = nullptr);

  friend std::ostream& operator<<(std::ostream& out, rxSysPhaseShift& r);
};

// The header-line form.
std::ostream& operator<<(std::ostream& out, rxSysPhaseShift& r);
