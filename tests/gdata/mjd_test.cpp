// mjd: validation frames, advancing, comparisons, differences, stream
// input and the day-number print layouts.
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include "gdata/mjd.h"
#include "testutil.h"

namespace {

// The frame line expected in every refusal of these tests. Constructor, Set, assignment, copy and
// stream input must all report their bad values from this one place, or ExpectError fails.
const char kPlace[] = "Function:   mjd::TestDatum()";

// A refusal ends the process, so f runs through tu::InChild. The exit status must be 1 and the
// error text must match the frame built from kPlace and msg.
void ExpectError(const std::function<void()>& f, const std::string& msg) {
  tu::ChildResult r = tu::InChild(f);
  EXPECT_EQ(1, r.status) << msg;
  EXPECT_TRUE(tu::SameText(tu::ErrFrame(kPlace, msg), r.err));
}

// The layout is chosen by the global mjdns::PrintFormat, so the former value is put back after
// printing; otherwise a layout set here would carry over into later output.
std::string Print(const mjd& e, uint16_t format = mjdns::MJDSEC) {
  const uint16_t keep = mjdns::PrintFormat;
  mjdns::PrintFormat = format;
  std::ostringstream os;
  os << e;
  mjdns::PrintFormat = keep;
  return os.str();
}

}  // namespace

TEST(mjd, DefaultAndAccessors) {
  mjd d;
  EXPECT_EQ(0u, d.GetMJDay());
  EXPECT_EQ(0.0L, d.GetSecond());
  mjd e(57803, 43200.0L);
  EXPECT_EQ(57803.5L, e.GetMJDDec());
  mjd f;
  // The fraction becomes seconds: 0.25 * 86400 = 21600. These values are exact in binary, so they
  // can be compared without a tolerance.
  f = 51544.25L;
  EXPECT_EQ(51544u, f.GetMJDay());
  EXPECT_EQ(21600.0L, f.GetSecond());
}

TEST(mjd, InvalidValuesEndTheRun) {
  ExpectError([] { mjd e(200000, 0.0L); }, "Input MJ DAY not valid!");
  // The seconds of a day run from 0 up to but not including 86400; the upper end belongs to the
  // next day.
  ExpectError([] { mjd e(1, 86400.0L); }, "Input SECOND not valid!");
  ExpectError([] { mjd e(1, -1e-9L); }, "Input SECOND not valid!");
  // NaN compares false with both limits, so a plain test for "too small or too large" would let it
  // through.
  ExpectError([] { mjd e(1, std::numeric_limits<long double>::quiet_NaN()); },
              "Input SECOND not valid!");
  ExpectError([] {
    mjd e;
    e.Set(250000, 1.0L);
  }, "Input MJ DAY not valid!");
  ExpectError([] {
    mjd e;
    e = -3.5L;
  }, "Input MJ DAY not valid!");
  // += does not test; the next copy does.
  ExpectError([] {
    mjd e(199999, 0.0L);
    // The int32_t overload counts days, the floating-point one seconds. 199999 + 1 gives 200000,
    // the first day refused above.
    e += static_cast<int32_t>(1);
    mjd copy(e);
  }, "Input MJ DAY not valid!");
}

TEST(mjd, AdvanceBySecondsAndDays) {
  // Start day and second, seconds to add, expected day and second. Example: 10 - 20 = -10 borrows
  // a day and gives 57802, 86390. A start only 5e-13 s before midnight moves to the next day even
  // when nothing is added; in double precision that start would already round to 86400.
  struct Case {
    uint32_t d;
    long double s, add;
    uint32_t wd;
    long double ws;
  } cases[] = {
      {57803, 86399.5L, 1.0L, 57804, 0.5L},
      {57803, 10.0L, -20.0L, 57802, 86390.0L},
      {57803, 86400.0L - 5e-13L, 0.0L, 57804, 0.0L},
      {57803, 0.0L, 3.0L * 86400.0L + 7.0L, 57806, 7.0L},
      {57803, 100.0L, -2.0L * 86400.0L - 50.0L, 57801, 50.0L},
      {57803, 0.0L, -0.0L, 57803, 0.0L},
  };
  for (const Case& c : cases) {
    mjd e(c.d, c.s);
    e += c.add;
    EXPECT_EQ(c.wd, e.GetMJDay()) << static_cast<double>(c.add);
    EXPECT_NEAR(static_cast<double>(c.ws), static_cast<double>(e.GetSecond()), 1e-9);
  }
  mjd e(57803, 10.0L);
  // A double takes the seconds overload: 10 - 20 s steps back into day 57802.
  e -= 20.0;
  EXPECT_EQ(57802u, e.GetMJDay());
  e += static_cast<int32_t>(3);
  EXPECT_EQ(57805u, e.GetMJDay());
  e -= static_cast<int32_t>(5);
  EXPECT_EQ(57800u, e.GetMJDay());
  // Not a number of seconds: an invalid day that the next test reports.
  ExpectError([] {
    mjd x(57803, 0.0L);
    x += std::numeric_limits<long double>::quiet_NaN();
    x.TestDatum();
  }, "Input MJ DAY not valid!");
}

TEST(mjd, ComparisonsWithTolerances) {
  mjd a(57803, 100.0L), b(57803, 100.0L + 5e-15L), c(57804, 0.0L);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a >= b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(b >= a);
  // The order is strict while equality has a tolerance, so for a gap of 5e-15 s both a == b and a
  // < b hold.
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a < c);
  EXPECT_TRUE(c > a);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a == a);
  EXPECT_FALSE(a < a);
  EXPECT_FALSE(a > a);
  EXPECT_TRUE(a >= a);
  // A gap of 2e-13 s is outside the tolerance, so <= and >= no longer accept the pair in the wrong
  // order.
  mjd d(57803, 100.0L + 2e-13L);
  EXPECT_FALSE(a == d);
  EXPECT_FALSE(d <= a);
  EXPECT_FALSE(a >= d);
}

TEST(mjd, DifferenceInSeconds) {
  mjd a(57804, 1.0L), b(57803, 86399.0L);
  // One day and the seconds combine: 86400 + 1 - 86399 = 2.
  EXPECT_EQ(2.0L, a - b);
  EXPECT_EQ(-2.0L, b - a);
  // GetMJDay is unsigned, yet an earlier day must give a negative difference: -10 days, not a
  // wrapped huge number.
  EXPECT_EQ(-86400.0L * 10, mjd(57793, 5.0L) - mjd(57803, 5.0L));
}

TEST(mjd, StreamInput) {
  std::istringstream is("57803 4436.5\n51544");
  mjd e;
  is >> e;
  EXPECT_EQ(57803u, e.GetMJDay());
  EXPECT_EQ(4436.5L, e.GetSecond());
  ExpectError([] {
    std::istringstream in("51544");
    mjd x;
    in >> x;
  }, "Input SECOND not valid!");
  ExpectError([] {
    std::istringstream in("abc 12");
    mjd x;
    in >> x;
  }, "Input MJ DAY not valid!");
}

TEST(mjd, DefaultLayoutMJDSEC) {
  EXPECT_EQ(" 57803  4436.0", Print(mjd(57803, 4436.0L)));
  EXPECT_EQ(" 57803     0.0", Print(mjd(57803, 0.0L)));
  EXPECT_EQ(" 51544    30.0", Print(mjd(51544, 30.0L)));
  EXPECT_EQ(" 51544    30.1", Print(mjd(51544, 30.05)));  // the double above 30.05
  EXPECT_EQ(" 51544 86399.9", Print(mjd(51544, 86399.94L)));
  // Rounded to 86400.0: 0.0 of the next day.
  EXPECT_EQ(" 51545     0.0", Print(mjd(51544, 86399.96L)));
  EXPECT_EQ("     0     0.0", Print(mjd()));
}

TEST(mjd, OtherLayouts) {
  mjd e(57803, 4436.0L);
  EXPECT_EQ(" 57803.1", Print(mjd(57803, 8640.0L), mjdns::MJDDEC));
  // 4436 s = 1 * 3600 + 13 * 60 + 56.
  EXPECT_EQ(" 57803  01:13:56.0", Print(e, mjdns::MJDHMS));
  EXPECT_EQ(" 57804  00:00:00.0", Print(mjd(57803, 86399.97L), mjdns::MJDHMS));
  EXPECT_EQ(" 57803", Print(e, mjdns::MJD));
  EXPECT_EQ(" 57803 0.0513425925926", Print(e, mjdns::SP3));
  // The day fraction is about 1 - 1.2e-14, which rounds to 1 at 13 decimals, so the day has to
  // carry.
  EXPECT_EQ(" 57804 0.0000000000000", Print(mjd(57803, 86400.0L - 1e-9L), mjdns::SP3));
  EXPECT_EQ("", Print(e, 9));
}

TEST(mjd, PrinterLeavesFixedNotationAndBlankFill) {
  std::ostringstream os;
  // The width of 30 and the stars do not show in the mjd text, and the 7 is padded with blanks
  // because the fill is blank afterwards.
  os << std::setfill('*') << std::setw(30) << mjd(57803, 4436.0L) << " " << 1.5 << std::setw(4) << 7;
  EXPECT_EQ(" 57803  4436.0 1.5   7", os.str());
}
