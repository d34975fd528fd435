// Epoch limits, tests and conversions between ymdhms, mjd and GPSws.
#include "gdata/TimeConverse.h"

#include <cmath>
#include <cstdio>

#include "functions/FunConst.h"

bool LeapYear(uint16_t year) {
  if (year == 0) return false;
  return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int32_t LeapYear(int32_t year) {
  if (year <= 0) return 0;
  return ((year % 4 == 0) && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0;
}

bool TestYear(uint16_t year) { return year > tcns::MinYear && year < tcns::MaxYear; }

bool TestMonth(uint16_t month) { return month >= 1 && month <= tcns::MaxMonth; }

uint16_t DaysInMonth(uint16_t month, uint16_t year) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 4: case 6: case 9: case 11:
      return 30;
    default:
      return LeapYear(year) ? 29 : 28;
  }
}

bool TestDay(uint16_t day, uint16_t month, uint16_t year) {
  return day >= 1 && day <= DaysInMonth(month, year);
}

bool TestHour(uint16_t hour) { return hour < tcns::MaxHour; }

bool TestMinute(uint16_t minute) { return minute < tcns::MaxMinute; }

bool TestSecond(long double second) {
  return tcns::MinSecond <= second && second < tcns::MaxSecond;
}

bool TestDOY(uint16_t doy, uint16_t year) {
  return doy >= 1 && doy <= (LeapYear(year) ? 366 : 365);
}

bool TestMJDay(uint32_t day) { return day < static_cast<uint32_t>(tcns::MAX_MJD_DAY); }

namespace {

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Days from 0001-01-01 to 1 January of year y (proleptic Gregorian).
int64_t DaysBeforeYear(int64_t y) {
  int64_t p = y - 1;
  return 365 * p + FloorDiv(p, 4) - FloorDiv(p, 100) + FloorDiv(p, 400);
}

bool LeapYear64(int64_t y) { return (y % 4 == 0) && (y % 100 != 0 || y % 400 == 0); }

// MJD of 0001-01-01 is -678575: 1901-01-01 (15385) lies 693960 days later.
constexpr int64_t kMJDOfYear1 = 15385 - 693960;

}  // namespace

int64_t CalendarDayNumber(int64_t year, uint16_t month, uint16_t day) {
  int leap = (year > 0 && LeapYear64(year)) ? 1 : 0;
  uint16_t m = (month >= 1 && month <= 12) ? month : 1;
  return DaysBeforeYear(year) + kMJDOfYear1 + tcns::MonthTable[leap][m] + day - 1;
}

void DayNumberCalendar(int64_t mjday, int64_t& year, uint16_t& month, uint16_t& day) {
  // Days since 0001-01-01, split into 400-year cycles of 146097 days.
  int64_t z = mjday - kMJDOfYear1;
  int64_t cyc = FloorDiv(z, 146097);
  int64_t r = z - cyc * 146097;  // 0 .. 146096
  // Year within the cycle: the last day of a 100-year and of the 400-year
  // cycle belongs to the year before the next boundary.
  int64_t y100 = r / 36524;
  if (y100 > 3) y100 = 3;
  r -= y100 * 36524;
  int64_t y4 = r / 1461;
  r -= y4 * 1461;
  int64_t y1 = r / 365;
  if (y1 > 3) y1 = 3;
  r -= y1 * 365;  // day of year - 1
  year = 1 + 400 * cyc + 100 * y100 + 4 * y4 + y1;
  const uint16_t* tab = tcns::MonthTable[LeapYear64(year) ? 1 : 0];
  uint16_t m = 12;
  while (m > 1 && tab[m] > r) --m;
  month = m;
  day = static_cast<uint16_t>(r - tab[m] + 1);
}

mjd ymdhms2mjd(const ymdhms& e) {
  int64_t d = CalendarDayNumber(e.GetYear(), e.GetMonth(), e.GetDay());
  long double sod = e.GetMinute() * 60.0L + e.GetSecond() + e.GetHour() * 3600.0L;
  if (std::fabs(sod - tcns::SECDAY) < 1e-10L) {
    sod = 0.0L;
    ++d;
  }
  // A day number outside the unsigned range stands for an invalid day.
  if (d < 0 || d > INT32_MAX) d = tcns::MAX_MJD_DAY;
  return mjd(static_cast<uint32_t>(d), sod);
}

ymdhms mjd2ymdhms(const mjd& e) {
  int64_t dn = e.GetMJDay();
  uint16_t h = 0, mi = 0;
  long double s = 0.0L;
  Sec2HMS(e.GetSecond(), h, mi, s);
  // A second of day just below 86400 splits into hour 24: it is 0 h of the
  // next day.
  if (h >= 24) {
    dn += h / 24;
    h = static_cast<uint16_t>(h % 24);
  }
  int64_t y = 0;
  uint16_t mo = 1, d = 1;
  DayNumberCalendar(dn, y, mo, d);
  // A year that the 16-bit field cannot hold is reported as an invalid year.
  uint16_t yy = (y > tcns::MinYear && y < tcns::MaxYear) ? static_cast<uint16_t>(y) : 0;
  return ymdhms(yy, mo, d, h, mi, s);
}

GPSws ymdhms2GPSws(const ymdhms& e) {
  int64_t days = CalendarDayNumber(e.GetYear(), e.GetMonth(), e.GetDay()) - tcns::JAN61980;
  if (days < 0) return GPSws(0, -1.0L);  // before 1980-01-06: invalid second
  int64_t w = days / 7;
  long double s = static_cast<long double>(days - 7 * w) * tcns::SECDAY + e.GetDaySecond();
  if (w >= tcns::MAX_GPS_WEEK) w = tcns::MAX_GPS_WEEK;
  return GPSws(static_cast<uint16_t>(w), s);
}

mjd GPSws2mjd(const GPSws& e) {
  long double s = e.GetSecond();
  long double wd = std::floor(s / tcns::SECDAY);
  long double sod = s - wd * tcns::SECDAY;
  if (sod < 0.0L) sod = 0.0L;
  if (!(sod < tcns::SECDAY)) {
    sod -= tcns::SECDAY;
    wd += 1.0L;
  }
  long double d = 7.0L * e.GetWeek() + wd + tcns::JAN61980;
  if (!(d >= 0.0L && d < 4.0e9L)) d = tcns::MAX_MJD_DAY;
  return mjd(static_cast<uint32_t>(d), sod);
}

ymdhms GPSws2ymdhms(const GPSws& e) { return mjd2ymdhms(GPSws2mjd(e)); }

GPSws mjd2GPSws(const mjd& e) {
  int64_t days = static_cast<int64_t>(e.GetMJDay()) - tcns::JAN61980;
  if (days < 0) return GPSws(0, -1.0L);  // before 1980-01-06: invalid second
  int64_t w = days / 7;
  long double s = static_cast<long double>(days - 7 * w) * tcns::SECDAY + e.GetSecond();
  if (w >= tcns::MAX_GPS_WEEK) w = tcns::MAX_GPS_WEEK;
  return GPSws(static_cast<uint16_t>(w), s);
}

namespace {
// GPS - UTC (s) and the MJD from which it holds: TAI - UTC of the IERS less
// 19 s, 1972-01-01 to 2017-01-01.
constexpr int32_t kLeapTable[28][2] = {
    {-9, 41317}, {-8, 41499}, {-7, 41683}, {-6, 42048}, {-5, 42413}, {-4, 42778},
    {-3, 43144}, {-2, 43509}, {-1, 43874}, {0, 44239},  {1, 44786},  {2, 45151},
    {3, 45516},  {4, 46247},  {5, 47161},  {6, 47892},  {7, 48257},  {8, 48804},
    {9, 49169},  {10, 49534}, {11, 50083}, {12, 50630}, {13, 51179}, {14, 53736},
    {15, 54832}, {16, 56109}, {17, 57204}, {18, 57754}};
}  // namespace

int32_t LeapSecond(const mjd& e) {
  int64_t d = e.GetMJDay();
  int32_t v = kLeapTable[0][0];
  for (const auto& row : kLeapTable) {
    if (row[1] > d) break;
    v = row[0];
  }
  return v;
}

int64_t Pow10i(unsigned n) {
  static const int64_t p[19] = {1LL,
                                10LL,
                                100LL,
                                1000LL,
                                10000LL,
                                100000LL,
                                1000000LL,
                                10000000LL,
                                100000000LL,
                                1000000000LL,
                                10000000000LL,
                                100000000000LL,
                                1000000000000LL,
                                10000000000000LL,
                                100000000000000LL,
                                1000000000000000LL,
                                10000000000000000LL,
                                100000000000000000LL,
                                1000000000000000000LL};
  return p[n < 19 ? n : 18];
}

bool RoundUnits(long double x, unsigned ndec, int64_t& units) {
  if (!(x >= 0.0L) || ndec > 15) return false;
  const long double y = x * static_cast<long double>(Pow10i(ndec));
  if (!(y < 9.0e15L)) return false;  // below 2^53: the floor below is exact
  // Floor through a double: a direct conversion of the extended value (or
  // floorl) switches the x87 rounding mode twice, which costs more than all
  // the rest of the printer. The double may round up across an integer;
  // the comparison takes that back.
  int64_t q = static_cast<int64_t>(static_cast<double>(y));
  if (static_cast<long double>(q) > y) --q;
  const long double f = y - static_cast<long double>(q);  // exact
  // The product carries at most half a unit in the last place (y * 2^-64);
  // only a fraction that close to one half needs the exact decision.
  const long double tol = y * 1e-18L;
  if (f - 0.5L > tol) {
    units = q + 1;
  } else if (0.5L - f > tol) {
    units = q;
  } else {
    char b[64];
    int n = std::snprintf(b, sizeof(b), "%.*Lf", static_cast<int>(ndec), x);
    if (n <= 0 || n >= static_cast<int>(sizeof(b))) return false;
    int64_t u = 0;
    for (const char* p = b; *p; ++p) {
      if (*p >= '0' && *p <= '9') u = u * 10 + (*p - '0');
    }
    units = u;
  }
  return true;
}

void RoundHMS(long double second, unsigned ndec, uint16_t& h, uint16_t& m, long double& s) {
  int64_t units = 0;
  const int64_t per = Pow10i(ndec);
  if (!RoundUnits(second, ndec, units) || units / per / 3600 > 65535) {
    Sec2HMS(second, h, m, s);
    return;
  }
  const int64_t whole = units / per;
  h = static_cast<uint16_t>(whole / 3600);
  m = static_cast<uint16_t>(whole / 60 % 60);
  s = static_cast<long double>(units - (whole - whole % 60) * per) / static_cast<long double>(per);
}
