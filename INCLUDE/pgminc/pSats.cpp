// Command-line satellite list.
#include "pgminc/pSats.h"

#include <cctype>
#include <cstring>
#include <ostream>

#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/pArgText.h"
#include "pgminc/pAvailable.h"

namespace {

// One row per satellite system: its letter, its chosen list and count, and
// the labels of its section in the writer's report.
struct SysRow {
  char letter;
  // Pointers to members rather than to objects let one constant table serve every pSats object;
  // this->* ties a row to the object at hand. A further system needs its row here as well as its
  // two members.
  myList<rSat> pSats::*list;
  int32_t pSats::*count;
  const char* listLabel;
  const char* satLabel;
  const char* availLabel;
};

const SysRow kSystems[] = {
    {'G', &pSats::RecG, &pSats::nRecG, "  List of GPS satellites  : ",
     "  GPS satellites          : ", "  Available               :      "},
    {'R', &pSats::RecR, &pSats::nRecR, "  List of GLONASS satellites  : ",
     "  GLONASS satellites          : ", "  Available                   :      "},
    {'E', &pSats::RecE, &pSats::nRecE, "  List of GALILEO satellites  : ",
     "  GALILEO satellites          : ", "  Available                   :      "},
    {'C', &pSats::RecC, &pSats::nRecC, "  List of BDS satellites  : ",
     "  BDS satellites          : ", "  Available               :      "},
    {'S', &pSats::RecS, &pSats::nRecS, "  List of SBAS satellites  : ",
     "  SBAS satellites          : ", "  Available                :      "},
    {'J', &pSats::RecJ, &pSats::nRecJ, "  List of QZSS satellites  : ",
     "  QZSS satellites          : ", "  Available                :      "},
    {'I', &pSats::RecI, &pSats::nRecI, "  List of IRNSS satellites  : ",
     "  IRNSS satellites          : ", "  Available                 :      "},
};
constexpr int kNSys = sizeof kSystems / sizeof kSystems[0];

// Row of an upper-case system letter, or -1.
int SysIndex(char sys) {
  for (int k = 0; k < kNSys; ++k)
    if (kSystems[k].letter == sys) return k;
  return -1;
}

const SysRow& SysRowOrDie(char sys, const char* place) {
  int k = SysIndex(sys);
  if (k < 0) {
    char msg[128];
    std::snprintf(msg, sizeof msg,
                  "Input satellite system >%c< not defined i.e. from list [G|R|E|C|S|J|I]!", sys);
    ProgramError(place, msg);
  }
  // This relies on ProgramError not returning for an unknown letter, since index -1 has no row.
  return kSystems[k];
}

}  // namespace

// Rebuilds the system lists from Rec and nRec, so both must be final before the call. Earlier
// contents of the system lists are not carried over.
void pSats::Distribute() {
  // Count first, then fill: each system list is sized once.
  int32_t n[kNSys] = {};
  for (int32_t i = 0; i < nRec; ++i) {
    int k = SysIndex(Rec(i).GetISys());
    if (k >= 0) ++n[k];
  }
  for (int k = 0; k < kNSys; ++k) {
    myList<rSat>& l = this->*kSystems[k].list;
    if (n[k] == 0)
      l.Resize(0, 0);
    else
      l.Resize(n[k], 1);
    // The count restarts at 0 because the second pass uses it as the next free index; it ends
    // equal to n[k]. For G01,R03,G02 the first pass finds 2 for G and 1 for R, and RecG becomes
    // G01,G02.
    this->*kSystems[k].count = 0;
  }
  for (int32_t i = 0; i < nRec; ++i) {
    int k = SysIndex(Rec(i).GetISys());
    if (k < 0) continue;
    int32_t& cnt = this->*kSystems[k].count;
    (this->*kSystems[k].list)(cnt++) = Rec(i);
  }
}

// Common path of Parse and SetManually, so both drop duplicates and rebuild the system lists in
// the same way.
void pSats::Take(const myList<rSat>& list) {
  // Keep the first occurrence of each satellite: a satellite named twice
  // would otherwise be written twice.
  bool seen[kNSys][100] = {};
  int32_t nKeep = 0;
  myList<bool> keep(list.Length(), 1, false);
  for (int32_t i = 0; i < list.Length(); ++i) {
    const rSat& s = list(i);
    int k = SysIndex(s.GetISys());
    int prn = s.GetSPrn();
    // The test guards the bounds of seen. A satellite outside the table is kept without a check
    // for duplicates.
    if (k >= 0 && prn >= 0 && prn < 100) {
      if (seen[k][prn]) continue;
      seen[k][prn] = true;
    }
    keep(i) = true;
    ++nKeep;
  }
  // Rec can be sized once because the first pass has counted the survivors: G01,G02,G01 gives keep
  // = true, true, false and nKeep = 2.
  Rec.Resize(nKeep, 1);
  nRec = 0;
  for (int32_t i = 0; i < list.Length(); ++i)
    if (keep(i)) Rec(nRec++) = list(i);
  Distribute();
  isSet = true;
}

void pSats::Parse(const char* line, int pos, bool V, const char* fun, const char* prt) {
  const char* place = "Function:   pSats::Parse(...)";
  const char* val = ArgValue(line, pos);
  size_t n = std::strlen(val);
  if (n > static_cast<size_t>(kMaxLen)) {
    WarnTooLong(place, val, kMaxLen);
    return;
  }
  // Each identifier takes three characters and a separator, except that the last has no separator;
  // adding 1 makes up for it. G01,G02,E10 has n = 11, and 12 / 4 gives 3 identifiers. An empty
  // value gives 1 and is refused, so count below is at least 1.
  if ((n + 1) % 4 != 0) {
    ProgramWarning(place,
                   "Format of input LIST OF SATELLITES not defined correctly  - form as "
                   ">G01,G02,J12,R03<!");
    return;
  }
  int32_t count = static_cast<int32_t>((n + 1) / 4);
  myList<rSat> list;
  list.Resize(count, 1);
  for (int32_t i = 0; i < count; ++i) {
    char id[4];
    // The separator at offset 4 * i + 3 is stepped over without being looked at.
    std::memcpy(id, val + 4 * i, 3);
    id[3] = '\0';
    // A lower-case letter names its upper-case system (-pg05 means G05).
    id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
    list(i) = id;
  }
  // Runs before the log line, so the log shows Rec with duplicates already removed.
  Take(list);
  // This print form is shared state outside the class, which other printers also set, so each
  // printing method here sets it again before writing.
  iomlns::PrintType = iomlns::RAW;
  if (V) ProgramCerrPrintItem("Velkarn", fun, prt, Rec, 0, 0);
}

void pSats::SetManually(const myList<rSat>& Sats) { Take(Sats); }

void pSats::Check(const myList<rSat>& Sats, myList<bool>& isSat, char sSys) const {
  const SysRow& row = SysRowOrDie(sSys, "Function:   pSats::Check(...)");
  int32_t n = this->*row.count;
  if (n == 0) return;
  const myList<rSat>& chosen = this->*row.list;
  isSat.Resize(n, 1, false);
  // The flags run parallel to the system's chosen list, which is the list PrintAvailable prints
  // with them.
  for (int32_t i = 0; i < n; ++i) isSat(i) = Sats.Find(chosen(i));
}

void pSats::Print(const char* desc, std::ostream& out) const {
  iomlns::PrintType = iomlns::RAW;
  EchoLine(out, desc, isSet, Rec);
}

void pSats::PrintAvailable(const char* defined, myList<bool>& iss, char sSys,
                           std::ostream& out) {
  iomlns::PrintType = iomlns::RAW;
  const SysRow& row = SysRowOrDie(sSys, "Function:   pSats::PrintAvailable(...)");
  PrintAvailableLines(out, row.listLabel, defined, row.satLabel, this->*row.list,
                      row.availLabel, iss);
}

void pSats::Reset() {
  isSet = false;
  Rec.Resize(0, 0);
  nRec = 0;
  for (const SysRow& row : kSystems) {
    (this->*row.list).Resize(0, 0);
    this->*row.count = 0;
  }
}

// Keeps Rec and the system list in step, each with its count, because Distribute and Check loop by
// the counts and not by the list lengths. A satellite that is not in Rec changes nothing. The set
// flag stays even when the last satellite is removed.
void pSats::ExcludeSatellite(const rSat& gS) {
  int32_t i = Rec.IndexFirst(gS);
  if (i < 0) return;
  Rec.Remove(i);
  --nRec;
  int k = SysIndex(gS.GetISys());
  if (k < 0) return;
  myList<rSat>& l = this->*kSystems[k].list;
  int32_t j = l.IndexFirst(gS);
  if (j < 0) return;
  l.Remove(j);
  --(this->*kSystems[k].count);
}
