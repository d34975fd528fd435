// Command-line text parameter.
#include "pgminc/pChars.h"

#include <cstring>
#include <ostream>

#include "functions/cfilef.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/pArgText.h"

// Holds the text of one command-line option together with a flag that says whether it was given.
// The Parse forms cut the value out of the argument and pass it to Take, which checks its length,
// stores it and, with V, logs it. A refused value causes a warning and leaves the earlier text and
// flag as they were.
void pChars::Take(const char* val, bool V, const char* fun, const char* prt,
                  const char* dsc) {
  // This test must stay ahead of the strcpy, which has no bound of its own. A text of exactly
  // kMaxLen characters is accepted, so Rec needs one more byte for the terminator.
  if (std::strlen(val) > static_cast<size_t>(kMaxLen)) {
    WarnTooLong("Function:   pChars::Parse(...)", val, kMaxLen);
    return;
  }
  std::strcpy(Rec, val);
  isSet = true;
  if (!V) return;
  if (dsc)
    ProgramCerrPrintItem("Velkarn", fun, prt, dsc, 0, 0);
  else
    ProgramCerrPrintItem("Velkarn", fun, prt, Rec, 0, 0);
}

void pChars::Parse(const char* line, int pos, bool V, const char* fun, const char* prt) {
  Take(ArgValue(line, pos), V, fun, prt, nullptr);
}

void pChars::Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
                   const char* dsc) {
  // A null dsc is turned into an empty text because Take reads null as a request to log the stored
  // value itself.
  Take(ArgValue(line, pos), V, fun, prt, dsc ? dsc : "");
}

void pChars::Parse(const char* line, char c, bool V, const char* fun, const char* prt) {
  // Without c in line nothing is stored; with c as the last character, the empty text is stored
  // and counts as set.
  if (const char* val = ArgValueAfter(line, c)) Take(val, V, fun, prt, nullptr);
}

void pChars::Parse(const char* line, char c, bool V, const char* fun, const char* prt,
                   const char* dsc) {
  if (const char* val = ArgValueAfter(line, c)) Take(val, V, fun, prt, dsc ? dsc : "");
}

void pChars::Print(const char* desc, std::ostream& out) const {
  EchoLine(out, desc, isSet, Rec);
}

void pChars::Print(const char* desc, std::ostream& out, const char* cnf) const {
  EchoLine(out, desc, isSet, cnf);
}

bool pChars::IfExistF() const { return FileExists(Rec); }

void pChars::Reset() {
  isSet = false;
  Rec[0] = '\0';
}
