// Command-line switch ("-v", "-h"): set when the option appears; it keeps no
// value.
#pragma once

#include <iosfwd>

class pBool {
 public:
  bool isSet = false;  // the switch is on

  // Switches on; the value text of line is not read, so "-v" and "-verbose"
  // act alike. With V, logs " Y" under the label prt of the step fun.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  // Switches on only when the value (line from pos) occurs within text; an
  // empty value always does.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
             const char* text);
  // Switches on when line holds the character c.
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt);
  // Switches on when line holds c and the text after the first c occurs
  // within text.
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt,
             const char* text);

  // Echo line: the label desc, then " YES" when set or " ---".
  void Print(const char* desc, std::ostream& out) const;
  void Reset() { isSet = false; }
  bool IsSet() const { return isSet; }

 private:
  void SwitchOn(bool V, const char* fun, const char* prt);
};
