// Command-line text parameter (file names): the rest of the option's
// argument, at most kMaxLen characters.
#pragma once

#include <iosfwd>

class pChars {
 public:
  static constexpr int kMaxLen = 2047;  // longest value kept [characters]

  bool isSet = false;        // the option appeared and its value was taken
  char Rec[kMaxLen + 1] = {};  // the value text

  // The value becomes line from the 0-based index pos to its end (it may be
  // empty) and the parameter is set. With V the value is logged under the
  // label prt of the step fun, or the text dsc in its place. A value longer
  // than kMaxLen is refused with a warning: the parameter stays as it was.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
             const char* dsc);
  // The same with the value after the first character c of line; without a c
  // in line nothing happens.
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt);
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt,
             const char* dsc);

  // Echo line: the label desc, then the value (or cnf in its place), or
  // " ---" when unset.
  void Print(const char* desc, std::ostream& out) const;
  void Print(const char* desc, std::ostream& out, const char* cnf) const;

  bool IfExistF() const;   // the named file can be opened for reading
  bool CheckEmpty() const { return Rec[0] == '\0'; }
  void Reset();            // unset, value empty
  bool IsSet() const { return isSet; }

 private:
  void Take(const char* val, bool V, const char* fun, const char* prt, const char* dsc);
};
