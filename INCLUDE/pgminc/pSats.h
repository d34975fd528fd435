// Command-line satellite list ("-p"): the list in the order given and one
// list per satellite system.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/myList.h"
#include "gdata/rSat.h"

class pSats {
 public:
  // Longest list text [characters]: 257 identifiers with their separators.
  static constexpr int kMaxLen = 1027;

  bool isSet = false;  // a list was taken or given by SetManually
  myList<rSat> Rec;    // the last list taken, in the order given, as one column
  // The chosen satellites of G, R, E, C, S, J and I, in the order of Rec.
  myList<rSat> RecG, RecR, RecE, RecC, RecS, RecJ, RecI;
  int32_t nRec = 0;  // satellites in Rec
  int32_t nRecG = 0, nRecR = 0, nRecE = 0, nRecC = 0, nRecS = 0, nRecJ = 0, nRecI = 0;

  // Takes a list such as G01,G02,E10 (three characters per identifier, any
  // separator) from line + pos. A satellite named twice is kept once, a
  // lower-case system letter counts as its upper-case system, and the system
  // lists are rebuilt from the list taken. A list of bad length (or longer
  // than kMaxLen) is refused with a warning and changes nothing; an invalid
  // identifier ends the run.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  // Makes Sats the chosen list (no log line).
  void SetManually(const myList<rSat>& Sats);
  // isSat(i) = Sats holds the i-th chosen satellite of system sSys; with no
  // chosen satellite of that system isSat is left as given.
  void Check(const myList<rSat>& Sats, myList<bool>& isSat, char sSys) const;
  // Echo line: the label, then Rec in the RAW list form, or " ---".
  void Print(const char* desc, std::ostream& out) const;
  // The three opening lines of system sSys's section in the writer's report.
  void PrintAvailable(const char* defined, myList<bool>& iss, char sSys, std::ostream& out);
  // Unset; every list emptied.
  void Reset();
  // Removes the first gS from Rec and from its system's list.
  void ExcludeSatellite(const rSat& gS);
  bool IsSet() const { return isSet; }

 private:
  void Take(const myList<rSat>& list);
  void Distribute();
};
