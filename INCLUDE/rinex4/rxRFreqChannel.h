// rxRFreqChannel: the "GLONASS SLOT / FRQ #" header record: GLONASS
// satellites with their frequency channel numbers, 8 to a line.
#pragma once

#include <cstdint>
#include <fstream>
#include <iostream>

#include "gdata/myList.h"
#include "gdata/rSat.h"

class rxRFreqChannel {
 private:
  bool bIsSet;       // a record was read
  int32_t nRecLine;  // entries per line: 8
  int32_t RecLen;    // characters per entry: 7
  char rxLine[64];   // label "GLONASS SLOT / FRQ #"

 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  int32_t nSat;              // number of satellites, columns 1-3
  myList<rSat> Sat;          // the satellites, in record order
  myList<double> FrChannel;  // channel number of each satellite
  int16_t PrintType;

  rxRFreqChannel();

  bool IsSet() const { return bIsSet; }
  // Reads the record whose first line is in line (a buffer of 2048); its
  // continuation lines come from in into the same buffer. lineNo, when
  // given, is the number of the file's line in line: the messages name it,
  // and it counts each continuation line read.
  void Set(char* line, std::istream& in, long* lineNo = nullptr);
  void DecodeFreqChann(char* line, std::istream& in, long* lineNo = nullptr);
  // Channel of the first entry equal to rs (isOK true), else 0 (isOK false).
  double GetFreqChannel(rSat& rs, bool& isOK);
  // Writes desc, then val when the record is set or " ---" when not, and a
  // line end.
  void PrintOut(const char* desc, char* val, std::ostream& out);

  friend std::ostream& operator<<(std::ostream& out, rxRFreqChannel& r);
};

std::ostream& operator<<(std::ostream& out, rxRFreqChannel& r);
