// Calendar <-> MJD conversions against public reference dates and an
// independent day-by-day calendar walk; leap-year rule; the leap-second
// table; rounding as printf rounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "gdata/TimeConverse.h"
#include "testutil.h"

namespace {

// Runs f in a child process, since the error path under test ends the run and would otherwise take
// the whole test program with it. The child must exit with status 1 and its error text must equal
// the frame built from place and msg.
void ExpectError(const std::function<void()>& f, const std::string& place,
                 const std::string& msg) {
  tu::ChildResult r = tu::InChild(f);
  EXPECT_EQ(1, r.status) << msg;
  EXPECT_TRUE(tu::SameText(tu::ErrFrame(place, msg), r.err));
}

// The frame names the datum test of ymdhms, not mjd2ymdhms, because a day outside the calendar
// range is refused when the resulting epoch is validated.
const char kYmdPlace[] = "Function:   ymdhms::TestDatum()";

}  // namespace

TEST(TimeConverse, LeapYearRule) {
  // The casts pick between two overloads: the uint16_t one is tested as a truth value, the int32_t
  // one as the number 0 or 1. Year 0 and negative years count as common years in both, although 0
  // divides by 400.
  EXPECT_TRUE(LeapYear(static_cast<uint16_t>(2000)));
  EXPECT_TRUE(LeapYear(static_cast<uint16_t>(2016)));
  EXPECT_FALSE(LeapYear(static_cast<uint16_t>(1900)));
  EXPECT_FALSE(LeapYear(static_cast<uint16_t>(2100)));
  EXPECT_FALSE(LeapYear(static_cast<uint16_t>(2017)));
  EXPECT_FALSE(LeapYear(static_cast<uint16_t>(0)));
  EXPECT_EQ(1, LeapYear(static_cast<int32_t>(2400)));
  EXPECT_EQ(0, LeapYear(static_cast<int32_t>(2200)));
  EXPECT_EQ(0, LeapYear(static_cast<int32_t>(0)));
  EXPECT_EQ(0, LeapYear(static_cast<int32_t>(-4)));
}

TEST(TimeConverse, FieldTests) {
  // The limits are exclusive at 1900 and 2200, so the admitted years are 1901 to 2199.
  EXPECT_FALSE(TestYear(1900));
  EXPECT_TRUE(TestYear(1901));
  EXPECT_TRUE(TestYear(2199));
  EXPECT_FALSE(TestYear(2200));
  EXPECT_FALSE(TestMonth(0));
  EXPECT_FALSE(TestMonth(13));
  EXPECT_TRUE(TestDay(29, 2, 2000));
  EXPECT_FALSE(TestDay(29, 2, 2100));
  EXPECT_FALSE(TestDay(31, 4, 2017));
  EXPECT_TRUE(TestDay(31, 12, 2017));
  EXPECT_FALSE(TestDay(0, 1, 2017));
  EXPECT_TRUE(TestDay(29, 14, 2016));  // any other month takes the February rule
  EXPECT_FALSE(TestDay(29, 14, 2017));
  EXPECT_FALSE(TestHour(24));
  EXPECT_FALSE(TestMinute(60));
  EXPECT_TRUE(TestSecond(0.0L));
  EXPECT_FALSE(TestSecond(60.0L));
  // Zero is a hard lower limit: even -1e-30 is refused, with no tolerance for rounding noise. NaN
  // is refused too.
  EXPECT_FALSE(TestSecond(-1e-30L));
  EXPECT_FALSE(TestSecond(std::nanl("")));
  EXPECT_TRUE(TestDOY(366, 2016));
  EXPECT_FALSE(TestDOY(366, 2017));
  EXPECT_FALSE(TestDOY(0, 2017));
  // An mjd day may go up to 199999, well past 124592, the last day with a calendar form. A valid
  // mjd can therefore still fail to convert.
  EXPECT_TRUE(TestMJDay(199999));
  EXPECT_FALSE(TestMJDay(200000));
}

TEST(TimeConverse, PublicReferenceDates) {
  // The rows around the end of February 2100 show that it has no leap day: 28 February is 88127
  // and 1 March is 88128.
  struct Case {
    int y, m, d;
    int64_t mjday;
  } cases[] = {
      {1858, 11, 17, 0},     {1900, 1, 1, 15020},   {1901, 1, 1, 15385},  {1970, 1, 1, 40587},
      {1980, 1, 6, 44244},   {1995, 10, 10, 50000}, {1999, 8, 22, 51412}, {2000, 1, 1, 51544},
      {2000, 2, 29, 51603},  {2017, 2, 19, 57803},  {2019, 4, 7, 58580},  {2023, 2, 25, 60000},
      {2100, 2, 28, 88127},  {2100, 3, 1, 88128},   {2100, 12, 31, 88433}, {2101, 1, 1, 88434},
      {2199, 12, 31, 124592},
  };
  for (const Case& c : cases) {
    // The two plain day-number functions are not bound to the years 1901 to 2199, so the rows of
    // 1858 and 1900 are checked through them as well.
    EXPECT_EQ(c.mjday, CalendarDayNumber(c.y, static_cast<uint16_t>(c.m), static_cast<uint16_t>(c.d)))
        << c.y << "-" << c.m << "-" << c.d;
    int64_t y = 0;
    uint16_t m = 0, d = 0;
    DayNumberCalendar(c.mjday, y, m, d);
    EXPECT_EQ(c.y, y) << c.mjday;
    EXPECT_EQ(c.m, m) << c.mjday;
    EXPECT_EQ(c.d, d) << c.mjday;
    // ymdhms refuses 1900 and earlier, and building one for those rows would end the test program.
    if (c.y > 1900) {
      ymdhms e(static_cast<uint16_t>(c.y), static_cast<uint16_t>(c.m), static_cast<uint16_t>(c.d), 0, 0,
               0.0L);
      EXPECT_EQ(c.mjday, ymdhms2mjd(e).GetMJDay());
    }
  }
}

// Walks every day from 1901-01-01 to 2199-12-31 with its own month lengths
// and checks both conversions and the day of the week.
TEST(TimeConverse, EveryAdmittedDayRoundTrips) {
  // The leap rule is written out again here so that a mistake in LeapYear cannot hide itself.
  auto leap = [](int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); };
  const int len[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  uint32_t expect = 15385;
  int weekday = 2;  // 1901-01-01 was a Tuesday (0 = Sunday)
  int failures = 0;
  for (int y = 1901; y <= 2199; ++y) {
    for (int m = 1; m <= 12; ++m) {
      int n = len[m] + ((m == 2 && leap(y)) ? 1 : 0);
      // The loop header moves the expected day number and the weekday on together with d, so both
      // stay in step across month and year ends.
      for (int d = 1; d <= n; ++d, ++expect, weekday = (weekday + 1) % 7) {
        ymdhms e(static_cast<uint16_t>(y), static_cast<uint16_t>(m), static_cast<uint16_t>(d), 12, 30,
                 15.25L);
        mjd j = ymdhms2mjd(e);
        ymdhms back = mjd2ymdhms(j);
        // 12:30:15.25 is 43200 + 1800 + 15.25 = 45015.25 s, which is exact in binary and can be
        // compared with ==. The way back may round, so its second gets a tolerance. For the
        // weekday, day 15385 gives (15385 + 3) % 7 = 2, a Tuesday.
        bool ok = j.GetMJDay() == expect && j.GetSecond() == 45015.25L && back.GetYear() == y &&
                  back.GetMonth() == m && back.GetDay() == d && back.GetHour() == 12 &&
                  back.GetMinute() == 30 && std::fabs(back.GetSecond() - 15.25L) < 1e-9L &&
                  static_cast<int>((expect + 3) % 7) == weekday;
        // Only the first four failures are printed, but all are counted, so one systematic error
        // does not flood the log with over 100000 messages.
        if (!ok && ++failures < 5) {
          ADD_FAILURE() << y << "-" << m << "-" << d << " gave MJD " << j.GetMJDay() << ", expected "
                        << expect;
        }
      }
    }
  }
  EXPECT_EQ(0, failures);
  // The counter ends one past 2199-12-31, which proves that the walk covered the whole range.
  EXPECT_EQ(124593u, expect);
}

TEST(TimeConverse, EpochWithTimeOfDay) {
  ymdhms e(2017, 2, 19, 1, 13, 56.0L);
  mjd j = ymdhms2mjd(e);
  EXPECT_EQ(57803u, j.GetMJDay());
  // 1 h 13 min 56 s is 3600 + 780 + 56 = 4436 s.
  EXPECT_EQ(4436.0L, j.GetSecond());
  ymdhms b = mjd2ymdhms(j);
  EXPECT_EQ(2017, b.GetYear());
  EXPECT_EQ(2, b.GetMonth());
  EXPECT_EQ(19, b.GetDay());
  EXPECT_EQ(1, b.GetHour());
  EXPECT_EQ(13, b.GetMinute());
  EXPECT_NEAR(56.0, static_cast<double>(b.GetSecond()), 1e-9);
}

TEST(TimeConverse, SecondsAtTheEndOfTheDayBelongToTheNextDay) {
  // Calendar epoch within 1e-10 s of midnight: 0 s of the next day.
  mjd j = ymdhms2mjd(ymdhms(2017, 2, 19, 23, 59, 59.99999999995L));
  EXPECT_EQ(57804u, j.GetMJDay());
  EXPECT_EQ(0.0L, j.GetSecond());
  // An mjd second just below 86400 (outside the 1e-12 band of +=) converts
  // to 00:00:00 of the next day, also across a year end.
  ymdhms b = mjd2ymdhms(mjd(57803, 86400.0L - 5e-11L));
  EXPECT_EQ(2017, b.GetYear());
  EXPECT_EQ(2, b.GetMonth());
  EXPECT_EQ(20, b.GetDay());
  EXPECT_EQ(0, b.GetHour());
  EXPECT_EQ(0, b.GetMinute());
  EXPECT_EQ(0.0L, b.GetSecond());
  ymdhms n = mjd2ymdhms(mjd(57753, 86400.0L - 1e-11L));  // 2016-12-31
  EXPECT_EQ(2017, n.GetYear());
  EXPECT_EQ(1, n.GetMonth());
  EXPECT_EQ(1, n.GetDay());
}

TEST(TimeConverse, DaysWithoutCalendarFormEndTheRun) {
  // The three days are 1900-12-31, 2200-01-01 and the highest day an mjd accepts. Each is a valid
  // mjd, so the error comes from the calendar side.
  ExpectError([] { mjd2ymdhms(mjd(15384, 0.0L)); }, kYmdPlace, "Input YEAR not valid!");
  ExpectError([] { mjd2ymdhms(mjd(124593, 0.0L)); }, kYmdPlace, "Input YEAR not valid!");
  ExpectError([] { mjd2ymdhms(mjd(199999, 0.0L)); }, kYmdPlace, "Input YEAR not valid!");
  // The last second of 2199 still converts.
  ymdhms last = mjd2ymdhms(mjd(124592, 86399.5L));
  EXPECT_EQ(2199, last.GetYear());
  EXPECT_EQ(31, last.GetDay());
}

TEST(TimeConverse, LeapSecondTable) {
  // The values are GPS time minus UTC: 0 at day 44244, where GPS time starts, and 18 from 2017 on.
  // Days before the first step keep -9.
  struct Case {
    uint32_t day;
    int32_t v;
  } cases[] = {{41000, -9}, {41317, -9}, {41498, -9}, {41499, -8}, {44238, -1}, {44239, 0},
               {44244, 0},  {51178, 12}, {51179, 13}, {57753, 17}, {57754, 18}, {60000, 18}};
  for (const Case& c : cases) EXPECT_EQ(c.v, LeapSecond(mjd(c.day, 0.0L))) << c.day;
  // Each step of the table lies on 1 January or 1 July.
  const struct {
    int y, m;
  } steps[] = {{1972, 7}, {1973, 1}, {1974, 1}, {1975, 1}, {1976, 1}, {1977, 1}, {1978, 1},
               {1979, 1}, {1980, 1}, {1981, 7}, {1982, 7}, {1983, 7}, {1985, 7}, {1988, 1},
               {1990, 1}, {1991, 1}, {1992, 7}, {1993, 7}, {1994, 7}, {1996, 1}, {1997, 7},
               {1999, 1}, {2006, 1}, {2009, 1}, {2012, 7}, {2015, 7}, {2017, 1}};
  // Starting from -9, the 27 steps lead to 18, the last value of the table above.
  int32_t before = -9;
  for (const auto& s : steps) {
    // The new value must hold from 0 s of the step day, and the old one must still hold on the day
    // before.
    uint32_t d = static_cast<uint32_t>(CalendarDayNumber(s.y, static_cast<uint16_t>(s.m), 1));
    EXPECT_EQ(before, LeapSecond(mjd(d - 1, 0.0L))) << s.y << "-" << s.m;
    EXPECT_EQ(before + 1, LeapSecond(mjd(d, 0.0L))) << s.y << "-" << s.m;
    before += 1;
  }
}

TEST(TimeConverse, RoundUnitsAgreesWithPrintf) {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> sec(0.0, 86400.0);
  // Gives x in units of 10^-n by printing it with n decimals and reading the digits without the
  // point: 59.96 with n = 1 prints as 60.0 and gives 600. It works for non-negative x only, since
  // a minus sign would be read as a digit.
  auto viaPrintf = [](long double x, unsigned n) {
    char b[64];
    std::snprintf(b, sizeof(b), "%.*Lf", static_cast<int>(n), x);
    int64_t u = 0;
    for (const char* p = b; *p; ++p)
      if (*p != '.') u = u * 10 + (*p - '0');
    return u;
  };
  for (int k = 0; k < 20000; ++k) {
    unsigned n = static_cast<unsigned>(k % 9);
    long double x = sec(rng);
    if (k % 3 == 0) x = std::floor(x * 20.0L) / 20.0L + 0.025L;  // near half-way values
    // For k = 19, n is 1 and the fraction is 0.95, so 12.95 lies next to the middle between 12.9
    // and 13.0. The double nearest to the text is slightly off that middle, and its stored value
    // decides the direction.
    if (k % 3 == 1) x = static_cast<double>(std::floor(x) + 0.05 * (k % 20));  // doubles from text
    int64_t u = -1;
    ASSERT_TRUE(RoundUnits(x, n, u));
    ASSERT_EQ(viaPrintf(x, n), u) << static_cast<double>(x) << " n=" << n;
  }
  int64_t u = 0;
  EXPECT_TRUE(RoundUnits(0.25L, 1, u));
  EXPECT_EQ(2, u);  // exact half: printf keeps the even digit
  EXPECT_TRUE(RoundUnits(59.96L, 1, u));
  // 599.6 tenths round to 600, which is 60.0 s. Carrying that into the minute is left to RoundHMS.
  EXPECT_EQ(600, u);
  EXPECT_FALSE(RoundUnits(-0.1L, 1, u));
  EXPECT_FALSE(RoundUnits(std::nanl(""), 1, u));
  EXPECT_FALSE(RoundUnits(1.0L, 16, u));
}

TEST(TimeConverse, RoundHMSCarriesTheRoundedSecond) {
  // The second is rounded before it is split, so 59.96 becomes 0 h 1 min 0.0 s and never 60.0 s. A
  // full day stays 24 h and is not wrapped to 0.
  struct Case {
    long double in;
    uint16_t h, m;
    long double s;
  } cases[] = {{3723.0L, 1, 2, 3.0L},   {59.96L, 0, 1, 0.0L},       {3599.96L, 1, 0, 0.0L},
               {59.94L, 0, 0, 59.9L},  {0.04L, 0, 0, 0.0L},        {86400.0L, 24, 0, 0.0L},
               {3600.0L - 1e-11L, 1, 0, 0.0L}};
  for (const Case& c : cases) {
    // Start values that no case expects show that all three outputs are really written.
    uint16_t h = 99, m = 99;
    long double s = -1;
    RoundHMS(c.in, 1, h, m, s);
    EXPECT_EQ(c.h, h) << static_cast<double>(c.in);
    EXPECT_EQ(c.m, m) << static_cast<double>(c.in);
    // The seconds are compared as printed text, because 59.9 has no exact binary form and may
    // differ in its last bits.
    char got[16], want[16];
    std::snprintf(got, sizeof(got), "%5.1Lf", s);
    std::snprintf(want, sizeof(want), "%5.1Lf", c.s);
    EXPECT_STREQ(want, got) << static_cast<double>(c.in);
  }
}
