// gDataSum: the counts and satellite lists announced in the header of an SP3
// orbit file: epochs, satellites in all and per system, in header order.
#pragma once

#include "gdata/myList.h"
#include "gdata/rSat.h"

class gDataSum {
 public:
  int nEph;   // orbit epochs announced in header line 1
  int nSat;   // satellites announced in the first satellite-list line
  int nSatG, nSatR, nSatE, nSatC, nSatS, nSatJ, nSatI;  // listed per system
  myList<rSat> lSat;  // listed satellites in header order
  myList<rSat> lSatG, lSatR, lSatE, lSatC, lSatS, lSatJ, lSatI;  // per system

  gDataSum();

  // Appends a listed satellite to lSat and to the list of its system (an
  // identifier with a lower-case letter stands in lSat only).
  void AddSat(const rSat& rs);
  // The same for every satellite of sats, in their order; each list is
  // counted first and grown once (AddSat copies its lists on every call).
  void AddSats(const myList<rSat>& sats);

  // The summary on standard output: epoch count (when not 0), satellite
  // count, then one line per system with satellites, in the order
  // G R E C S J I, each list in the RAW layout; then two empty lines.
  void Print();
};
