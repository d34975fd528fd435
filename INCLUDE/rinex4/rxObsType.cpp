// rxObsType: observation-code catalogue and one system's observation types.
#include "rinex4/rxObsType.h"

#include <cstdio>
#include <cstring>
#include <iomanip>

#include "functions/LineReader.h"
#include "gdata/GNSSc.h"
#include "gdata/rSat.h"
#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {

// Attribute letters of each band in index order (band 0 unused). The lists
// are alphabetical except in band 2, where R stands before Q.
const char* const kAttr[10] = {"",    "ABCDELMNPRSWXYZ", "CDILMNPRQSWXY",
                               "IQX", "ABX",             "ABCDIPQXZ",
                               "ABCDEILPQSXZ",           "DIPQXZ",
                               "DIPQX",                  "ABCX"};
const char kKinds[] = "CLDS";  // kind letters by kind index

struct CodeEntry {
  int num;
  const char* name;
};

#define RX_OBS_ENTRY_(name, num) {num, #name},
const CodeEntry kCodes[rxObsType::NCodes] = {RX_OBS_CODES(RX_OBS_ENTRY_)};
#undef RX_OBS_ENTRY_

#define RX_OBS_MEMBER_(name, num) &rxObsType::is##name,
bool rxObsType::* const kFlags[rxObsType::NCodes] = {RX_OBS_CODES(RX_OBS_MEMBER_)};
#undef RX_OBS_MEMBER_

// Catalogue position of the first code of each band (4 kinds per band).
struct BandOffsets {
  int off[10];
  BandOffsets() {
    off[0] = off[1] = 0;
    for (int b = 1; b < 9; ++b)
      off[b + 1] = off[b] + 4 * static_cast<int>(std::strlen(kAttr[b]));
  }
};
const BandOffsets kOff;

const char* const kPlaceRecord = "Function:   rxObsType::Set(char*,ifstream&)";

}  // namespace

rxObsType::rxObsType()
    : bIsSet(false), sysIdent(0), nRecLine(13), RecLen(4), nType(0), PrintType(RINEX) {
  sysDescr[0] = '\0';
  std::strcpy(rxLine, "SYS / # / OBS TYPES");
  for (int k = 0; k < NCodes; ++k) this->*kFlags[k] = false;
}

// ---------------------------------------------------------------- catalogue

int rxObsType::CatalogueIndex(int obsI) {
  if (obsI < 1000 || obsI > 9999) return -1;
  int band = obsI / 1000, kind = (obsI % 1000) / 100, attr = obsI % 100;
  int n = static_cast<int>(std::strlen(kAttr[band]));
  if (kind > 3 || attr >= n) return -1;
  return kOff.off[band] + kind * n + attr;
}

int rxObsType::FindObsType(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[1] == '\0' || name[2] == '\0' ||
      name[3] != '\0')
    return -1;
  const char* k = std::strchr(kKinds, name[0]);
  if (k == nullptr || name[1] < '1' || name[1] > '9') return -1;
  int band = name[1] - '0';
  const char* a = std::strchr(kAttr[band], name[2]);
  if (a == nullptr) return -1;
  return band * 1000 + static_cast<int>(k - kKinds) * 100 + static_cast<int>(a - kAttr[band]);
}

char* rxObsType::GetObsDescription(int obsI, char* obsC) {
  int ix = CatalogueIndex(obsI);
  if (ix < 0) {
    std::strcpy(obsC, "UNK");
    char msg[64];
    std::snprintf(msg, sizeof msg, "Observation type: <%d> UNDEFINED!", obsI);
    ProgramWarning("rxObsType::GetObsDescription(int, char*)", msg);
    return obsC;
  }
  std::memcpy(obsC, kCodes[ix].name, 4);
  return obsC;
}

int rxObsType::GetObsType(char /*s*/, const char* ObsLine) {
  int code = FindObsType(ObsLine);
  if (code < 0) {
    char msg[2200];
    std::snprintf(msg, sizeof msg, "Observation type: <%s> UNDEFINED!", ObsLine ? ObsLine : "");
    ProgramWarning("Function:   GetObsType(char, char*)", msg);
  }
  return code;
}

bool* rxObsType::Flag(int obsI) {
  int ix = CatalogueIndex(obsI);
  return ix < 0 ? nullptr : &(this->*kFlags[ix]);
}

// ------------------------------------------------------- carriers by system

namespace {

// The codes of each satellite system: per band, the band identifier of the
// carrier and the attribute letters (each for all four kinds C, L, D, S).
struct SysBand {
  char sys;
  int band;
  int id;
  const char* attrs;
};
const SysBand kSysBands[] = {
    {'G', 1, GNSSc::G1, "CLMNPRSWXY"}, {'G', 2, GNSSc::G2, "CDLMNPRSWXY"},
    {'G', 5, GNSSc::G5, "IQX"},
    {'R', 1, GNSSc::R1, "CP"},         {'R', 2, GNSSc::R2, "CP"},
    {'R', 3, GNSSc::R3, "IQX"},        {'R', 4, GNSSc::R4, "ABX"},
    {'R', 6, GNSSc::R6, "ABX"},
    {'E', 1, GNSSc::E1, "ABCXZ"},      {'E', 5, GNSSc::E5, "IQX"},
    {'E', 6, GNSSc::E6, "ABCXZ"},      {'E', 7, GNSSc::E7, "IQX"},
    {'E', 8, GNSSc::E8, "IQX"},
    {'C', 1, GNSSc::C1, "DLPSXZ"},     {'C', 2, GNSSc::C2, "IQX"},
    {'C', 5, GNSSc::C5, "DPX"},        {'C', 6, GNSSc::C6, "DIPQXZ"},
    {'C', 7, GNSSc::C7, "DIPQXZ"},     {'C', 8, GNSSc::C8, "DPX"},
    {'S', 1, GNSSc::S1, "C"},          {'S', 5, GNSSc::S5, "IQX"},
    {'J', 1, GNSSc::J1, "BCELSXZ"},    {'J', 2, GNSSc::J2, "LSX"},
    {'J', 5, GNSSc::J5, "DIPQXZ"},     {'J', 6, GNSSc::J6, "ELSXZ"},
    {'I', 1, GNSSc::I1, "DPX"},        {'I', 5, GNSSc::I5, "ABCX"},
    {'I', 9, GNSSc::I9, "ABCX"},
};
const char kSystems[] = "GRECSJI";
const int kNoCode = -1;     // the code is not one of the system's codes
const int kNoCarrier = -2;  // one of the system's codes, but without a carrier

// Band identifier (or kNoCode / kNoCarrier) of every catalogue code for
// every system, filled once from kSysBands.
struct CarrierTable {
  signed char id[7][rxObsType::NCodes];
  CarrierTable() {
    for (auto& row : id)
      for (signed char& v : row) v = kNoCode;
    for (const SysBand& sb : kSysBands) {
      int s = static_cast<int>(std::strchr(kSystems, sb.sys) - kSystems);
      for (const char* a = sb.attrs; *a; ++a)
        for (int kind = 0; kind < 4; ++kind) {
          char name[4] = {kKinds[kind], static_cast<char>('0' + sb.band), *a, '\0'};
          id[s][rxObsType::CatalogueIndex(rxObsType::FindObsType(name))] =
              static_cast<signed char>(sb.id);
        }
    }
    // GPS C1N and C2N are read and kept, but have no carrier.
    id[0][rxObsType::CatalogueIndex(rxObsType::C1N)] = kNoCarrier;
    id[0][rxObsType::CatalogueIndex(rxObsType::C2N)] = kNoCarrier;
  }
};

const CarrierTable& Carriers() {
  static const CarrierTable t;
  return t;
}

// Row of the satellite's system (upper-case letters only), or -1.
int SystemRow(const rSat& rs) {
  if (rs.isGPSSat()) return 0;
  if (rs.isGLNSat()) return 1;
  if (rs.isGALSat()) return 2;
  if (rs.isBDSSat()) return 3;
  if (rs.isSBSSat()) return 4;
  if (rs.isQZSSat()) return 5;
  if (rs.isIRNSat()) return 6;
  return -1;
}

// Band identifier of the carrier of code oT for satellite rs, or -1.
int CarrierId(int oT, const rSat& rs) {
  int row = SystemRow(rs), ix = rxObsType::CatalogueIndex(oT);
  if (row < 0 || ix < 0) return -1;
  int id = Carriers().id[row][ix];
  return id >= 0 ? id : -1;
}

}  // namespace

bool rxObsType::IsSystemCode(char sys, int obsI) {
  const char* p = sys ? std::strchr(kSystems, sys) : nullptr;
  int ix = CatalogueIndex(obsI);
  if (p == nullptr || ix < 0) return false;
  return Carriers().id[p - kSystems][ix] != kNoCode;
}

long double rxObsType::GetWaveLength(int oT, rSat& rs) {
  int id = CarrierId(oT, rs);
  return id < 0 ? 0.0L : gConst.GetWaveLength(id, rs);
}

long double rxObsType::GetFrequency(int oT, rSat& rs) {
  int id = CarrierId(oT, rs);
  return id < 0 ? 0.0L : gConst.GetFrequency(id, rs);
}

// ------------------------------------------------------------ system binding

void rxObsType::SetSystem(char s) {
  static const char* const kDescr[] = {"[G]GPS", "[R]GLONASS", "[E]GALILEO", "[C]BDS",
                                       "[S]SBAS", "[J]QZSS", "[I]IRNSS"};
  static const char kLetters[] = "GRECSJI";
  const char* p = s ? std::strchr(kLetters, s) : nullptr;
  if (p == nullptr) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "Satellite system identificator >%c< UNDEFINED!", s);
    ProgramError("Function:   rxObsType::Set(char)", msg, false);
  }
  sysIdent = s;
  std::strcpy(sysDescr, kDescr[p - kLetters]);
}

// ------------------------------------------------------------ record reader

void rxObsType::Set(char* line, std::istream& in, long* lineNo) {
  char msg[256];
  rxChopEol(line);
  if (line[0] != sysIdent) {
    std::snprintf(msg, sizeof msg, "Input STRING not a %s OBSERVATION TYPE LINE!", sysDescr);
    ProgramError(kPlaceRecord, msg, false);
  }
  if (std::strstr(line, rxLine) == nullptr) {
    std::snprintf(msg, sizeof msg, "Input STRING not a >%s< for %s system!", rxLine, sysDescr);
    ProgramError(kPlaceRecord, msg, false);
  }
  char codes[512];
  const long firstLine = lineNo ? *lineNo : 0;
  DecodeObsTypes(line, in, codes, lineNo);
  // codes holds the nType fields of 3 characters, each followed by a blank
  // except the last.
  char name[4];
  for (int32_t i = 0; i < nType; ++i) {
    std::memcpy(name, codes + 4 * i, 3);
    name[3] = '\0';
    int code = FindObsType(name);
    // A code listed twice would take one column of the satellite lines for
    // both places: the values of the other column would be lost.
    for (int32_t k = 0; code >= 0 && k < i; ++k)
      if (Type(k) == code) {
        char where[64];
        rxLineText(firstLine > 0 ? firstLine + i / nRecLine : 0, where, sizeof where);
        std::snprintf(msg, sizeof msg,
                      "Observation type >%s< listed twice in SYS / # / OBS TYPES record of %s "
                      "system%s!",
                      name, sysDescr, where);
        ProgramError(kPlaceRecord, msg, false);
      }
    if (code >= 0) {
      Type(i) = code;
      *Flag(code) = true;
    } else {
      // The position keeps its place in the satellite lines: -1 lies outside
      // every band range and is no code of any system.
      Type(i) = -1;
      std::snprintf(msg, sizeof msg, "Observation type: <%s> UNDEFINED!", name);
      ProgramWarning(kPlaceRecord, msg);
    }
  }
  bIsSet = true;
}

void rxObsType::DecodeObsTypes(char* line, std::istream& in, char* codes, long* lineNo) {
  char msg[256];
  // Count: the number that begins in column 4 (RINEX I3 in columns 4-6).
  long count = rxLongAt(line, 4);
  if (count < 0 || count > MaxTypes) {
    std::snprintf(msg, sizeof msg,
                  "Number of observation types >%ld< not in [0,%d] for %s system!", count,
                  MaxTypes, sysDescr);
    ProgramError(kPlaceRecord, msg, false);
  }
  nType = static_cast<int32_t>(count);
  Type.Resize(nType);
  int nLines = nType / nRecLine + (nType % nRecLine ? 1 : 0);
  int taken = 0;
  codes[0] = '\0';
  char* w = codes;
  char where[64];
  for (int l = 0; l < nLines || l == 0; ++l) {
    // Code field j: columns 8+4j to 10+4j (a blank before each in column 7+4j).
    int j = 0;
    for (; j < nRecLine && taken < nType; ++j, ++taken) {
      if (taken) *w++ = ' ';
      rxCols(line, 8 + RecLen * j, 3, w);
      w += 3;
    }
    *w = '\0';
    if (l + 1 >= nLines) {
      // The record's last line (its only one for a count of 0): codes after
      // the announced ones would be dropped unseen.
      char rest[64];
      const int from = 7 + RecLen * j;
      rxTextCols(line, from, 58 - from + 1, rest);
      if (rest[0] != '\0') {
        rxLineText(lineNo ? *lineNo : 0, where, sizeof where);
        std::snprintf(msg, sizeof msg,
                      "Observation types beyond the %d announced in SYS / # / OBS TYPES record "
                      "of %s system%s: >%s<!",
                      nType, sysDescr, where, rest);
        ProgramError(kPlaceRecord, msg, false);
      }
      break;
    }
    LineRead r = ReadLine(in, line, 2048);
    if (r == LineRead::Error) rxReadFailure(kPlaceRecord, lineNo);
    if (r != LineRead::Ok)
      line[0] = '\0';
    else if (lineNo)
      ++*lineNo;
    rxChopEol(line);
    // The header ends inside the record: the announced count is wrong, and
    // reading on would take the data section for header lines.
    if (rxLabelPartHas(line, "END OF HEADER")) {
      std::snprintf(msg, sizeof msg,
                    "END OF HEADER within the record: %d observation types announced, "
                    "%d read for %s system!",
                    nType, taken, sysDescr);
      ProgramError(kPlaceRecord, msg, false);
    }
    // A continuation line begins with a blank and carries no other label:
    // another system's record or another record would be read as this
    // record's codes.
    if (r == LineRead::Ok && (line[0] != ' ' || rxOtherLabel(line, rxLine))) {
      char forSys[48];
      std::snprintf(forSys, sizeof forSys, " for %s system", sysDescr);
      rxNoContinuationLine(rxLine, lineNo ? *lineNo : 0, nType, taken, "observation types",
                           forSys, kPlaceRecord);
    }
  }
}

// ----------------------------------------------------------------- user list

void rxObsType::Set(const char* code) {
  int num = FindObsType(code);
  if (num >= 0) {
    Type.PushBack(num);
    *Flag(num) = true;
  } else {
    char msg[2200];
    std::snprintf(msg, sizeof msg, "Observation type: <%s> UNDEFINED!", code ? code : "");
    ProgramWarning(kPlaceRecord, msg);
  }
  if (Type.Length() > 0) bIsSet = true;
  nType = Type.Length();
}

// ------------------------------------------------------------------ printing

std::ostream& operator<<(std::ostream& out, rxObsType& ot) {
  if (!ot.bIsSet) return out;
  char name[16];
  switch (ot.PrintType) {
    case rxObsType::RAW:
      out << std::right << std::setw(3) << ot.nType << " >";
      for (int32_t i = 0; i < ot.nType; ++i)
        out << std::setw(4) << rxObsType::GetObsDescription(ot.Type(i), name);
      break;
    case rxObsType::SUM: {
      out << "  Observation types: " << ot.sysDescr << "  " << ot.nType << "\n";
      for (int b = 1; b <= 9; ++b) {
        int n = static_cast<int>(std::strlen(kAttr[b]));
        bool any = false;
        for (int k = 0; k < 4 * n && !any; ++k) any = ot.*kFlags[kOff.off[b] + k];
        if (!any) continue;
        out << "   L" << b << ": ";
        bool printed = false;
        for (int kind = 0; kind < 4; ++kind) {
          if (kind && printed) out << "  / ";
          for (int a = 0; a < 20; ++a) {
            int num = b * 1000 + kind * 100 + a;
            for (int32_t i = 0; i < ot.nType; ++i) {
              if (ot.Type(i) != num) continue;
              out << std::right << std::setw(4) << rxObsType::GetObsDescription(num, name);
              printed = true;
            }
          }
        }
        out << "\n";
      }
      out << "\n";
      break;
    }
    case rxObsType::RINEX: {
      int32_t i = 0;
      int nLines = ot.nType / ot.nRecLine + (ot.nType % ot.nRecLine ? 1 : 0);
      if (nLines == 0) nLines = 1;
      for (int l = 0; l < nLines; ++l) {
        if (l == 0)
          out << ot.sysIdent << "  " << std::right << std::setw(3) << ot.nType;
        else
          out << "      ";
        int j = 0;
        for (; j < ot.nRecLine && i < ot.nType; ++j, ++i)
          out << std::right << std::setw(4) << rxObsType::GetObsDescription(ot.Type(i), name);
        for (; j < ot.nRecLine; ++j) out << "    ";
        out << "  " << ot.rxLine << "\n";
      }
      break;
    }
    default:
      break;
  }
  return out;
}
