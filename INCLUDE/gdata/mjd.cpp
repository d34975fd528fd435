// mjd: Modified Julian Date epochs, their tests, arithmetic and stream output.
#include "gdata/mjd.h"

#include <cmath>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>

#include "functions/FunConst.h"
#include "gdata/EpochText.h"
#include "pgminc/ProgramError.h"

namespace mjdns {
// Keeps an epoch as a day number and a second of that day, with the arithmetic, comparisons and
// stream forms built on that pair. Construction from values, copying, assignment and Set end in
// TestDatum, whereas the += and -= operators leave the result untested until the next such step.
// Output rounds the second before splitting it into fields, so that a carry reaches the day
// number.
uint16_t NDecSecond = 1;
uint16_t PrintFormat = MJDSEC;
}  // namespace mjdns

mjd::mjd(uint32_t day, long double sec) : mjday(day), second(sec) { TestDatum(); }

// Testing the copy means an epoch pushed out of range by += is reported once it is copied.
mjd::mjd(const mjd& src) : mjday(src.mjday), second(src.second) { TestDatum(); }

mjd& mjd::operator=(const mjd& src) {
  if (this == &src) return *this;
  mjday = src.mjday;
  second = src.second;
  TestDatum();
  return *this;
}

mjd& mjd::operator=(long double decday) {
  // A value without a day number in the unsigned range gets an invalid day,
  // which the test reports.
  if (decday >= 0.0L && decday < 4.0e9L) {
    // For example 51544.25 gives day 51544 and second 21600.
    const long double whole = std::floor(decday);
    mjday = static_cast<uint32_t>(whole);
    second = (decday - whole) * tcns::SECDAY;
  } else {
    mjday = static_cast<uint32_t>(tcns::MAX_MJD_DAY);
    second = 0.0L;
  }
  TestDatum();
  return *this;
}

void mjd::Set(uint32_t day, long double sec) {
  mjday = day;
  second = sec;
  TestDatum();
}

// Splits |s| into whole days and a rest below one day, applies both with the sign of s, then
// brings the second back into the day. From second 50, adding -86500 takes off one day and 100 s;
// the second becomes -50, so another day is borrowed and 86350 remains.
mjd& mjd::operator+=(long double s) {
  const long double sign = (s < 0.0L) ? -1.0L : 1.0L;
  const long double a = std::fabs(s);
  // Beyond any day number (or not a number): leave an invalid day for the
  // next test to report.
  if (!(a < 3.0e14L)) {
    mjday = std::numeric_limits<uint32_t>::max();
    second = 0.0L;
    return *this;
  }
  // The limit above keeps the quotient below about 3.5e9, which fits 32 bits.
  const uint32_t d = static_cast<uint32_t>(a / tcns::SECDAY);
  const long double r = a - static_cast<long double>(d) * tcns::SECDAY;
  if (sign < 0) {
    mjday -= d;
  } else {
    mjday += d;
  }
  second += sign * r;
  if (second < 0.0L) {
    mjday -= 1;
    second += tcns::SECDAY;
  }
  if (second > tcns::SECDAY) {
    mjday += 1;
    second -= tcns::SECDAY;
  }
  // Catches a second of exactly 86400, which the test above lets through, and one a rounding error
  // short of it.
  if (std::fabs(second - tcns::SECDAY) < 1e-12L) {
    mjday += 1;
    second = 0.0L;
  }
  return *this;
}

mjd& mjd::operator-=(long double s) { return *this += -s; }

mjd& mjd::operator+=(int32_t days) {
  // Unsigned arithmetic wraps, so the cast of -1 lowers the day by one; going below day 0 gives a
  // huge number that TestMJDay rejects.
  mjday += static_cast<uint32_t>(days);
  return *this;
}

mjd& mjd::operator-=(int32_t days) {
  mjday -= static_cast<uint32_t>(days);
  return *this;
}

bool mjd::operator==(const mjd& o) const {
  if (this == &o) return true;
  // The tolerance applies within one day number only. As < and > are exact, seconds 5e-14 apart
  // satisfy both == and one of those.
  return mjday == o.mjday && std::fabs(second - o.second) < 1e-13L;
}

bool mjd::operator>(const mjd& o) const {
  if (this == &o) return false;
  return mjday > o.mjday || (mjday == o.mjday && second > o.second);
}

bool mjd::operator<(const mjd& o) const {
  if (this == &o) return false;
  return mjday < o.mjday || (mjday == o.mjday && second < o.second);
}

bool mjd::operator>=(const mjd& o) const {
  if (this == &o) return true;
  return mjday > o.mjday || (mjday == o.mjday && second - o.second > -1e-14L);
}

bool mjd::operator<=(const mjd& o) const {
  if (this == &o) return true;
  return mjday < o.mjday || (mjday == o.mjday && second - o.second < 1e-14L);
}

// The leading :: selects the free function; a plain name would find this member.
bool mjd::TestMJDay() const { return ::TestMJDay(mjday); }

// NaN fails both comparisons and so counts as invalid.
bool mjd::TestSecond() const { return second >= 0.0L && second < tcns::SECDAY; }

void mjd::TestDatum() const {
  if (!TestMJDay()) ProgramError("Function:   mjd::TestDatum()", "Input MJ DAY not valid!", false);
  if (!TestSecond()) ProgramError("Function:   mjd::TestDatum()", "Input SECOND not valid!", false);
}

long double operator-(const mjd& a, const mjd& b) {
  const uint32_t da = a.GetMJDay();
  const uint32_t db = b.GetMJDay();
  // The smaller day is taken from the larger because an unsigned difference would wrap. Day 10
  // second 100 minus day 11 second 50 gives 50 - 86400 = -86350.
  if (da >= db) {
    return static_cast<long double>(da - db) * tcns::SECDAY + (a.GetSecond() - b.GetSecond());
  }
  return (a.GetSecond() - b.GetSecond()) - static_cast<long double>(db - da) * tcns::SECDAY;
}

std::istream& operator>>(std::istream& is, mjd& e) {
  uint32_t day = 0;
  long double sec = 0.0L;
  // A field that cannot be read is taken as invalid, so the test names it.
  if (!(is >> day)) day = static_cast<uint32_t>(tcns::MAX_MJD_DAY);
  // A failed day read leaves the stream failed, so this read fails too; TestDatum then names the
  // day first.
  if (!(is >> sec)) sec = std::numeric_limits<long double>::quiet_NaN();
  e.Set(day, sec);
  return is;
}

std::ostream& operator<<(std::ostream& os, const mjd& e) {
  const unsigned n = mjdns::NDecSecond;
  const long double s = e.GetSecond();
  uint64_t day = e.GetMJDay();
  os.setf(std::ios::fixed, std::ios::floatfield);
  os.width(0);
  {
    EpochText t(os);
    int64_t units = 0;
    switch (mjdns::PrintFormat) {
      case mjdns::MJDSEC:
        // Day w6, second of day w(N+7).N; a second that rounds up to
        // 86400 is 0 of the next day.
        os.precision(n);
        if (RoundUnits(s, n, units)) {
          const int64_t full = 86400 * Pow10i(n);
          // With one decimal, 86399.97 rounds to 864000 units, which equals full, and prints as
          // 0.0 of the next day. A second already at or beyond 86400 is not carried.
          if (units >= full && s < tcns::SECDAY) {
            units -= full;
            ++day;
          }
          t.Uns(day, 6, ' ');
          t.Fixed(units, n, static_cast<int>(n) + 7, ' ');
        } else {
          t.Uns(day, 6, ' ');
          t.Float(s, n, static_cast<int>(n) + 7, ' ');
        }
        break;
      case mjdns::MJDDEC:
        os.precision(n);
        t.Float(e.GetMJDDec(), n, static_cast<int>(n) + 7, ' ');
        break;
      case mjdns::MJDHMS:
        // Day w6, "  ", hh:mm:ss.s zero-filled.
        os.precision(n);
        if (RoundUnits(s, n, units)) {
          const int64_t per = Pow10i(n);
          int64_t whole = units / per;
          if (whole >= 86400 && s < tcns::SECDAY) {
            whole -= 86400;
            // units must drop by the same day as whole, since the seconds field below is formed
            // from both.
            units -= 86400 * per;
            ++day;
          }
          t.Uns(day, 6, ' ');
          t.Lit("  ");
          t.Uns(static_cast<uint64_t>(whole / 3600), 2, '0');
          t.Chr(':');
          t.Uns(static_cast<uint64_t>(whole / 60 % 60), 2, '0');
          t.Chr(':');
          // Takes the full minutes off and keeps the decimals: 3725.5 s with one decimal has 37255
          // units, less 3720 * 10 leaves 55, printed as 05.5 after 01:02.
          t.Fixed(units - (whole - whole % 60) * per, n, static_cast<int>(n) + 3, '0');
        } else {
          uint16_t h = 0, m = 0;
          long double sm = 0.0L;
          Sec2HMS(s, h, m, sm);
          t.Uns(day, 6, ' ');
          t.Lit("  ");
          t.Uns(h, 2, '0');
          t.Chr(':');
          t.Uns(m, 2, '0');
          t.Chr(':');
          t.Float(sm, n, static_cast<int>(n) + 3, '0');
        }
        break;
      case mjdns::MJD:
        t.Uns(day, 6, ' ');
        break;
      case mjdns::SP3: {
        // Day w6 and the fraction of the day w16.13.
        os.precision(13);
        const long double frac = s / tcns::SECDAY;
        if (RoundUnits(frac, 13, units)) {
          // The carry is the same as for seconds, but one whole day is here 10^13 units.
          if (units >= Pow10i(13) && s < tcns::SECDAY) {
            units -= Pow10i(13);
            ++day;
          }
          t.Uns(day, 6, ' ');
          t.Fixed(units, 13, 16, ' ');
        } else {
          t.Uns(day, 6, ' ');
          t.Float(frac, 13, 16, ' ');
        }
        break;
      }
      default:
        break;
    }
  }
  // Leaves blank as the fill character, whatever the caller had set before.
  os.fill(' ');
  return os;
}
