// Command-line switch.
#include "pgminc/pBool.h"

#include <cstring>
#include <ostream>

#include "pgminc/ProgramOutput.h"
#include "pgminc/pArgText.h"

// Turns the presence of a command-line option, or a match on its value, into a flag. Each Parse
// form tests its own condition and then goes through SwitchOn, which sets the flag before any
// logging. A failed condition leaves the flag unchanged, so a later option cannot switch it off;
// Reset does that.
void pBool::SwitchOn(bool V, const char* fun, const char* prt) {
  isSet = true;
  if (V) ProgramCerrPrintItem("Velkarn", fun, prt, " Y", 0, 0);
}

void pBool::Parse(const char* line, int, bool V, const char* fun, const char* prt) {
  (void)line;
  SwitchOn(V, fun, prt);
}

void pBool::Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
                  const char* text) {
  // The value is searched for in text, not the reverse: "ab" matches the text "abc", "abcd" does
  // not.
  if (std::strstr(text ? text : "", ArgValue(line, pos))) SwitchOn(V, fun, prt);
}

void pBool::Parse(const char* line, char c, bool V, const char* fun, const char* prt) {
  if (ArgValueAfter(line, c)) SwitchOn(V, fun, prt);
}

void pBool::Parse(const char* line, char c, bool V, const char* fun, const char* prt,
                  const char* text) {
  const char* val = ArgValueAfter(line, c);
  if (val && std::strstr(text ? text : "", val)) SwitchOn(V, fun, prt);
}

void pBool::Print(const char* desc, std::ostream& out) const {
  out << desc << (isSet ? " YES" : " ---") << '\n';
}
