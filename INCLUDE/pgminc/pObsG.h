// Command-line observation-type list of one satellite system ("-og" to
// "-oi").
#pragma once

#include <iosfwd>

#include "gdata/myList.h"
#include "rinex4/rxObsType.h"

class pObsG {
 public:
  static constexpr int kMaxLen = 511;      // longest list text [characters]
  static constexpr int kMaxPieceLen = 31;  // longest piece of the list [characters]

  bool isSet = false;  // a list holding a code was taken, or SetManually
  rxObsType ObsT;      // the chosen types, in the order given

  // Binds the list to the system letter syst and adds the codes of the value
  // (line + pos), split at every character that is neither a letter nor a
  // digit. Pieces that are no RINEX code are warned of and skipped; the
  // parameter becomes set only when the list holds a code.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt, char syst);
  // The type list becomes a copy of rOT; the parameter becomes set.
  void SetManually(const rxObsType& rOT);
  // isO(i) = rOT holds the i-th chosen code.
  void Check(const rxObsType& rOT, myList<bool>& isO) const;
  // Echo line: the label, then the list in its RAW form, or " ---".
  void Print(const char* desc, std::ostream& out);
  // The three opening lines of system sSys's section in the writer's report.
  void PrintAvailable(const char* defined, myList<bool>& iso, char sSys, std::ostream& out);
  void Reset() { isSet = false; }
  bool IsSet() const { return isSet; }
};
