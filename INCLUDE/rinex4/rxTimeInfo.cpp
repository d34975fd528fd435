// rxTimeInfo: first and last epoch, interval, leap seconds and time-system
// corrections of a RINEX header.
#include "rinex4/rxTimeInfo.h"

#include <cstdio>
#include <cstring>
#include <iomanip>

#include "functions/cstringf.h"
#include "gdata/TimeConverse.h"
#include "gdata/ymdhms.h"
#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {

const char* const kPlace = "Function:   rxTimeInfo::Set(char*)";

// Columns (1-based) of TIME OF FIRST/LAST OBS: year, month, day, hour, minute
// (I6 / 4I6 from column 1), second (F13.7 from column 31), system A3 in 49-51.
const int kColYear = 1, kColMonth = 7, kColDay = 13, kColHour = 19, kColMinute = 25;
const int kColSecond = 31, kColSys = 49;
// LEAP SECONDS: current I6 in 1-6, future or past I6 in 7-12.
const int kColLeap = 1, kColLeapFp = 7, kWidthLeap = 6;
// TIME SYSTEM CORR: a0 D17.10 in 6-22, a1 D16.9 in 23-38, time I7 in 39-45,
// week I5 in 46-50.
const int kColA0 = 6, kWidthA0 = 17, kColA1 = 23, kWidthA1 = 16;
const int kColTs = 39, kWidthTs = 7, kColTw = 46, kWidthTw = 5;

// One time-system correction set: its code, flag and four values.
struct CorrSet {
  const char* code;
  bool rxTimeInfo::*is;
  double rxTimeInfo::*a0;
  double rxTimeInfo::*a1;
  int32_t rxTimeInfo::*ts;
  int32_t rxTimeInfo::*tw;
};
#define RX_CORR_(code, flag, set)                                                     \
  {code, &rxTimeInfo::flag, &rxTimeInfo::a0_##set, &rxTimeInfo::a1_##set,             \
   &rxTimeInfo::ts_##set, &rxTimeInfo::tw_##set}
// In search order, which is also the flag order of the header-line form.
const CorrSet kCorr[] = {
    RX_CORR_("GAUT", isbEU, EU), RX_CORR_("GPUT", isbGU, GU), RX_CORR_("SBUT", isbSU, SU),
    RX_CORR_("GLUT", isbRU, RU), RX_CORR_("GPGA", isbGE, GE), RX_CORR_("GAGP", isbEG, GE),
    RX_CORR_("GLGP", isbRG, RG), RX_CORR_("QZGP", isbJG, JG), RX_CORR_("QZUT", isbJU, JU),
    RX_CORR_("BDUT", isbCU, CU), RX_CORR_("IRUT", isbIU, IU), RX_CORR_("IRGP", isbIG, IG),
};
#undef RX_CORR_

// A calendar field as the 16-bit value the calendar test sees; a number
// outside 0..65535 becomes 65535, which every field test refuses, instead
// of wrapping into a valid-looking value.
uint16_t Field16(long v) { return (v < 0 || v > 65535) ? 65535 : static_cast<uint16_t>(v); }

// A corrections number in D or E notation, columns col .. col+width-1.
double ReadD(const char* line, int col, int width) {
  char f[32];
  rxCols(line, col, width, f);
  creplace(f, 'D', 'e');
  return rxRealCols(f, 1, width);
}

}  // namespace

rxTimeInfo::rxTimeInfo()
    : bIsSetInterval(false), bIsSetFirst(false), bIsSetLast(false), bIsLeapSecond(false),
      isbEU(false), isbGU(false), isbSU(false), isbRU(false), isbGE(false), isbEG(false),
      isbRG(false), isbJG(false), isbJU(false), isbCU(false), isbIU(false), isbIG(false),
      Interval(0), LeapSecond(0), fpLeapSecond(0), PrintType(RINEX) {
  SysFirst[0] = SysLast[0] = '\0';
  // The correction values are read only where their flag is set; they start
  // at 0 all the same.
  for (const CorrSet& c : kCorr) {
    this->*c.a0 = this->*c.a1 = 0;
    this->*c.ts = this->*c.tw = 0;
  }
}

void rxTimeInfo::Set(char* line) {
  rxChopEol(line);
  if (std::strstr(line, "TIME OF FIRST OBS")) {
    ParseEph(line, eFirst, SysFirst);
    bIsSetFirst = true;
  } else if (std::strstr(line, "TIME OF LAST OBS")) {
    ParseEph(line, eLast, SysLast);
    bIsSetLast = true;
  } else if (std::strstr(line, "INTERVAL")) {
    Interval = rxRealAt(line, 1);
    bIsSetInterval = true;
  } else if (std::strstr(line, "LEAP SECONDS")) {
    LeapSecond = rxRealCols(line, kColLeap, kWidthLeap);
    char c12[2];
    rxCols(line, 12, 1, c12);
    fpLeapSecond = c12[0] == ' ' ? LeapSecond : rxRealCols(line, kColLeapFp, kWidthLeap);
    bIsLeapSecond = true;
  } else if (std::strstr(line, "TIME SYSTEM CORR")) {
    const CorrSet* set = nullptr;
    for (const CorrSet& c : kCorr)
      if (set == nullptr && std::strstr(line, c.code)) set = &c;
    if (set == nullptr) {
      char code[5], msg[80];
      rxCols(line, 1, 4, code);
      std::snprintf(msg, sizeof msg, "Input TIME SYSTEM CORR line parameter: >%s< undefined!",
                    code);
      ProgramError(kPlace, msg, false);
    }
    long ts = 0, tw = 0;
    ReadTimeSysCorrs(this->*set->a0, this->*set->a1, ts, tw, line);
    this->*set->ts = static_cast<int32_t>(ts);
    this->*set->tw = static_cast<int32_t>(tw);
    this->*set->is = true;
  } else {
    ProgramError(kPlace,
                 "Input STRING not a >TIME OF [FIRST|LAST] OBS<, >INTERVAL<, >LEAP SECONDS< or "
                 ">TIME SYSTEM CORR<!",
                 false);
  }
}

void rxTimeInfo::ParseEph(char* line, mjd& eph, char* sys) {
  const uint16_t y = Field16(rxLongAt(line, kColYear)), mo = Field16(rxLongAt(line, kColMonth)),
                 d = Field16(rxLongAt(line, kColDay)), h = Field16(rxLongAt(line, kColHour)),
                 mi = Field16(rxLongAt(line, kColMinute));
  const long double sec = rxRealAt(line, kColSecond);
  // A date out of range names its record and the record's date columns.
  if (const char* bad = ymdhms::InvalidField(y, mo, d, h, mi, sec)) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "%s >%.43s<: Input %s not valid!",
                  std::strstr(line, "TIME OF FIRST OBS") ? "TIME OF FIRST OBS" : "TIME OF LAST OBS",
                  line, bad);
    ProgramError(kPlace, msg, false);
  }
  ymdhms e;
  e.Set(y, mo, d, h, mi, sec);
  rxCols(line, kColSys, 3, sys);
  eph = ymdhms2mjd(e);
}

void rxTimeInfo::ReadTimeSysCorrs(double& a0, double& a1, long& ts, long& tw, char* line) {
  a0 = ReadD(line, kColA0, kWidthA0);
  a1 = ReadD(line, kColA1, kWidthA1);
  ts = rxLongCols(line, kColTs, kWidthTs);
  tw = rxLongCols(line, kColTw, kWidthTw);
}

std::ostream& operator<<(std::ostream& out, rxTimeInfo& r) {
  if (r.PrintType == rxTimeInfo::RINEX) {
    struct { bool is; mjd& e; const char* sys; const char* label; } eph[] = {
        {r.bIsSetFirst, r.eFirst, r.SysFirst, "TIME OF FIRST OBS"},
        {r.bIsSetLast, r.eLast, r.SysLast, "TIME OF LAST OBS"}};
    for (auto& p : eph) {
      if (!p.is) continue;
      ymdhmsns::PrintType = ymdhmsns::RINEXHEADER;
      out << std::right << mjd2ymdhms(p.e) << std::setw(8) << p.sys << std::setw(9) << " "
          << p.label << "\n";
    }
    if (r.bIsSetInterval)
      out << std::right << std::fixed << std::setprecision(3) << std::setw(10) << r.Interval
          << std::setw(50) << " " << "INTERVAL\n";
    if (r.bIsLeapSecond)
      out << std::right << std::fixed << std::setprecision(0) << std::setw(6) << r.LeapSecond
          << std::setw(6) << r.fpLeapSecond << std::setw(48) << " " << "LEAP SECONDS\n";
    for (const CorrSet& c : kCorr) {
      if (!(r.*c.is)) continue;
      char a0[64], a1[64];
      sciNotation(r.*c.a0, 17, 10, 3, a0);
      sciNotation(r.*c.a1, 16, 9, 3, a1);
      out << c.code << " " << a0 << a1 << std::right << std::setw(7) << r.*c.ts << std::setw(5)
          << r.*c.tw << "          TIME SYSTEM CORR\n";
    }
  } else if (r.PrintType == rxTimeInfo::SUM) {
    // An epoch whose line was not read has no calendar form: it shows "---".
    out << "  Time First/Last/Interval: ";
    if (r.bIsSetFirst) out << mjd2ymdhms(r.eFirst); else out << "---";
    out << " / ";
    if (r.bIsSetLast) out << mjd2ymdhms(r.eLast); else out << "---";
    out << " / " << r.Interval << "\n";
    out << "  Leap seconds/Previous: " << r.LeapSecond << " / " << r.fpLeapSecond << "\n\n";
  }
  return out;
}
