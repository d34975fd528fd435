// rxEObsData: reading one epoch of a RINEX 3/4 observation file into the
// per-system, per-code lists, sizing those lists, and writing the epoch back
// as a RINEX 3 data record.
#include "rinex4/rxEObsData.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "functions/FixedField.h"
#include "functions/LineFile.h"
#include "functions/LineReader.h"
#include "gdata/TimeConverse.h"
#include "gdata/ymdhms.h"
#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {

// Line buffers hold 2048 characters: a line of up to 2047 characters, as
// every pass over the file reads it.
constexpr int kLineRead = 2048;

// Epoch line, columns counted from 1. Each number is read from its first
// column as the text-to-number conversions read it.
constexpr int kColYear = 3;     // I4, columns 3-6
constexpr int kColMonth = 8;    // I2, columns 8-9
constexpr int kColDay = 11;     // I2, columns 11-12
constexpr int kColHour = 14;    // I2, columns 14-15
constexpr int kColMinute = 17;  // I2, columns 17-18
constexpr int kColSecond = 20;  // F11.7 [s], columns 19-29 (19 blank below 100 s)
constexpr int kColFlag = 32;    // epoch flag, one character
constexpr int kColNSat = 33;    // I3, columns 33-35: satellite lines that follow
constexpr int kColClock = 42;   // F15.12 [s], columns 42-56: receiver clock offset

// Satellite line: the satellite in columns 1-3, then one field per type of
// the system's list: F14.3 value, loss-of-lock digit, signal-strength digit.
constexpr int kSatLen = 3;
constexpr int kFieldLen = 16;
const char kBlankField[] = "                ";

// Fields of one satellite line whose lists are resolved once per epoch; the
// type lists hold at most 127 codes (a line of 3 + 16 * 127 characters).
constexpr int kMaxResolved = 128;

const char kPlaceSet[] = "Function:   rxEObsData::Set(char*, ifstream&, bool)";

// One per-code list: its code number and the member that holds it.
struct CodeList {
  int code;
  myList<rObs> rxEObsData::*list;
};

#define RX_EOBS_ENTRY_(s, c) {static_cast<int>(rxObsType::c), &rxEObsData::s##c},
const CodeList kListsG[] = {RX_EOBS_LISTS_G(RX_EOBS_ENTRY_)};
const CodeList kListsR[] = {RX_EOBS_LISTS_R(RX_EOBS_ENTRY_)};
const CodeList kListsE[] = {RX_EOBS_LISTS_E(RX_EOBS_ENTRY_)};
const CodeList kListsC[] = {RX_EOBS_LISTS_C(RX_EOBS_ENTRY_)};
const CodeList kListsS[] = {RX_EOBS_LISTS_S(RX_EOBS_ENTRY_)};
const CodeList kListsJ[] = {RX_EOBS_LISTS_J(RX_EOBS_ENTRY_)};
const CodeList kListsI[] = {RX_EOBS_LISTS_I(RX_EOBS_ENTRY_)};
#undef RX_EOBS_ENTRY_

// The facts of each system, in the order G, R, E, C, S, J, I.
struct SysFacts {
  char letter;       // RINEX system letter (upper case)
  const char* name;  // name in the warnings
  const CodeList* lists;
  int nLists;
  int16_t rxEObsData::*nSat;       // satellite lines counted by the owner
  myList<rSat> rxEObsData::*sat;   // the system's satellites of the epoch
  int64_t rxDataSum::*nSum;        // the tallies' count of lines
  myList<rSat> rxDataSum::*lSum;   // the tallies' distinct satellites
};

#define RX_EOBS_SYS_(L, name, lists)                                          \
  {                                                                            \
    #L[0], name, lists, static_cast<int>(sizeof lists / sizeof lists[0]),      \
        &rxEObsData::nSat##L, &rxEObsData::Sat##L, &rxDataSum::nSat##L,        \
        &rxDataSum::lSat##L                                                    \
  }
constexpr int kNSys = 7;
const SysFacts kSys[kNSys] = {
    RX_EOBS_SYS_(G, "GPS", kListsG),     RX_EOBS_SYS_(R, "GLONASS", kListsR),
    RX_EOBS_SYS_(E, "GALILEO", kListsE), RX_EOBS_SYS_(C, "BDS", kListsC),
    RX_EOBS_SYS_(S, "SBAS", kListsS),    RX_EOBS_SYS_(J, "QZSS", kListsJ),
    RX_EOBS_SYS_(I, "NavIC/IRNSS", kListsI),
};
#undef RX_EOBS_SYS_

// The writer's order of the systems: G, R, S, E, C, J, I.
const int kPrintOrder[kNSys] = {0, 1, 4, 2, 3, 5, 6};

// Position of a system letter (upper case only) in kSys, or -1.
int SysIndex(char letter) {
  switch (letter) {
    case 'G': return 0;
    case 'R': return 1;
    case 'E': return 2;
    case 'C': return 3;
    case 'S': return 4;
    case 'J': return 5;
    case 'I': return 6;
    default: return -1;
  }
}

// The fixed mapping from (system, code) to list: for every system and every
// catalogue position, the position of the code in the system's lists, or -1.
struct Routes {
  int16_t pos[kNSys][rxObsType::NCodes];
  Routes() {
    for (auto& row : pos)
      for (int16_t& p : row) p = -1;
    for (int s = 0; s < kNSys; ++s)
      for (int k = 0; k < kSys[s].nLists; ++k) {
        int ci = rxObsType::CatalogueIndex(kSys[s].lists[k].code);
        if (ci >= 0) pos[s][ci] = static_cast<int16_t>(k);
      }
  }
};
const Routes& TheRoutes() {
  static const Routes r;
  return r;
}

const CodeList* FindCodeList(int sys, int code) {
  if (sys < 0) return nullptr;
  int ci = rxObsType::CatalogueIndex(code);
  if (ci < 0) return nullptr;
  int p = TheRoutes().pos[sys][ci];
  return p < 0 ? nullptr : &kSys[sys].lists[p];
}

// Satellites by letter and number for the tallies' lookups: the letters of
// the seven systems in either case, numbers below 100; -1 for any other.
constexpr int kNPrn = 100;
const char kSatLetters[] = "GRECSJIgrecsji";
constexpr int kNLetters = 14;
int SatKey(const rSat& sat) {
  const char* p = std::strchr(kSatLetters, sat.GetISys());
  if (!p || !*p || sat.GetSPrn() >= kNPrn) return -1;
  return static_cast<int>(p - kSatLetters) * kNPrn + sat.GetSPrn();
}

// A hint that the bytes at p are needed soon.
inline void Prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p, 1);
#else
  (void)p;
#endif
}

// The warning for a code that is not one of the system's codes; placeFmt has
// one %c for the system letter.
void WarnForeignCode(const char* placeFmt, int sys, int code) {
  char name[16];
  rxObsType::GetObsDescription(code, name);
  char place[96];
  char msg[96];
  std::snprintf(place, sizeof place, placeFmt, kSys[sys].letter);
  std::snprintf(msg, sizeof msg, "%s Observation type: %s UNDEFINED!", kSys[sys].name, name);
  ProgramWarning(place, msg);
}

// A number read from the epoch line as a 16-bit unsigned field; a value that
// does not fit becomes 65535, which no calendar field admits.
unsigned short U16(long v) {
  return v < 0 || v > 65535 ? 65535 : static_cast<unsigned short>(v);
}

// The epoch of the epoch line as text for messages (calendar date and time).
void EpochForMessage(const mjd& m, char* out, size_t size) {
  ymdhms t = mjd2ymdhms(m);
  std::snprintf(out, size, "%04u-%02u-%02u %02u:%02u:%010.7Lf", t.GetYear(), t.GetMonth(),
                t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
}

// Each number field of the epoch line holds blanks or one number: year,
// month, day, hour, minute (integers), second (real), the satellite count
// and, when it is applied, the receiver clock offset; the columns between
// the date and time fields are blank.
void CheckEpochFields(const char* line, bool isRecClk) {
  struct Field {
    int col, width;
    bool real;
  };
  static const Field kFields[] = {{kColYear, 4, false},   {kColMonth, 2, false},
                                  {kColDay, 2, false},    {kColHour, 2, false},
                                  {kColMinute, 2, false}, {kColSecond - 1, 11, true},
                                  {kColNSat, 3, false},   {kColClock, 15, true}};
  for (const Field& f : kFields) {
    if (f.col == kColClock && !isRecClk) continue;
    char text[16];
    ffield::Cut(line, f.col, f.width, text);
    double v = 0;
    long i = 0;
    ffield::Kind k = f.real ? ffield::Real(text, v) : ffield::Integer(text, i);
    if (k != ffield::Bad) continue;
    char msg[256];
    std::snprintf(msg, sizeof msg,
                  "Field >%s< of columns %d-%d in epoch line >%.35s< is not a number!", text,
                  f.col, f.col + f.width - 1, line);
    ProgramError(kPlaceSet, msg);
  }
  // The blanks after the year, month, day, hour and second: a character
  // there would continue the number before it.
  static const int kBlankCols[] = {7, 10, 13, 16, 30, 31};
  const size_t len = std::strlen(line);
  for (int c : kBlankCols) {
    if (static_cast<size_t>(c) > len || line[c - 1] == ' ') continue;
    char msg[256];
    std::snprintf(msg, sizeof msg, "Column %d of epoch line >%.35s< is not blank!", c, line);
    ProgramError(kPlaceSet, msg);
  }
}

// The warning for an observation field that is not blanks and one number
// (value columns 1-14) with a digit or blank in columns 15 and 16.
void WarnBadField(int sys, int code, const rSat& sat, const mjd& eph, const char* field) {
  char name[16], when[96], text[kFieldLen + 1];
  rxObsType::GetObsDescription(code, name);
  EpochForMessage(eph, when, sizeof when);
  int n = 0;
  for (; n < kFieldLen && field[n]; ++n) text[n] = field[n];
  text[n] = '\0';
  char place[96], msg[256];
  std::snprintf(place, sizeof place, "Function:   GetRObsData%c(rxObsType&,char*,long int",
                kSys[sys].letter);
  std::snprintf(msg, sizeof msg,
                "Epoch %s: field >%s< of %s for satellite %c%02u is not an observation: read "
                "as blank!",
                when, text, name, sat.GetISys(), static_cast<unsigned>(sat.GetSPrn()));
  ProgramWarning(place, msg);
}

}  // namespace

rxEObsData::rxEObsData()
    : bIsSet(false), iSatFirst(0), iEph(0), flag('\0'), nSat(0), nSatG(0), nSatR(0),
      nSatE(0), nSatC(0), nSatS(0), nSatJ(0), nSatI(0), rClkOffset(0.0), obsBlock(nullptr),
      satBlock(nullptr) {}

rxEObsData::rxEObsData(const rxEObsData& o) : rxEObsData() { AssignFrom(o); }

rxEObsData& rxEObsData::operator=(const rxEObsData& o) {
  if (this == &o) return *this;
  // The blocks of an earlier reading go first: every list of the copy owns
  // its elements.
  ReleaseBlocks();
  AssignFrom(o);
  return *this;
}

// The lists' destructors run after this body; they leave the borrowed
// elements alone.
rxEObsData::~rxEObsData() {
  delete[] obsBlock;
  delete[] satBlock;
}

void rxEObsData::AssignFrom(const rxEObsData& o) {
  bIsSet = o.bIsSet;
  eph = o.eph;
  iSatFirst = o.iSatFirst;
  iEph = o.iEph;
  flag = o.flag;
  nSat = o.nSat;
  nSatG = o.nSatG;
  nSatR = o.nSatR;
  nSatE = o.nSatE;
  nSatC = o.nSatC;
  nSatS = o.nSatS;
  nSatJ = o.nSatJ;
  nSatI = o.nSatI;
  rClkOffset = o.rClkOffset;
  Sat = o.Sat;
  for (const SysFacts& f : kSys) this->*f.sat = o.*f.sat;
#define RX_EOBS_ASSIGN_(s, code) s##code = o.s##code;
  RX_EOBS_LISTS(RX_EOBS_ASSIGN_)
#undef RX_EOBS_ASSIGN_
}

namespace {

// A list whose elements are borrowed (from a block of the record) forgets
// them; with all also a list with storage of its own is emptied.
template <class IT>
void Empty(myList<IT>& l, bool all) {
  if (all || l.Borrows()) l.Resize(0, 0);
}

}  // namespace

void rxEObsData::ReleaseBlocks(bool all) {
  if (obsBlock || all) {
    for (const SysFacts& f : kSys)
      for (int k = 0; k < f.nLists; ++k) Empty(this->*f.lists[k].list, all);
    delete[] obsBlock;
    obsBlock = nullptr;
  }
  if (satBlock || all) {
    Empty(Sat, all);
    for (const SysFacts& f : kSys) Empty(this->*f.sat, all);
    delete[] satBlock;
    satBlock = nullptr;
  }
}

myList<rObs>* rxEObsData::GetObsList(char sys, int code) {
  const CodeList* cl = FindCodeList(SysIndex(sys), code);
  return cl ? &(this->*cl->list) : nullptr;
}

const myList<rObs>* rxEObsData::GetObsList(char sys, int code) const {
  const CodeList* cl = FindCodeList(SysIndex(sys), code);
  return cl ? &(this->*cl->list) : nullptr;
}

bool rxEObsData::HasCode(char sys, int code) {
  return FindCodeList(SysIndex(sys), code) != nullptr;
}

myList<rObs> rxEObsData::*rxEObsData::ListMember(char sys, int code) {
  const CodeList* cl = FindCodeList(SysIndex(sys), code);
  return cl ? cl->list : nullptr;
}

int rxEObsData::GetNSat(char sys) const {
  int s = SysIndex(sys);
  return s < 0 ? 0 : this->*kSys[s].nSat;
}

// Sizing of one system's observation lists for the epoch: the list of every
// code of its type list that belongs to the system gets the system's count
// of lines (a code listed twice is sized once); the elements come from the
// epoch's block afterwards. A code of another system is warned of. dst
// holds the list of each of the first nDst type-list positions (nullptr for
// a foreign code); the satellite list is sized by the caller.
void rxEObsData::SetRObsData(int sys, rxObsType& oT, myList<rObs>* const* dst, int nDst,
                             myList<rObs>** sized, int& nSized, int maxSized) {
  const SysFacts& f = kSys[sys];
  int32_t n = this->*f.nSat;
  for (int32_t k = 0; k < oT.nType; ++k) {
    int code = oT.Type(k);
    myList<rObs>* l = nullptr;
    if (k < nDst) {
      l = dst[k];  // found by the caller
    } else if (const CodeList* cl = FindCodeList(sys, code)) {
      l = &(this->*cl->list);
    }
    if (!l) {
      WarnForeignCode("Function:   rxEObsData::SetRObsData%c(rxObsType&)", sys, code);
      continue;
    }
    // A list sized already (a code listed twice) has its length but no
    // elements yet.
    if (!l->v && l->Length() != 0) continue;
    // The list takes its length now and its elements from the epoch's block
    // (its own storage when the table of sized lists is full).
    if (nSized < maxSized) {
      l->r = n;
      l->c = 1;
      sized[nSized++] = l;
    } else {
      l->Resize(n);
    }
  }
}

// Field k of the observation text (obsL, from column 4 of the satellite
// line, obsLen characters) goes to element iO of the list of type k; a field
// beyond the end of the line reads as blank: value 0, indicators 0.
void rxEObsData::GetRObsData(int sys, rxObsType& oT, myList<rObs>* const* dst, int nDst,
                             const char* obsL, int obsLen, int32_t iO) {
  for (int32_t k = 0; k < oT.nType; ++k) {
    myList<rObs>* l = k < nDst ? dst[k] : GetObsList(kSys[sys].letter, oT.Type(k));
    if (!l) {
      WarnForeignCode("Function:   GetRObsData%c(rxObsType&,char*,long int", sys, oT.Type(k));
      continue;
    }
    int32_t off = k * kFieldLen;
    // The parse takes at most 16 characters and stops at the line's end. A
    // field of garbage would read as the digits before it: it is read as
    // blank (absent), with a warning naming it.
    const char* field = off < obsLen ? obsL + off : "";
    rObs& o = (*l)(iO);
    // A field cut short by the line's end reads as if blanks filled it.
    char padded[kFieldLen];
    const char* full = field;
    if (off + kFieldLen > obsLen) {
      std::memcpy(padded, kBlankField, kFieldLen);
      if (off < obsLen) std::memcpy(padded, field, static_cast<size_t>(obsLen - off));
      full = padded;
    }
    if (!o.ParseFull(full)) {
      (*l)(iO) = 0.0L;
      WarnBadField(sys, oT.Type(k), (this->*kSys[sys].sat)(iO), eph, field);
    }
  }
}

void rxEObsData::Set(char* line, std::istream& rxI, bool isRecClk, rxDataSum& rDSum,
                     rxObsType& oTG, rxObsType& oTR, rxObsType& oTE, rxObsType& oTC,
                     rxObsType& oTS, rxObsType& oTJ, rxObsType& oTI) {
  rxObsType* oT[kNSys] = {&oTG, &oTR, &oTE, &oTC, &oTS, &oTJ, &oTI};
  // A stream does not count its lines: a read that fails here is said
  // without its line.
  NextLine next = [](void* src, char*& text, char* buf, int size) {
    text = buf;
    LineRead r = ReadLine(*static_cast<std::istream*>(src), buf, size);
    if (r == LineRead::Error) rxReadFailure(kPlaceSet, nullptr);
    return r;
  };
  SetFrom(line, next, &rxI, isRecClk, rDSum, oT);
}

void rxEObsData::Set(char* line, LineFile& rxI, bool isRecClk, rxDataSum& rDSum,
                     rxObsType& oTG, rxObsType& oTR, rxObsType& oTE, rxObsType& oTC,
                     rxObsType& oTS, rxObsType& oTJ, rxObsType& oTI) {
  rxObsType* oT[kNSys] = {&oTG, &oTR, &oTE, &oTC, &oTS, &oTJ, &oTI};
  // A read that fails names the line read last, which the line file counts.
  NextLine next = [](void* src, char*& text, char*, int size) {
    LineFile* f = static_cast<LineFile*>(src);
    LineRead r = f->NextInPlace(text, size);
    if (r == LineRead::Error) {
      const long n = f->Lines();
      rxReadFailure(kPlaceSet, &n);
    }
    return r;
  };
  SetFrom(line, next, &rxI, isRecClk, rDSum, oT);
}

// The list of each type-list position of each system (nullptr for a code of
// another system), found once per epoch for the sizing and the fields.
struct rxEObsData::Resolved {
  myList<rObs>* list[kNSys][kMaxResolved];
};

namespace {

// What the tallies' lists hold, by letter and number, made once per epoch:
// each satellite line looks its satellite up here instead of scanning the
// lists. Satellites the tables cannot hold (numbers of 100 on) are looked
// for in the lists.
class SatLookup {
 public:
  SatLookup(const rxDataSum& rDSum, bool needed) : inAll(), inSys() {
    if (!needed) return;
    for (int32_t k = 0; k < rDSum.lSat.Length(); ++k) {
      int key = SatKey(rDSum.lSat.v[k]);
      if (key >= 0) inAll[key] = true;
    }
    for (int s = 0; s < kNSys; ++s) {
      const myList<rSat>& l = rDSum.*kSys[s].lSum;
      for (int32_t k = 0; k < l.Length(); ++k)
        if (l.v[k].GetISys() == kSys[s].letter && l.v[k].GetSPrn() < kNPrn)
          inSys[s * kNPrn + l.v[k].GetSPrn()] = true;
    }
  }
  // Adds the satellite to the list of all satellites when it is not there.
  void AddToAll(const rSat& sat, rxDataSum& rDSum) {
    const int key = SatKey(sat);
    if (key >= 0 ? inAll[key] : rDSum.lSat.Find(sat)) return;
    rDSum.lSat.PushBack(sat);
    if (key >= 0) inAll[key] = true;
  }
  // The same for the list of system s, whose letter the satellite has.
  void AddToSys(int s, const rSat& sat, rxDataSum& rDSum) {
    const int prn = sat.GetSPrn();
    myList<rSat>& l = rDSum.*kSys[s].lSum;
    if (prn < kNPrn ? inSys[s * kNPrn + prn] : l.Find(sat)) return;
    l.PushBack(sat);
    if (prn < kNPrn) inSys[s * kNPrn + prn] = true;
  }

 private:
  bool inAll[kNLetters * kNPrn];
  bool inSys[kNSys * kNPrn];
};

}  // namespace

void rxEObsData::SetFrom(char* line, NextLine next, void* src, bool isRecClk,
                         rxDataSum& rDSum, rxObsType* const* oT) {
  ReadEpochLine(line, isRecClk);
  rDSum.nSat += nSat;
  // A record read before empties every list and gives back the blocks of
  // that reading: the lists hold this epoch alone, whatever was done to
  // them since.
  if (bIsSet) ReleaseBlocks(true);
  Resolved dst;
  ResolveLists(oT, dst);
  SizeLists(oT, dst);
  ReadSatLines(line, next, src, rDSum, oT, dst);
  bIsSet = true;
}

void rxEObsData::ReadEpochLine(char* line, bool isRecClk) {
  char msg[256];
  char when[96];

  rxChopEol(line);
  size_t len = std::strlen(line);

  // Garbage in a number field of the epoch line would read as the digits
  // before it: it ends the run naming the field and the line.
  CheckEpochFields(line, isRecClk);

  // Time: a calendar field out of range ends the run naming the epoch line
  // (the date is all that tells the line among the file's many).
  const unsigned short y = U16(rxLongAt(line, kColYear)), mo = U16(rxLongAt(line, kColMonth)),
                       d = U16(rxLongAt(line, kColDay)), h = U16(rxLongAt(line, kColHour)),
                       mi = U16(rxLongAt(line, kColMinute));
  const long double sec = static_cast<long double>(rxRealAt(line, kColSecond));
  if (const char* bad = ymdhms::InvalidField(y, mo, d, h, mi, sec)) {
    std::snprintf(msg, sizeof msg, "Input %s not valid in epoch line >%.35s<!", bad, line);
    ProgramError(kPlaceSet, msg);
  }
  ymdhms t;
  t.Set(y, mo, d, h, mi, sec);
  eph = ymdhms2mjd(t);

  flag = len >= static_cast<size_t>(kColFlag) ? line[kColFlag - 1] : ' ';

  long n = rxLongAt(line, kColNSat);
  if (n < 0 || n > INT16_MAX) {
    EpochForMessage(eph, when, sizeof when);
    std::snprintf(msg, sizeof msg, "Epoch %s: number of satellites >%ld< not valid!", when, n);
    ProgramError(kPlaceSet, msg);
  }
  // The owner's counts per system are lines of this epoch: never more than
  // the epoch line announces.
  long counted = 0;
  bool negative = false;
  for (const SysFacts& f : kSys) {
    negative = negative || this->*f.nSat < 0;
    counted += this->*f.nSat;
  }
  if (negative || counted > n) {
    EpochForMessage(eph, when, sizeof when);
    std::snprintf(msg, sizeof msg,
                  "Epoch %s: satellite lines counted per system exceed the number of "
                  "satellites >%ld<!",
                  when, n);
    ProgramError(kPlaceSet, msg);
  }
  nSat = static_cast<int16_t>(n);

  if (isRecClk) rClkOffset = rxRealAt(line, kColClock);
}

void rxEObsData::ResolveLists(rxObsType* const* oT, Resolved& dst) {
  // The heads of the lists about to be sized lie spread over the record,
  // which has not been touched since it was made: ask for all of them at
  // once rather than wait for each in turn.
  for (int s = 0; s < kNSys; ++s)
    if (oT[s]->IsSet())
      for (int32_t k = 0; k < oT[s]->nType && k < kMaxResolved; ++k) {
        const CodeList* cl = FindCodeList(s, oT[s]->Type(k));
        dst.list[s][k] = cl ? &(this->*cl->list) : nullptr;
        if (cl) Prefetch(dst.list[s][k]);
      }
}

void rxEObsData::SizeLists(rxObsType* const* oT, const Resolved& dst) {
  // Satellite lists: all of the epoch, then those of the systems with a type
  // list, in one block. A list of the right size already keeps its storage.
  myList<rSat>* satLists[kNSys + 1];
  int32_t satCounts[kNSys + 1];
  int nSatLists = 0;
  int32_t nSatElems = 0;
  auto sizeSats = [&](myList<rSat>& l, int32_t count) {
    if (l.r == count && l.c == 1) return;
    l.Resize(0, 0);
    satLists[nSatLists] = &l;
    satCounts[nSatLists++] = count;
    nSatElems += count;
  };
  sizeSats(Sat, nSat);
  for (int s = 0; s < kNSys; ++s)
    if (oT[s]->IsSet()) sizeSats(this->*kSys[s].sat, this->*kSys[s].nSat);
  if (nSatElems > 0) satBlock = new rSat[static_cast<size_t>(nSatElems)]();
  for (int32_t i = 0, at = 0; i < nSatLists; at += satCounts[i], ++i)
    satLists[i]->Borrow(satBlock + at, satCounts[i], 1);

  // Observation lists of every system with a type list: sized first, then
  // given their elements out of one block.
  myList<rObs>* sized[kNSys * kMaxResolved];
  int nSized = 0;
  for (int s = 0; s < kNSys; ++s)
    if (oT[s]->IsSet())
      SetRObsData(s, *oT[s], dst.list[s], kMaxResolved, sized, nSized, kNSys * kMaxResolved);
  // At most 896 lists of at most 32767 elements: the sum fits.
  int32_t nObsElems = 0;
  for (int i = 0; i < nSized; ++i) nObsElems += sized[i]->r;
  if (nObsElems > 0) obsBlock = new rObs[static_cast<size_t>(nObsElems)]();
  for (int i = 0, at = 0; i < nSized; ++i) {
    const int32_t count = sized[i]->r;
    sized[i]->Borrow(obsBlock + at, count, 1);
    at += count;
  }
}

void rxEObsData::ReadSatLines(char* line, NextLine next, void* src, rxDataSum& rDSum,
                              rxObsType* const* oT, const Resolved& dst) {
  char msg[256];
  char when[96];
  int32_t idx[kNSys] = {0, 0, 0, 0, 0, 0, 0};
  SatLookup lookup(rDSum, nSat > 0);
  const char* text = line;  // the satellite line read last
  for (int32_t i = 0; i < nSat; ++i) {
    char* read = nullptr;
    if (next(src, read, line, kLineRead) != LineRead::Ok)
      ProgramError(kPlaceSet, "Unexpected end of RINEX file - within data section!");
    text = read;
    int lineLen = static_cast<int>(std::strlen(text));

    // Columns 1-3; columns beyond a shorter line read as blanks.
    char id[kSatLen + 1];
    for (int j = 0; j < kSatLen; ++j) id[j] = j < lineLen ? text[j] : ' ';
    id[kSatLen] = '\0';
    rSat& sat = Sat(i);
    sat = id;
    lookup.AddToAll(sat, rDSum);

    // A lower-case letter belongs to no system: its fields are not read.
    int s = SysIndex(sat.GetISys());
    if (s < 0) continue;
    const SysFacts& f = kSys[s];
    // The owner counted the line under its first character: a satellite
    // written with a blank or a digit code instead of its letter, or one of a
    // system without a type list, has no element to go to.
    if (!oT[s]->IsSet() || id[0] != f.letter || idx[s] >= this->*f.nSat) {
      EpochForMessage(eph, when, sizeof when);
      if (id[0] != f.letter)
        std::snprintf(msg, sizeof msg,
                      "Epoch %s: satellite field >%s< does not begin with its system letter "
                      ">%c<!",
                      when, id, f.letter);
      else
        std::snprintf(msg, sizeof msg,
                      "Epoch %s: satellite >%s< of a system without SYS / # / OBS TYPES "
                      "record!",
                      when, id);
      ProgramError(kPlaceSet, msg);
    }
    (this->*f.sat)(idx[s]) = sat;
    rDSum.*f.nSum += 1;
    lookup.AddToSys(s, sat, rDSum);  // the letter is the system's own here
    int obsLen = lineLen > kSatLen ? lineLen - kSatLen : 0;
    GetRObsData(s, *oT[s], dst.list[s], kMaxResolved,
                text + (lineLen > kSatLen ? kSatLen : lineLen), obsLen, idx[s]);
    ++idx[s];
  }

  // The buffer holds the last satellite line, wherever it was read.
  if (text != line) std::strcpy(line, text);

  // Every counted line of a system has been read: no element is left unset.
  for (int s = 0; s < kNSys; ++s)
    if (idx[s] != this->*kSys[s].nSat) {
      EpochForMessage(eph, when, sizeof when);
      std::snprintf(msg, sizeof msg,
                    "Epoch %s: %ld satellite lines of system >%c< read, %ld counted!", when,
                    static_cast<long>(idx[s]), kSys[s].letter,
                    static_cast<long>(this->*kSys[s].nSat));
      ProgramError(kPlaceSet, msg);
    }
}

// Fields of satellite iO of the system, one per position of the type list;
// a code of another system writes a blank field so that later fields keep
// their columns.
namespace {

const char kPlacePrint[] = "Function:   rxEObsData::Print(ostream&,bool,rxObsType&...)";

// Ends the writing when a value printed fixed with ndec decimals would take
// more than width columns (or is not finite): the field would push every
// later one out of its column. what names the value in the message.
void RequireFit(long double v, int width, int ndec, const mjd& eph, const char* what) {
  char text[64];
  if (ffield::Fits(v, width, ndec, text, sizeof text)) return;
  char when[96], msg[320];
  EpochForMessage(eph, when, sizeof when);
  std::snprintf(msg, sizeof msg,
                "Epoch %s: %s >%.40s< does not fit its %d columns of the RINEX epoch record!",
                when, what, text, width);
  ProgramError(kPlacePrint, msg);
}

}  // namespace

void rxEObsData::PrintRObsData(int sys, std::ostream& oso, rxObsType& oT, int32_t iO) {
  for (int32_t k = 0; k < oT.nType; ++k) {
    int code = oT.Type(k);
    myList<rObs>* l = GetObsList(kSys[sys].letter, code);
    if (!l) {
      WarnForeignCode("Function:   PrintRObsData%c(ofstream&,rxObsType&,long int", sys, code);
      oso << kBlankField;
      continue;
    }
    const rObs& o = (*l)(iO);
    // A value the field shows (beyond 0.00001) in F14.3.
    if (std::fabs(o.obs) > 0.00001L) {
      char name[16], sat[8], what[64];
      rxObsType::GetObsDescription(code, name);
      const rSat& rs = (this->*kSys[sys].sat)(iO);
      std::snprintf(sat, sizeof sat, "%c%02u", rs.GetISys(), static_cast<unsigned>(rs.GetSPrn()));
      std::snprintf(what, sizeof what, "observation %s of satellite %s", name, sat);
      RequireFit(o.obs, 14, 3, eph, what);
    }
    oso << o;
  }
}

// Epoch line: ">", the epoch (RINEXDATA3 layout, columns 2-29), two blanks,
// the flag (column 32), the satellite count (I3, columns 33-35) and, when
// clock offsets are applied, six blanks and the offset (F15.12, 42-56).
void rxEObsData::Print(std::ostream& oso, bool isRecClk, rxObsType& oTG, rxObsType& oTR,
                       rxObsType& oTE, rxObsType& oTC, rxObsType& oTS, rxObsType& oTJ,
                       rxObsType& oTI) {
  if (!bIsSet) return;
  rxObsType* oT[kNSys] = {&oTG, &oTR, &oTE, &oTC, &oTS, &oTJ, &oTI};
  ymdhmsns::PrintType = ymdhmsns::RINEXDATA3;
  // Every field is right-aligned in blanks, whatever an earlier writer left
  // on the stream.
  oso << std::right << std::setfill(' ');
  RequireFit(nSat, 3, 0, eph, "number of satellites");
  if (isRecClk) RequireFit(rClkOffset, 15, 12, eph, "receiver clock offset");
  oso << ">" << mjd2ymdhms(eph) << "  " << flag << std::setw(3) << nSat;
  if (isRecClk)
    oso << "      " << std::fixed << std::setprecision(12) << std::setw(15) << rClkOffset;
  oso << "\n";
  for (int s : kPrintOrder) {
    myList<rSat>& sats = this->*kSys[s].sat;
    for (int32_t k = 0; k < sats.Length(); ++k) {
      oso << sats(k);
      PrintRObsData(s, oso, *oT[s], k);
      oso << "\n";
    }
  }
}
