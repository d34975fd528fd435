// GPSws: GPS week and second of week, tests, arithmetic and stream output.
#include "gdata/GPSws.h"

#include <cmath>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>

#include "functions/FunConst.h"
#include "gdata/EpochText.h"
#include "pgminc/ProgramError.h"

namespace gpswsns {
uint16_t NDecSecond = 1;
uint16_t PrintFormat = GPSWS;
}  // namespace gpswsns

GPSws::GPSws(uint16_t w, long double s) : week(w), second(s) { TestDatum(); }

// Copying tests the value again, so a week or second that += left out of range is reported at the
// next copy.
GPSws::GPSws(const GPSws& src) : week(src.week), second(src.second) { TestDatum(); }

GPSws& GPSws::operator=(const GPSws& src) {
  if (this == &src) return *this;
  week = src.week;
  second = src.second;
  TestDatum();
  return *this;
}

void GPSws::Set(uint16_t w, long double s) {
  week = w;
  second = s;
  TestDatum();
}

// The magnitude is split into whole weeks and a rest below one week, so a valid second needs at
// most one borrow or carry. From week 100, second 10, adding -604820 gives w = 1 and rest = 20,
// hence week 99, second -10, and after the borrow week 98, second 604790.
GPSws& GPSws::operator+=(long double s) {
  const long double sign = (s < 0.0L) ? -1.0L : 1.0L;
  const long double a = std::fabs(s);
  // Beyond any week number (or not a number): leave an invalid week for
  // the next test to report.
  if (!(a < tcns::SECWEEK * 65536.0L)) {
    week = tcns::MAX_GPS_WEEK;
    second = 0.0L;
    return *this;
  }
  const uint16_t w = static_cast<uint16_t>(a / tcns::SECWEEK);
  const long double rest = a - w * tcns::SECWEEK;
  // One week back from week 0 wraps to 65535, which TestWeek rejects.
  week = static_cast<uint16_t>(sign < 0 ? week - w : week + w);
  second += sign * rest;
  if (second < 0.0L) {
    --week;
    second += tcns::SECWEEK;
  }
  // Tested after the borrow, not as its alternative: a tiny negative second plus 604800 can round
  // to exactly 604800, and this step turns it back into second 0 of the week it came from.
  if (second >= tcns::SECWEEK) {
    ++week;
    second -= tcns::SECWEEK;
  }
  return *this;
}

GPSws& GPSws::operator+=(uint16_t weeks) {
  week = static_cast<uint16_t>(week + weeks);
  return *this;
}

uint16_t GPSws::GetWeekDay() const {
  const long double d = second / tcns::SECDAY;
  // The range check comes before the cast because converting a negative, huge or NaN value to
  // uint16_t is undefined; those give day 0.
  return (d >= 0.0L && d < 65536.0L) ? static_cast<uint16_t>(d) : 0;
}

long double GPSws::GetDaySecond() const { return second - GetWeekDay() * tcns::SECDAY; }

bool GPSws::TestWeek() const { return TestGPSWeek(week); }

bool GPSws::TestSecond() const { return second >= 0.0L && second < tcns::SECWEEK; }

void GPSws::TestDatum() const {
  if (!TestWeek()) ProgramError("Function:   GPSws::TestDatum()", "Input GPS WEEK not valid!", false);
  if (!TestSecond()) {
    ProgramError("Function:   GPSws::TestDatum()", "Input GPS SECOND not valid!", false);
  }
}

bool TestGPSWeek(uint16_t week) { return week < tcns::MAX_GPS_WEEK; }

bool TestGPSDayOfWeek(uint16_t dow) { return dow < 7; }

std::istream& operator>>(std::istream& is, GPSws& e) {
  uint16_t w = 0;
  long double s = 0.0L;
  // A field that cannot be read is taken as invalid, so the test names it.
  if (!(is >> w)) w = tcns::MAX_GPS_WEEK;
  if (!(is >> s)) s = std::numeric_limits<long double>::quiet_NaN();
  // Set runs the tests, so an unreadable field is reported here before the stream is returned.
  e.Set(w, s);
  return is;
}

std::ostream& operator<<(std::ostream& os, const GPSws& e) {
  const unsigned n = gpswsns::NDecSecond;
  const long double s = e.GetSecond();
  uint64_t week = e.GetWeek();
  os.width(0);
  {
    EpochText t(os);
    // A value above SP3 matches neither branch below and prints no field.
    const unsigned fmt = gpswsns::PrintFormat;
    if (fmt == gpswsns::GPSWD) {
      t.Chr(' ');
      t.Uns(week, 4, '0');
      t.Uns(e.GetWeekDay(), 2, ' ');
    } else if (fmt <= gpswsns::SP3) {
      // The second of week rounded to the printed decimals; a rounded
      // 604800 s is 0 s of the next week.
      const unsigned nd = (fmt == gpswsns::SP3) ? 8 : n;
      os.setf(std::ios::fixed, std::ios::floatfield);
      os.precision(nd);
      int64_t units = 0;
      // False for a negative or NaN second, or too many decimals; the Float branches then print
      // the unrounded value. Near the end of a week 10 decimals still fit the limit of 9e15 units,
      // 11 do not.
      const bool exact = RoundUnits(s, nd, units);
      const int64_t per = Pow10i(nd);
      // With one decimal 604799.96 s becomes 6048000 units, printed as 0.0 of the next week. A
      // stored second already at or past 604800 is left as it is.
      if (exact && units >= 604800 * per && s < tcns::SECWEEK) {
        units -= 604800 * per;
        ++week;
      }
      // Day and time of day are both cut from the rounded units, so a carry reaches the day:
      // 86399.96 s with one decimal prints as day 1, second 0.0.
      const int64_t dayUnits = 86400 * per;
      t.Uns(week, 5, ' ');
      switch (fmt) {
        case gpswsns::GPSWS:
          if (exact) t.Fixed(units, nd, static_cast<int>(nd) + 8, ' ');
          else t.Float(s, nd, static_cast<int>(nd) + 8, ' ');
          break;
        case gpswsns::SP3:
          if (exact) t.Fixed(units, nd, 16, ' ');
          else t.Float(s, nd, 16, ' ');
          break;
        case gpswsns::GPSWDS:
          if (exact) {
            t.Uns(static_cast<uint64_t>(units / dayUnits), 2, ' ');
            t.Fixed(units % dayUnits, nd, static_cast<int>(nd) + 7, ' ');
          } else {
            t.Uns(e.GetWeekDay(), 2, ' ');
            t.Float(e.GetDaySecond(), nd, static_cast<int>(nd) + 7, ' ');
          }
          break;
        default: {  // GPSWDHMS
          if (exact) {
            const int64_t sod = units % dayUnits;
            const int64_t whole = sod / per;
            t.Uns(static_cast<uint64_t>(units / dayUnits), 2, ' ');
            t.Lit("  ");
            t.Uns(static_cast<uint64_t>(whole / 3600), 2, '0');
            t.Chr(':');
            t.Uns(static_cast<uint64_t>(whole / 60 % 60), 2, '0');
            t.Chr(':');
            // Takes off the whole minutes and keeps seconds with their fraction. For 3725.6 s and
            // one decimal, sod is 37256 and whole is 3725, so 37256 - 37200 = 56 units print as
            // 05.6 after 01:02.
            t.Fixed(sod - (whole - whole % 60) * per, nd, static_cast<int>(nd) + 3, '0');
          } else {
            uint16_t h = 0, m = 0;
            long double sm = 0.0L;
            Sec2HMS(e.GetDaySecond(), h, m, sm);
            t.Uns(e.GetWeekDay(), 2, ' ');
            t.Lit("  ");
            t.Uns(h, 2, '0');
            t.Chr(':');
            t.Uns(m, 2, '0');
            t.Chr(':');
            t.Float(sm, nd, static_cast<int>(nd) + 3, '0');
          }
          break;
        }
      }
    }
  }
  os.fill(' ');
  return os;
}
