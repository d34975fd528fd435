// Command-line keyword parameter (the phase unit): one keyword out of a list
// that the program defines.
#pragma once

#include <iosfwd>
#include <string>

#include "gdata/myList.h"

class pEnum {
 public:
  static constexpr int kMaxValue = 511;    // longest value text [characters]
  static constexpr int kMaxDefault = 127;  // longest default text [characters]

  bool isSet = false;              // the option appeared with a keyword in its value
  int Rec = 0;                     // index of the chosen keyword (definition order)
  int nType = 0;                   // number of keywords defined
  myList<int> Type;                // index of each keyword, 0 to nType-1
  myList<std::string> tDesc;       // description of each keyword
  myList<std::string> tParse;      // the keywords themselves

  // Defines one more keyword tP with its description tD.
  void SetList(const char* tP, const char* tD);
  // Chooses the first keyword that begins with tP; the set flag is unchanged.
  void SetDefault(const char* tP);
  // Upper-cases the value (line from pos) and chooses the first keyword, in
  // definition order, that occurs within it; the parameter is then set.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  // The chosen keyword equals tp exactly (set or default).
  bool TestParse(const char* tp) const;
  // Echo line: the label, then the chosen keyword's description when set, or " ---".
  void Print(const char* desc, std::ostream& out) const;
  // Empties the keyword table; the set flag keeps its value.
  void Reset();
  bool IsSet() const { return isSet; }
};
