// Command-line observation-type list of one satellite system.
#include "pgminc/pObsG.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/pArgText.h"
#include "pgminc/pAvailable.h"

namespace {

// Labels of a system's section in the writer's report.
struct SysLabels {
  char letter;
  const char* listLabel;
  const char* obsLabel;
  const char* availLabel;
};

// Within a row, obsLabel and availLabel place their colons in the same column, 26 characters in
// for GPS, so a change to one label needs the same shift in the other.
const SysLabels kLabels[] = {
    {'G', "  List of GPS observations: ", "  GPS observations        : ",
     "  Available               :      "},
    {'R', "  List of GLONASS observations: ", "  GLONASS observations        : ",
     "  Available                   :      "},
    {'E', "  List of GALILEO observations: ", "  GALILEO observations        : ",
     "  Available                   :      "},
    {'C', "  List of BDS observations: ", "  BDS observations        : ",
     "  Available               :      "},
    {'S', "  List of SBAS observations: ", "  SBAS observations        : ",
     "  Available                :      "},
    {'J', "  List of QZSS observations: ", "  QZSS observations        : ",
     "  Available                :      "},
    {'I', "  List of IRNSS observations: ", "  IRNSS observations        : ",
     "  Available                 :      "},
};

}  // namespace

void pObsG::Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
                  char syst) {
  const char* place = "Function:   pObsG::Parse(...)";
  const char* val = ArgValue(line, pos);
  size_t n = std::strlen(val);
  if (n > static_cast<size_t>(kMaxLen)) {
    WarnTooLong(place, val, kMaxLen);
    return;
  }
  ObsT.SetSystem(syst);
  // Taken after SetSystem, so that only codes added from this value count as success below.
  int before = ObsT.nType;
  // Every character that is not a letter or a digit, and the end of the
  // value, closes a piece; empty pieces count (and are warned of).
  size_t start = 0;
  // The loop runs on to k = n so that the last piece is closed too. For C1C,L1C (n = 7) pieces
  // close at k = 3 and k = 7, with start at 0 and 4. An empty value yields one empty piece.
  for (size_t k = 0; k <= n; ++k) {
    if (k < n && std::isalnum(static_cast<unsigned char>(val[k]))) continue;
    size_t len = k - start;
    char piece[kMaxPieceLen + 1];
    if (len > static_cast<size_t>(kMaxPieceLen)) {
      // The piece is copied because it is not terminated inside val. It fits, since len is at most
      // n and n was checked against kMaxLen. Only this piece is dropped and the scan goes on.
      char longPiece[kMaxLen + 1];
      std::memcpy(longPiece, val + start, len);
      longPiece[len] = '\0';
      WarnTooLong(place, longPiece, kMaxPieceLen);
    } else if (ObsT.nType >= rxObsType::MaxTypes) {
      char msg[128];
      std::snprintf(msg, sizeof msg,
                    "More than %d observation types for one system - remaining types IGNORED!",
                    rxObsType::MaxTypes);
      ProgramWarning(place, msg);
      // Leaving the loop gives this warning once instead of for each further piece. The codes
      // taken so far stay and still set the parameter.
      break;
    } else {
      std::memcpy(piece, val + start, len);
      piece[len] = '\0';
      ObsT.Set(piece);
    }
    start = k + 1;
  }
  // Without a new code isSet is left alone, so a parameter set by an earlier call remains set.
  if (ObsT.nType > before) {
    isSet = true;
  } else {
    char msg[256];
    FormatQuoted(msg, sizeof msg,
                 "List of observation types >%s< holds NO RINEX observation code - IGNORED!",
                 val);
    ProgramWarning(place, msg);
  }
  if (V) {
    // The print form is stored in the list object itself, so it is chosen before each output. This
    // is also why Print cannot be const.
    ObsT.PrintType = rxObsType::RAW;
    ProgramCerrPrintItem("Velkarn", fun, prt, ObsT, 0, 0);
  }
}

void pObsG::SetManually(const rxObsType& rOT) {
  ObsT = rOT;
  isSet = true;
}

void pObsG::Check(const rxObsType& rOT, myList<bool>& isO) const {
  isO.Resize(ObsT.nType, 1, false);
  // The flags follow the order of the chosen types, not that of rOT, and so match the list that
  // PrintAvailable passes on beside them.
  for (int i = 0; i < ObsT.nType; ++i) isO(i) = rOT.Type.Find(ObsT.Type(i));
}

void pObsG::Print(const char* desc, std::ostream& out) {
  ObsT.PrintType = rxObsType::RAW;
  EchoLine(out, desc, isSet, ObsT);
}

void pObsG::PrintAvailable(const char* defined, myList<bool>& iso, char sSys,
                           std::ostream& out) {
  ObsT.PrintType = rxObsType::RAW;
  // The letter selects only the labels; the types printed are those of ObsT whatever system it is
  // bound to. The match is case-sensitive, and a letter without a row ends in the error below.
  for (const SysLabels& row : kLabels) {
    if (row.letter != sSys) continue;
    PrintAvailableLines(out, row.listLabel, defined, row.obsLabel, ObsT, row.availLabel, iso);
    return;
  }
  char msg[128];
  std::snprintf(msg, sizeof msg,
                "Input satellite system >%c< not defined i.e. from list [G|R|E|C|S|J|I]!", sSys);
  ProgramError("Function:   pObsG::PrintAvailable(...)", msg);
}
