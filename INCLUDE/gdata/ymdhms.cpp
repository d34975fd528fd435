// ymdhms: calendar epochs, their tests and setters, and their print layouts.
#include "gdata/ymdhms.h"

#include <cmath>
#include <cstring>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "functions/FunConst.h"
#include "gdata/EpochText.h"
#include "pgminc/ProgramError.h"

namespace ymdhmsns {
uint16_t NDecSecond = 1;
uint16_t PrintType = NORINEX;
// Consulted only when PrintType has no layout of its own in operator<<. NDecSecond likewise
// governs those layouts alone; the RINEX, SP3 and SINEX lines fix their own decimals.
uint16_t PrintFormat = YMDHMS;
}  // namespace ymdhmsns

namespace {
const char* const kPlaceDatum = "Function:   ymdhms::TestDatum()";
const char* const kYear = "Input YEAR not valid!";
const char* const kMonth = "Input MONTH not valid!";
const char* const kDay = "Input DAY not valid!";
const char* const kHour = "Input HOUR not valid!";
const char* const kMinute = "Input MINUTE not valid!";
const char* const kSecond = "Input SECOND not valid!";

// The row is chosen by leap year. Month 13 is accepted and gives the length of the whole year;
// other months outside the table give 0 instead of an out-of-range read.
uint16_t DaysBeforeMonth(uint16_t month, uint16_t year) {
  return (month >= 1 && month <= 13) ? tcns::MonthTable[LeapYear(year) ? 1 : 0][month] : 0;
}
}  // namespace

ymdhms::ymdhms(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s)
    : year(y), month(mo), day(d), hour(h), minute(mi), second(s) {
  TestDatum();
}

// A copy is tested like a new epoch, so copying an epoch with an invalid field reports it here,
// and passing by value runs the tests again.
ymdhms::ymdhms(const ymdhms& src)
    : year(src.year),
      month(src.month),
      day(src.day),
      hour(src.hour),
      minute(src.minute),
      second(src.second) {
  TestDatum();
}

ymdhms& ymdhms::operator=(const ymdhms& src) {
  if (this == &src) return *this;
  year = src.year;
  month = src.month;
  day = src.day;
  hour = src.hour;
  minute = src.minute;
  second = src.second;
  TestDatum();
  return *this;
}

// The fields are all stored before the test runs, because the day can only be judged against the
// new month and year.
void ymdhms::Set(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s) {
  year = y;
  month = mo;
  day = d;
  hour = h;
  minute = mi;
  second = s;
  TestDatum();
}

void ymdhms::SetYear(uint16_t y) {
  year = y;
  if (!TestYear()) ProgramError("Function:   ymdhms::SetYear()", kYear, false);
}

void ymdhms::SetMonth(uint16_t mo) {
  month = mo;
  if (!TestMonth()) ProgramError("Function:   ymdhms::SetMonth()", kMonth, false);
}

// The day is tested against the month and year already stored, so when a date is set piecewise
// these two must be set first.
void ymdhms::SetDay(uint16_t d) {
  day = d;
  if (!TestDay()) ProgramError("Function:   ymdhms::SetDay()", kDay, false);
}

void ymdhms::SetHour(uint16_t h) {
  hour = h;
  if (!TestHour()) ProgramError("Function:   ymdhms::SetHour()", kHour, false);
}

void ymdhms::SetMinute(uint16_t mi) {
  minute = mi;
  if (!TestMinute()) ProgramError("Function:   ymdhms::SetMinute()", kMinute, false);
}

void ymdhms::SetSecond(long double s) {
  second = s;
  if (!TestSecond()) ProgramError("Function:   ymdhms::SetSecond()", kSecond, false);
}

void ymdhms::SetHMS(uint16_t h, uint16_t mi, long double s) {
  SetHour(h);
  SetMinute(mi);
  SetSecond(s);
}

// Sets the date from year and day of year and puts the time back to 0 h, so a caller that wants a
// time of day must set it afterwards. The year is stored first since it selects the table row.
void ymdhms::SetDayOfYear(uint16_t y, uint16_t doy) {
  const char* place = "Function:   ymdhms::SetDayOfYear()";
  year = y;
  if (!TestYear()) ProgramError(place, kYear, false);
  hour = 0;
  minute = 0;
  second = 0.0L;
  // The last month whose days before it are fewer than doy; a doy beyond
  // the year gives month 13, a doy of 0 month 0.
  const uint16_t* tab = tcns::MonthTable[LeapYear(year) ? 1 : 0];
  uint16_t m = 0;
  for (uint16_t k = 1; k <= 13; ++k) {
    // The strict compare keeps the last day of a month in that month. For day 60 of 2024 the table
    // has 31 before February and 60 before March, so m stays 2 and the day is 60 - 31 = 29; in
    // 2023 March has 59 before it, giving 1 March.
    if (tab[k] < doy) m = k;
  }
  month = m;
  if (!TestMonth()) ProgramError(place, kMonth, false);
  day = static_cast<uint16_t>(doy - tab[m]);
  if (!TestDay()) ProgramError(place, kDay, false);
}

void ymdhms::SetYDec(double ydec) {
  // A value without a year in the 16-bit range is an invalid year.
  const uint16_t y = (ydec >= 0.0 && ydec < 65536.0) ? static_cast<uint16_t>(ydec) : 0;
  const double frac = (y > 0) ? ydec - static_cast<double>(y) : 0.0;
  // Day of year with its fraction, counted from 1. For 2023.5 this is 1 + 365 * 0.5 = 183.5: day
  // 183 is 2 July, and the remaining 0.5 day is 43200 s, 12 h.
  const double f = 1.0 + (365 + (LeapYear(y) ? 1 : 0)) * frac;
  const double fi = std::floor(f);
  SetDayOfYear(y, static_cast<uint16_t>(fi));
  // Must follow SetDayOfYear, which clears the time.
  Sec2HMS(static_cast<long double>(f - fi) * tcns::SECDAY, hour, minute, second);
}

// Only the time fields are handed over, so the date stays as it is whatever sod holds; nothing is
// carried into the day.
void ymdhms::SetDaySecond(long double sod) { Sec2HMS(sod, hour, minute, second); }

long double ymdhms::GetDaySecond() const { return hour * 3600.0L + minute * 60.0L + second; }

uint16_t ymdhms::GetDayOfYear() const {
  return static_cast<uint16_t>(DaysBeforeMonth(month, year) + day);
}

// Inverse of SetYDec. One is taken off the day of year so that 1 January 0 h gives the bare year:
// 2 July 2023 12 h gives (183 - 1 + 0.5) / 365 = 0.5, hence 2023.5.
long double ymdhms::GetYearDec() const {
  const long double len = LeapYear(year) ? 366.0L : 365.0L;
  return year + (GetDayOfYear() - 1 + GetDaySecond() / tcns::SECDAY) / len;
}

// The leading :: reaches the free test functions; inside the class the bare name would find the
// member, which takes no argument.
bool ymdhms::TestYear() const { return ::TestYear(year); }
bool ymdhms::TestMonth() const { return ::TestMonth(month); }
bool ymdhms::TestDay() const { return ::TestDay(day, month, year); }
bool ymdhms::TestHour() const { return ::TestHour(hour); }
bool ymdhms::TestMinute() const { return ::TestMinute(minute); }
bool ymdhms::TestSecond() const { return ::TestSecond(second); }

// Names the first invalid field without reporting an error, or returns null when the tests all
// pass. The order matches TestDatum, and year and month come before the day because the day's test
// depends on them.
const char* ymdhms::InvalidField(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi,
                                 long double s) {
  if (!::TestYear(y)) return "YEAR";
  if (!::TestMonth(mo)) return "MONTH";
  if (!::TestDay(d, mo, y)) return "DAY";
  if (!::TestHour(h)) return "HOUR";
  if (!::TestMinute(mi)) return "MINUTE";
  if (!::TestSecond(s)) return "SECOND";
  return nullptr;
}

void ymdhms::TestDatum() const {
  if (!TestYear()) ProgramError(kPlaceDatum, kYear, false);
  if (!TestMonth()) ProgramError(kPlaceDatum, kMonth, false);
  if (!TestDay()) ProgramError(kPlaceDatum, kDay, false);
  if (!TestHour()) ProgramError(kPlaceDatum, kHour, false);
  if (!TestMinute()) ProgramError(kPlaceDatum, kMinute, false);
  if (!TestSecond()) ProgramError(kPlaceDatum, kSecond, false);
}

std::istream& operator>>(std::istream& is, ymdhms& e) {
  uint16_t y = 0, mo = 0, d = 0, h = 0, mi = 0;
  long double s = 0.0L;
  // A field that cannot be read is taken as invalid, so the test names it
  // instead of accepting a zero.
  if (!(is >> y)) y = 0;
  if (!(is >> mo)) mo = 0;
  if (!(is >> d)) d = 0;
  // Zero is a valid hour, minute and second, so from here on an unreadable field needs a different
  // substitute than month and day. Once one extraction fails the stream stays failed, and the
  // fields after it get their substitutes too.
  if (!(is >> h)) h = tcns::MaxHour;
  if (!(is >> mi)) mi = tcns::MaxMinute;
  if (!(is >> s)) s = std::numeric_limits<long double>::quiet_NaN();
  // Two-digit years run from 1980 to 2079: 80 becomes 1980 and 79 becomes 2079. This has to
  // precede Set, which tests the full year.
  if (y < 100) y = static_cast<uint16_t>(y >= 80 ? y + 1900 : y + 2000);
  e.Set(y, mo, d, h, mi, s);
  return is;
}

namespace {

// The fields of a calendar epoch as printed: the second rounded to the
// printed decimals and a rounded 60 s carried into the minute, hour, day,
// month and year.
struct Printed {
  uint64_t year, month, day, hour, minute;
  // For example 5.25 s with two decimals is 525. Integers make the compare with a full minute
  // exact.
  int64_t units;  // the second in units of 10^-ndec
  bool exact;     // false: the second is not a printable number; print it as is
  long double raw;
};

// Rounds before anything is printed so that a second never shows as 60 through rounding. With one
// decimal, 2023-12-31 23:59:59.96 becomes 600 units, equal to full, and the carry runs through to
// 2024-01-01 00:00:00.0.
Printed Round(const ymdhms& e, unsigned ndec) {
  Printed p{e.GetYear(), e.GetMonth(), e.GetDay(), e.GetHour(), e.GetMinute(), 0, false,
            e.GetSecond()};
  p.exact = RoundUnits(p.raw, ndec, p.units);
  const int64_t full = 60 * Pow10i(ndec);
  // A second stored as 60 or more is not a rounding result and is printed as it stands, without a
  // carry.
  if (p.exact && p.units >= full && p.raw < 60.0L) {
    p.units -= full;
    if (++p.minute == 60) {
      p.minute = 0;
      if (++p.hour == 24) {
        p.hour = 0;
        // The day has already been raised, while month and year are still the old ones, so the
        // limit is that of the month being left: 28 February 2024 goes to 29, in 2023 to 1 March.
        if (++p.day > DaysInMonth(static_cast<uint16_t>(p.month), static_cast<uint16_t>(p.year))) {
          p.day = 1;
          if (++p.month == 13) {
            p.month = 1;
            ++p.year;
          }
        }
      }
    }
  }
  return p;
}

// Works on the rounded fields; the epoch's own GetDayOfYear would miss a day gained by the carry.
uint64_t DayOfYear(const Printed& p) {
  return DaysBeforeMonth(static_cast<uint16_t>(p.month), static_cast<uint16_t>(p.year)) + p.day;
}

// Two-digit year: year - 1900 before 2000, year - 2000 from 2000 on.
int64_t TwoDigitYear(uint64_t y) {
  // Signed, since a year before 1900 comes out negative; from 2100 on the result has three digits.
  return static_cast<int64_t>(y) - (y < 2000 ? 1900 : 2000);
}

void Second(EpochText& t, const Printed& p, unsigned ndec, int width, char fill) {
  if (p.exact) {
    t.Fixed(p.units, ndec, width, fill);
  } else {
    t.Float(p.raw, ndec, width, fill);
  }
}

// The RINEX, clock and SP3 epoch lines: year, then month, day, hour and
// minute in fields of one width, and the second with its decimals.
struct ColumnLayout {
  int yearWidth;
  bool twoDigitYear;
  int fieldWidth;
  // Whole width including leading blanks: 11 with 7 decimals leaves one blank before 59.1234567.
  int secondWidth;
  unsigned ndec;
};
// Indexed by PrintType RINEXHEADER .. SP3.
const ColumnLayout kColumns[6] = {
    {6, false, 6, 13, 7},  // RINEXHEADER
    {3, true, 3, 11, 7},   // RINEXDATA
    {5, false, 3, 11, 7},  // RINEXDATA3
    {5, false, 3, 3, 0},   // RINEXNAV3
    {5, false, 3, 10, 6},  // RINEXCLK3
    {4, false, 3, 12, 8},  // SP3
};

// No separators are written; the blanks between columns come from the field widths alone. The year
// is passed separately because it may be the two-digit one.
void Columns(EpochText& t, const Printed& p, const ColumnLayout& c, int64_t y) {
  t.Int(y, c.yearWidth, ' ');
  t.Uns(p.month, c.fieldWidth, ' ');
  t.Uns(p.day, c.fieldWidth, ' ');
  t.Uns(p.hour, c.fieldWidth, ' ');
  t.Uns(p.minute, c.fieldWidth, ' ');
  Second(t, p, c.ndec, c.secondWidth, ' ');
}

// Year wY, then sep1 month sep2 day sep3 hour ":" minute ":" second w2
// without decimals, zero-filled from the month on.
void Compact(EpochText& t, const Printed& p, int yw, const char* s1, const char* s2,
             const char* s3, const char* s4) {
  t.Uns(p.year, yw, ' ');
  t.Lit(s1);
  t.Uns(p.month, 2, '0');
  t.Lit(s2);
  t.Uns(p.day, 2, '0');
  t.Lit(s3);
  t.Uns(p.hour, 2, '0');
  // The same separator stands before the minute and before the second. The RENSTA call gives "
  // 2024-03-01/05:06:07".
  t.Lit(s4);
  t.Uns(p.minute, 2, '0');
  t.Lit(s4);
  Second(t, p, 0, 2, '0');
}

// The default layout: " yyyy-mm-dd hh:mm:ss.s" (N decimals).
void DateTime(EpochText& t, const Printed& p, unsigned n, char sep) {
  t.Uns(p.year, 5, ' ');
  t.Chr('-');
  t.Uns(p.month, 2, '0');
  t.Chr('-');
  t.Uns(p.day, 2, '0');
  t.Chr(sep);
  t.Uns(p.hour, 2, '0');
  t.Chr(':');
  t.Uns(p.minute, 2, '0');
  t.Chr(':');
  // Two digits, the point and n decimals make n + 3; without decimals there is no point, so the
  // width is 2.
  Second(t, p, n, n > 0 ? static_cast<int>(n) + 3 : 2, '0');
}

void PrintByFormat(std::ostream& os, EpochText& t, const ymdhms& e) {
  const unsigned n = ymdhmsns::NDecSecond;
  switch (ymdhmsns::PrintFormat) {
    case ymdhmsns::YMDHMS:
      os.precision(n);
      DateTime(t, Round(e, n), n, ' ');
      break;
    case ymdhmsns::YDHMS: {
      os.precision(n);
      const Printed p = Round(e, n);
      t.Uns(p.year, 5, ' ');
      t.Chr('-');
      t.Uns(DayOfYear(p), 3, '0');
      t.Chr(' ');
      t.Uns(p.hour, 2, '0');
      t.Chr(':');
      t.Uns(p.minute, 2, '0');
      t.Chr(':');
      Second(t, p, n, static_cast<int>(n) + 3, '0');
      break;
    }
    case ymdhmsns::YDSEC: {
      os.precision(n);
      const Printed p = Round(e, n);
      t.Uns(p.year, 5, ' ');
      t.Chr('-');
      t.Uns(DayOfYear(p), 3, '0');
      t.Chr(' ');
      if (p.exact) {
        // Hours and minutes are scaled to the units of the second before adding: 01:00:00.5 with
        // one decimal is 5 + 3600 * 10 = 36005, printed as 3600.5. The width leaves a blank before
        // five digits, the point and n decimals.
        t.Fixed(p.units + static_cast<int64_t>(p.hour * 3600 + p.minute * 60) * Pow10i(n), n,
                static_cast<int>(n) + 7, ' ');
      } else {
        // The unrounded epoch may be used here because Round carries nothing when the second is
        // not exact.
        t.Float(e.GetDaySecond(), n, static_cast<int>(n) + 7, ' ');
      }
      break;
    }
    case ymdhmsns::YMD:
      // No second is shown, so nothing is rounded: 23:59:59.96 keeps its own day here, while the
      // layouts with a time may move to the next.
      t.Uns(e.GetYear(), 5, ' ');
      t.Chr('-');
      t.Uns(e.GetMonth(), 2, '0');
      t.Chr('-');
      t.Uns(e.GetDay(), 2, '0');
      break;
    case ymdhmsns::YDEC:
      os.precision(n + 6);
      // Four year digits, the point and n + 6 decimals take n + 11 places, leaving one leading
      // blank.
      t.Float(e.GetYearDec(), n + 6, static_cast<int>(n) + 12, ' ');
      break;
    case ymdhmsns::YD:
      t.Uns(e.GetYear(), 5, ' ');
      t.Chr('-');
      t.Uns(e.GetDayOfYear(), 3, '0');
      break;
    case ymdhmsns::HMS: {
      os.precision(n);
      const Printed p = Round(e, n);
      t.Chr(' ');
      t.Uns(p.hour, 2, '0');
      t.Chr(':');
      t.Uns(p.minute, 2, '0');
      t.Chr(':');
      Second(t, p, n, static_cast<int>(n) + 3, '0');
      break;
    }
    default:  // APRCRD and unknown values print nothing
      break;
  }
}

}  // namespace

// Here n is the number of decimals, not the size of buf; zero or less means none. The caller's
// buffer must hold the text and its terminator, 23 bytes for a usual epoch with n = 1.
void ymdhms::GetDateString(char* buf, int n) const {
  const unsigned nd = n > 0 ? static_cast<unsigned>(n) : 0;
  std::ostringstream os;
  {
    // The inner block ends the life of t before the stream's text is taken; keep that order.
    EpochText t(os);
    DateTime(t, Round(*this, nd), nd, '/');
  }
  const std::string s = os.str();
  std::memcpy(buf, s.c_str(), s.size() + 1);
}

std::ostream& operator<<(std::ostream& os, const ymdhms& e) {
  os.setf(std::ios::fixed, std::ios::floatfield);
  // Drops a width set by the caller, which would otherwise pad the first item written. The fixed
  // notation and the precision set below stay on the stream afterwards.
  os.width(0);
  {
    EpochText t(os);
    switch (ymdhmsns::PrintType) {
      case ymdhmsns::RINEXHEADER:
      case ymdhmsns::RINEXDATA:
      case ymdhmsns::RINEXDATA3:
      case ymdhmsns::RINEXNAV3:
      case ymdhmsns::RINEXCLK3:
      case ymdhmsns::SP3: {
        // PrintType is used directly as the index, and the case labels above keep it inside the
        // table. A new column layout needs both a label and a row at the matching position.
        const ColumnLayout& c = kColumns[ymdhmsns::PrintType];
        os.precision(c.ndec);
        // Rounding uses the layout's own decimals: 59.99999996 s moves to the next minute with the
        // 7 decimals of RINEXDATA but stays as it is with the 8 of SP3.
        const Printed p = Round(e, c.ndec);
        Columns(t, p, c, c.twoDigitYear ? TwoDigitYear(p.year) : static_cast<int64_t>(p.year));
        break;
      }
      case ymdhmsns::SINEX: {
        // yy:doy:sssss, zero-filled, second of day without decimals.
        os.precision(0);
        const Printed p = Round(e, 0);
        t.Int(TwoDigitYear(p.year), 2, '0');
        t.Chr(':');
        t.Uns(DayOfYear(p), 3, '0');
        t.Chr(':');
        if (p.exact) {
          // With no decimals the units are whole seconds and add directly: 2024-03-01 01:00:01
          // prints as 24:061:03601.
          t.Fixed(p.units + static_cast<int64_t>(p.hour * 3600 + p.minute * 60), 0, 5, '0');
        } else {
          t.Float(e.GetDaySecond(), 0, 5, '0');
        }
        break;
      }
      case ymdhmsns::GNSSLOG:
        os.precision(0);
        Compact(t, Round(e, 0), 4, "-", "-", " ", ":");
        break;
      case ymdhmsns::BERNSTA:
        os.precision(0);
        Compact(t, Round(e, 0), 6, " ", " ", " ", " ");
        break;
      case ymdhmsns::RENSTA:
        os.precision(0);
        Compact(t, Round(e, 0), 5, "-", "-", "/", ":");
        break;
      default:  // NORINEX and any value without a layout of its own
        PrintByFormat(os, t, e);
        break;
    }
  }
  os.fill(' ');
  return os;
}
