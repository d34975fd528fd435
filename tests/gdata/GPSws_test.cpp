// GPSws: validation, advancing, conversions both ways and the print layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "gdata/GPSws.h"
#include "testutil.h"

namespace {

// The conversions and the stream input report this place too, because their results pass through
// the same validation.
const char kPlace[] = "Function:   GPSws::TestDatum()";

void ExpectError(const std::function<void()>& f, const std::string& msg) {
  tu::ChildResult r = tu::InChild(f);
  EXPECT_EQ(1, r.status) << msg;
  EXPECT_TRUE(tu::SameText(tu::ErrFrame(kPlace, msg), r.err));
}

// PrintFormat is shared by every print of a GPSws, so the old value is put back; otherwise later
// output would depend on which layout was tried last.
std::string Print(const GPSws& g, uint16_t format) {
  const uint16_t keep = gpswsns::PrintFormat;
  gpswsns::PrintFormat = format;
  std::ostringstream os;
  os << g;
  gpswsns::PrintFormat = keep;
  return os.str();
}

}  // namespace

TEST(GPSws, ValidationFrames) {
  ExpectError([] { GPSws g(12000, 0.0L); }, "Input GPS WEEK not valid!");
  // A week has 7 * 86400 = 604800 seconds, and that value already belongs to the next week, so the
  // valid range ends just below it.
  ExpectError([] { GPSws g(1937, 604800.0L); }, "Input GPS SECOND not valid!");
  ExpectError([] { GPSws g(1937, -0.5L); }, "Input GPS SECOND not valid!");
  ExpectError([] { std::istringstream is("1937"); GPSws g; is >> g; }, "Input GPS SECOND not valid!");
  GPSws g(11999, 604799.5L);
  EXPECT_EQ(11999, g.GetWeek());
  std::istringstream is("1937 4436.5");
  is >> g;
  EXPECT_EQ(1937, g.GetWeek());
  EXPECT_EQ(4436.5L, g.GetSecond());
  EXPECT_TRUE(TestGPSDayOfWeek(6));
  EXPECT_FALSE(TestGPSDayOfWeek(7));
}

TEST(GPSws, AdvanceBySecondsAndWeeks) {
  struct Case {
    uint16_t w;
    long double s, add;
    uint16_t ww;
    long double ws;
  } cases[] = {{1937, 604799.5L, 1.0L, 1938, 0.5L},
               {1937, 10.0L, -20.0L, 1936, 604790.0L},
               {1937, 0.0L, 700000.0L, 1938, 95200.0L},
               {1937, 0.0L, -3.0L * 604800.0L, 1934, 0.0L}};
  // The week carries or borrows as often as needed: 10 - 20 = -10 becomes 604790 in week 1936, and
  // 700000 leaves 95200 in 1938. Exactly three weeks back must give second 0 and not 604800.
  for (const Case& c : cases) {
    GPSws g(c.w, c.s);
    g += c.add;
    EXPECT_EQ(c.ww, g.GetWeek()) << static_cast<double>(c.add);
    EXPECT_EQ(c.ws, g.GetSecond()) << static_cast<double>(c.add);
  }
  GPSws g(1937, 90000.0L);
  // The type chooses the meaning: uint16_t adds weeks, long double adds seconds. The second stays
  // at 90000 = 86400 + 3600, which is day 1, second 3600.
  g += static_cast<uint16_t>(3);
  EXPECT_EQ(1940, g.GetWeek());
  EXPECT_EQ(1, g.GetWeekDay());
  EXPECT_EQ(3600.0L, g.GetDaySecond());
}

TEST(GPSws, Conversions) {
  GPSws a = ymdhms2GPSws(ymdhms(2017, 2, 19, 0, 0, 0.0L));
  EXPECT_EQ(1937, a.GetWeek());
  EXPECT_EQ(0.0L, a.GetSecond());
  // Week 0 starts at day 44244, and 57803 - 44244 = 13559 = 1937 * 7, so this is the first day of
  // week 1937.
  GPSws b = mjd2GPSws(mjd(57803, 4436.0L));
  EXPECT_EQ(1937, b.GetWeek());
  EXPECT_EQ(4436.0L, b.GetSecond());
  GPSws zero = ymdhms2GPSws(ymdhms(1980, 1, 6, 0, 0, 0.0L));
  EXPECT_EQ(0, zero.GetWeek());
  EXPECT_EQ(1024, mjd2GPSws(mjd(51412, 0.0L)).GetWeek());   // 1999-08-22
  EXPECT_EQ(2048, mjd2GPSws(mjd(58580, 0.0L)).GetWeek());   // 2019-04-07
  // Saturday just before midnight stays in its week.
  GPSws sat = ymdhms2GPSws(ymdhms(2017, 2, 25, 23, 59, 59.999999999999L));
  EXPECT_EQ(1937, sat.GetWeek());
  EXPECT_LT(sat.GetSecond(), 604800.0L);
  // Back to mjd and calendar.
  mjd m = GPSws2mjd(GPSws(1937, 2 * 86400.0L + 4436.25L));
  EXPECT_EQ(57805u, m.GetMJDay());
  EXPECT_EQ(4436.25L, m.GetSecond());
  ymdhms c = GPSws2ymdhms(GPSws(1937, 6 * 86400.0L + 86399.5L));
  EXPECT_EQ(25, c.GetDay());
  EXPECT_EQ(23, c.GetHour());
  EXPECT_EQ(59, c.GetMinute());
  EXPECT_NEAR(59.5, static_cast<double>(c.GetSecond()), 1e-9);
  // Every day from 1980-01-06 to 2199-12-31 goes there and back.
  for (uint32_t d = 44244; d <= 124592; d += 1) {
    // A half second is exact in binary, so the seconds can be compared for equality. ASSERT stops
    // at the first bad day instead of reporting some 80000 of them.
    GPSws g = mjd2GPSws(mjd(d, 43200.5L));
    ASSERT_EQ(d, GPSws2mjd(g).GetMJDay());
    ASSERT_EQ(43200.5L, GPSws2mjd(g).GetSecond());
  }
}

TEST(GPSws, EpochsBefore1980EndTheRun) {
  // Day 44243 is the last one before week 0, and it is refused through the second, not the week.
  // Day 150000 falls in week 15108, above the limit of 11999.
  ExpectError([] { mjd2GPSws(mjd(44243, 0.0L)); }, "Input GPS SECOND not valid!");
  ExpectError([] { ymdhms2GPSws(ymdhms(1980, 1, 5, 23, 59, 59.0L)); }, "Input GPS SECOND not valid!");
  ExpectError([] { mjd2GPSws(mjd(150000, 0.0L)); }, "Input GPS WEEK not valid!");
}

TEST(GPSws, Layouts) {
  // Second 4436 is 1 h 13 min 56 s of day 0, which the layout with hours shows as 01:13:56.0.
  const GPSws g(1937, 4436.0L);
  EXPECT_EQ(" 1937   4436.0", Print(g, gpswsns::GPSWS));
  EXPECT_EQ(" 1937 0  4436.0", Print(g, gpswsns::GPSWDS));
  EXPECT_EQ(" 1937 0  01:13:56.0", Print(g, gpswsns::GPSWDHMS));
  EXPECT_EQ(" 1937 0", Print(g, gpswsns::GPSWD));
  EXPECT_EQ(" 1937   4436.00000000", Print(g, gpswsns::SP3));
  EXPECT_EQ("", Print(g, 9));
  EXPECT_EQ(" 0042 3", Print(GPSws(42, 3 * 86400.0L + 1.0L), gpswsns::GPSWD));
  // A second that rounds to the end of the day or week carries.
  const GPSws end(1937, 604799.96L);
  // With one decimal 604799.96 would print as 604800.0, a second that no week has, so the rounding
  // must come before the split into week, day and time.
  EXPECT_EQ(" 1938      0.0", Print(end, gpswsns::GPSWS));
  EXPECT_EQ(" 1938 0     0.0", Print(end, gpswsns::GPSWDS));
  EXPECT_EQ(" 1938 0  00:00:00.0", Print(end, gpswsns::GPSWDHMS));
  EXPECT_EQ(" 1937 2  00:00:00.0", Print(GPSws(1937, 2 * 86400.0L - 0.01L), gpswsns::GPSWDHMS));
}
