// Command-line number parameter (the interval and the rounding threshold in
// seconds). A class template over the numeric type; the program uses
// pFloat<long double>.
#pragma once

#include <cstdlib>
#include <iomanip>
#include <ostream>

#include "pgminc/ProgramOutput.h"
#include "pgminc/pArgText.h"

template <class T>
class pFloat {
 public:
  bool isSet = false;  // the option appeared and its value was taken
  char Unit[64] = {};  // unit text printed after the value (empty in the run)
  T Rec = 0;           // the value

  // The value becomes the number at the start of line + pos, read as atof
  // reads it (0 when there is none), and the parameter is set. With V the
  // value is logged in field width nw with ndec decimals, fixed notation.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
             int nw, int ndec) {
    Rec = static_cast<T>(std::atof(ArgValue(line, pos)));
    isSet = true;
    if (V) ProgramCerrPrintItem("Velkarn", fun, prt, Rec, nw, ndec);
  }

  // Stores a value while the parameter stays as set or unset as it was.
  void SetDefault(T x) { Rec = x; }
  bool IsNegative() const { return Rec < 0; }

  // Echo line: the label, then the value in width nw with precision ndec, a
  // blank and the unit; unset, the same followed by " [default!]" when deflt,
  // else " ---".
  void Print(const char* desc, std::ostream& out, int nw, int ndec, bool deflt) const {
    out << desc;
    if (isSet || deflt) {
      out << std::setw(nw) << std::setprecision(ndec) << Rec << " " << Unit;
      if (!isSet) out << " [default!]";
    } else {
      out << " ---";
    }
    out << '\n';
  }

  // Unset, value 0.
  void Reset() {
    isSet = false;
    Rec = 0;
  }
  bool IsSet() const { return isSet; }
};
