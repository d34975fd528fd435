// sp3EData: one epoch of an SP3 orbit file: the epoch's time stamp and, for
// every satellite of the header list, its position (metres), its clock
// (seconds, in the t member) and whether each of them is valid.
#pragma once

#include <istream>
#include <ostream>

#include "gdata/gDataSum.h"
#include "gdata/mjd.h"
#include "gdata/myList.h"
#include "gdata/rSat.h"
#include "gdata/xyz.h"

class sp3EData {
 public:
  mjd eph;                 // time stamp: header start + i x interval
  myList<rSat> Sat;        // nSat rows: satellite of each record
  myList<xyz> Pos;         // nSat rows: X, Y, Z [m], t = clock [s]
  myList<xyz> Sig;         // nSat rows: sized with the others, never filled
  myList<bool> isOKPos;    // nSat rows: position valid
  myList<bool> isOKTime;   // nSat rows: clock valid

  // An empty epoch: day 0, second 0, every list without storage.
  sp3EData() : bIsSet(false) {}

  // Reads one epoch of the data section from spI: the epoch line, then the
  // records up to the next epoch line, a line holding "EOF" or the end of
  // the file. Element k of every list belongs to satellite k of gds.lSat.
  // heph is the stamp the header gives this epoch; the epoch line must
  // agree with it to 1 ms. nLine counts the lines read so far (for the
  // messages) and is advanced by the lines this epoch reads. False, with
  // nothing read into the epoch, when the file ends, or its EOF line
  // stands, where the epoch line is due.
  bool Set(std::istream& spI, gDataSum& gds, mjd& heph, long& nLine);

  // Writes the epoch block: the epoch line and one "P" record per listed
  // satellite (kilometres and microseconds, 999999.999999 where not valid).
  // lSat names the satellites of slots that had no record in the file.
  void Print(std::ostream& os, const myList<rSat>& lSat);

 private:
  bool bIsSet;  // false at construction; nothing sets it

  void CheckEpochLine(const char* line, mjd& heph, long nLine);
  void SetRecord(const char* line, gDataSum& gds, long& nRec, long nLine);
  // Ends the run: the file ends in line nLine, the `what` of the epoch,
  // before its column end.
  [[noreturn]] static void CutShort(const char* line, long nLine, const char* what, size_t end);
  // Ends the run when v does not fit its F14.6 field (what names it).
  void RequireFit(long double v, const rSat& rs, const char* what) const;
};
