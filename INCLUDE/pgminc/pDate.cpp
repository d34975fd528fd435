// Command-line epoch parameter.
#include "pgminc/pDate.h"

#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "gdata/TimeConverse.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/pArgText.h"

namespace {

constexpr unsigned kBad = 65535;  // a field value that no calendar setter accepts

// An integer field read as atoi reads it (blanks, a sign, then digits), but
// saturated: a negative or too large number becomes kBad instead of wrapping
// into a plausible 16-bit value.
uint16_t ReadField(const char* p) {
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  unsigned long v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    v = v * 10 + static_cast<unsigned long>(*p - '0');
    if (v > kBad) v = kBad;
  }
  if (neg && v != 0) v = kBad;
  return static_cast<uint16_t>(v);
}

// The calendar ranges of the epoch setters, tested without ending the run.
bool ValidEpoch(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s) {
  return TestYear(y) && TestMonth(mo) && TestDay(d, mo, y) && TestHour(h) && TestMinute(mi) &&
         TestSecond(s);
}

// Field offsets of a layout; -1 for a field that the layout does not read.
struct Layout {
  int format;
  int year, month, day, hour, minute, second;
  bool secondIsReal;
};
const Layout kLayouts[] = {
    {ymdhmsns::YMDHMS, 0, 5, 8, 11, 14, 17, true},
    {ymdhmsns::YMD, 0, 5, 8, -1, -1, -1, false},
    {ymdhmsns::HMS, -1, -1, -1, 0, 3, 6, false},
};

}  // namespace

pDate::pDate() : DFormat(ymdhmsns::YMDHMS) { Reset(); }

void pDate::Reset() {
  isSet = false;
  DFormat = ymdhmsns::YMDHMS;
  dRec.Set(2000, 1, 1, 0, 0, 0.0L);
  Rec = ymdhms2mjd(dRec);
}

void pDate::Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
                  int Format) {
  const char* place = "Function:   pDate::Parse(...)";
  const Layout* lay = nullptr;
  for (const Layout& l : kLayouts)
    if (l.format == Format) lay = &l;
  if (!lay) {
    ProgramWarning(place,
                   "Format of input date not defined correctly  - from list [YMDHMS,YMD,HMS]!");
  } else {
    const char* val = ArgValue(line, pos);
    int n = static_cast<int>(std::strlen(val));
    bool shortValue = false;
    // Field at offset off: its value, or missing (0) beyond the value's end.
    auto field = [&](int off, uint16_t keep) -> uint16_t {
      if (off < 0) return keep;
      if (off >= n) {
        shortValue = true;
        return 0;
      }
      return ReadField(val + off);
    };
    uint16_t y = field(lay->year, dRec.GetYear());
    uint16_t mo = field(lay->month, dRec.GetMonth());
    uint16_t d = field(lay->day, dRec.GetDay());
    uint16_t h = field(lay->hour, dRec.GetHour());
    uint16_t mi = field(lay->minute, dRec.GetMinute());
    long double s = dRec.GetSecond();
    if (lay->second >= 0) {
      if (lay->second >= n) {
        shortValue = true;
        s = 0;
      } else if (lay->secondIsReal) {
        s = static_cast<long double>(std::atof(val + lay->second));
        // A second that is no number (nan, inf) must fail the setter's test.
        if (!std::isfinite(s)) s = 60;
      } else {
        s = ReadField(val + lay->second);
      }
    }
    if (shortValue && !ValidEpoch(y, mo, d, h, mi, s)) {
      char msg[256];
      FormatQuoted(msg, sizeof msg,
                   "Input date >%s< too short for its format and not a valid epoch - IGNORED!",
                   val);
      ProgramWarning(place, msg);
    } else {
      if (lay->year >= 0) dRec.SetYear(y);
      if (lay->month >= 0) dRec.SetMonth(mo);
      if (lay->day >= 0) dRec.SetDay(d);
      if (lay->hour >= 0) dRec.SetHour(h);
      if (lay->minute >= 0) dRec.SetMinute(mi);
      if (lay->second >= 0) dRec.SetSecond(s);
      ymdhmsns::PrintFormat = static_cast<uint16_t>(Format);
      DFormat = Format;
      isSet = true;
      Rec = ymdhms2mjd(dRec);
    }
  }
  if (V) ProgramCerrPrintItem("Velkarn", fun, prt, dRec, 0, 0);
}

void pDate::Print(const char* desc, std::ostream& out) {
  ymdhmsns::PrintFormat = static_cast<uint16_t>(DFormat);
  EchoLine(out, desc, isSet, dRec);
}

void pDate::SetManually(const mjd& inmjd) {
  Rec = inmjd;
  dRec = mjd2ymdhms(Rec);
  DFormat = ymdhmsns::YMDHMS;
  isSet = true;
}
