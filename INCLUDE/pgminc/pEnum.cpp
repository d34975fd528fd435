// Command-line keyword parameter.
#include "pgminc/pEnum.h"

#include <cctype>
#include <cstring>
#include <ostream>

#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/pArgText.h"

// Keeps the keyword table as parallel lists that share one index, with Rec as the chosen entry.
// Calls of SetList fill the table and must come first, because SetDefault and Parse report an
// empty one as an error. SetDefault moves only Rec, so TestParse already answers for the default
// while Print still shows the parameter as unset. Parse moves Rec and also sets isSet, after which
// Print gives the description at Rec.
void pEnum::SetList(const char* tP, const char* tD) {
  Type.PushBack(nType);
  tDesc.PushBack(std::string(tD ? tD : ""));
  tParse.PushBack(std::string(tP ? tP : ""));
  ++nType;
}

void pEnum::SetDefault(const char* tP) {
  const char* place = "Function:   pEnum::SetDefault(...)";
  if (nType == 0) ProgramError(place, "List of ENUM values has NOT been SET/DEFINED!");
  if (!tP) tP = "";
  size_t n = std::strlen(tP);
  if (n > static_cast<size_t>(kMaxDefault)) {
    WarnTooLong(place, tP, kMaxDefault);
    return;
  }
  for (int i = 0; i < nType; ++i) {
    // The comparison is case-sensitive, unlike Parse. An empty tP gives n = 0, which matches entry
    // 0.
    if (tParse(i).compare(0, n, tP) == 0 && tParse(i).size() >= n) {
      Rec = i;
      return;
    }
  }
  char msg[512];
  FormatQuoted(msg, sizeof msg,
               "Default type of ENUM >%s< data does not match any of predefined!", tP);
  ProgramWarning(place, msg);
}

void pEnum::Parse(const char* line, int pos, bool V, const char* fun, const char* prt) {
  const char* place = "Function:   pEnum::Parse(...)";
  const char* val = ArgValue(line, pos);
  if (std::strlen(val) > static_cast<size_t>(kMaxValue)) {
    WarnTooLong(place, val, kMaxValue);
    return;
  }
  char up[kMaxValue + 1];
  size_t k = 0;
  for (; val[k]; ++k) up[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(val[k])));
  up[k] = '\0';
  if (nType == 0) ProgramError(place, "List of ENUM values has NOT been SET/DEFINED!");
  for (int i = 0; i < nType; ++i) {
    // Definition order decides between overlapping keywords: with M defined before CM, the value
    // cm becomes CM and M is chosen. Only the value is upper-cased, so a keyword with a lower-case
    // letter is not found.
    if (std::strstr(up, tParse(i).c_str())) {
      Rec = i;
      isSet = true;
      if (V) ProgramCerrPrintItem("Velkarn", fun, prt, tDesc(i), 0, 0);
      return;
    }
  }
  char msg[512];
  FormatQuoted(msg, sizeof msg,
               "Input type of ENUM >%s< data does not match any of predefined!", up);
  ProgramWarning(place, msg);
}

bool pEnum::TestParse(const char* tp) const { return tParse(Rec) == (tp ? tp : ""); }

void pEnum::Print(const char* desc, std::ostream& out) const {
  if (isSet)
    EchoLine(out, desc, true, tDesc(Rec));
  else
    EchoLine(out, desc, false, "");
}

void pEnum::Reset() {
  nType = 0;
  Rec = 0;
  Type.Resize(0, 0);
  tDesc.Resize(0, 0);
  tParse.Resize(0, 0);
}
