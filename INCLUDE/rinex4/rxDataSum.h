// rxDataSum: running tallies of the data section of a RINEX observation file:
// epochs, satellite lines in all and per system, and the distinct satellites
// in all and per system in the order of their first appearance.
#pragma once

#include <cstdint>

#include "gdata/myList.h"
#include "gdata/rSat.h"

// The epoch reader adds each epoch (rxEObsData::Set); the file reader sets
// nEpoch. Later steps read the members directly. The counts grow with the
// file: they are 64-bit, beyond what a day of 1-Hz or faster data reaches.
class rxDataSum {
 public:
  int64_t nEpoch;  // epochs of flag 0 or 1
  int64_t nSat;    // satellite lines in all
  int64_t nSatG, nSatR, nSatE, nSatC, nSatS, nSatJ, nSatI;  // lines per system
  myList<rSat> lSat;  // distinct satellites, in order of first appearance
  myList<rSat> lSatG, lSatR, lSatE, lSatC, lSatS, lSatJ, lSatI;  // per system

  rxDataSum();
  rxDataSum(const rxDataSum&) = default;
  rxDataSum& operator=(const rxDataSum& rDS);

  // Writes the tallies to standard output.
  void Print();
};
