// ymdhms: validation frames of the whole epoch and of each setter, the
// calendar operations, stream input and every print layout.
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "gdata/ymdhms.h"
#include "testutil.h"

namespace {

const char kPlace[] = "Function:   ymdhms::TestDatum()";

// A failed validation ends the process, so f runs in a child, and its exit status and error text
// are compared here. If f returned normally the status would not be 1 and the check would fail.
void ExpectError(const std::function<void()>& f, const std::string& place, const std::string& msg) {
  tu::ChildResult r = tu::InChild(f);
  EXPECT_EQ(1, r.status) << msg;
  EXPECT_TRUE(tu::SameText(tu::ErrFrame(place, msg), r.err));
}

// The layout is chosen by process-wide settings, so they are saved, set for the one output and put
// back before returning. Tests can therefore call this in any order without affecting each other.
std::string Print(const ymdhms& e, uint16_t type = ymdhmsns::NORINEX,
                  uint16_t format = ymdhmsns::YMDHMS, uint16_t ndec = 1) {
  const uint16_t kt = ymdhmsns::PrintType, kf = ymdhmsns::PrintFormat, kn = ymdhmsns::NDecSecond;
  ymdhmsns::PrintType = type;
  ymdhmsns::PrintFormat = format;
  ymdhmsns::NDecSecond = ndec;
  std::ostringstream os;
  os << e;
  ymdhmsns::PrintType = kt;
  ymdhmsns::PrintFormat = kf;
  ymdhmsns::NDecSecond = kn;
  return os.str();
}

}  // namespace

TEST(ymdhms, DefaultLayoutYMDHMS) {
  EXPECT_EQ(" 2017-02-19 01:13:56.0", Print(ymdhms(2017, 2, 19, 1, 13, 56.0L)));
  EXPECT_EQ(" 2000-01-01 00:00:30.0", Print(ymdhms(2000, 1, 1, 0, 0, 30.0L)));
  // A second below 10 keeps its leading zero after rounding: 5.04 becomes 05.0.
  EXPECT_EQ(" 2017-02-19 01:13:05.0", Print(ymdhms(2017, 2, 19, 1, 13, 5.04L)));
  EXPECT_EQ(" 1980-01-01 00:00:00.0", Print(ymdhms()));
  EXPECT_EQ(" 2017-02-19 01:13:56", Print(ymdhms(2017, 2, 19, 1, 13, 56.4L), ymdhmsns::NORINEX,
                                          ymdhmsns::YMDHMS, 0));
  EXPECT_EQ(" 2017-02-19 01:13:56.400", Print(ymdhms(2017, 2, 19, 1, 13, 56.4L), ymdhmsns::NORINEX,
                                              ymdhmsns::YMDHMS, 3));
}

// The second is rounded to the printed decimals before the fields are written, so 60.0 never
// appears. 59.96 rounds to 60.0 and moves on to the minute, and from there as far as the year,
// while 59.94 stays at 59.9. The February cases need the full leap rule: 2016 has a 29th, 2100
// does not.
TEST(ymdhms, RoundedSecondCarriesIntoTheDate) {
  struct Case {
    ymdhms e;
    const char* text;
  } cases[] = {
      {ymdhms(2017, 2, 19, 12, 34, 59.96L), " 2017-02-19 12:35:00.0"},
      {ymdhms(2017, 2, 19, 12, 34, 59.996), " 2017-02-19 12:35:00.0"},
      {ymdhms(2017, 2, 19, 12, 34, 59.94L), " 2017-02-19 12:34:59.9"},
      {ymdhms(2017, 2, 19, 12, 59, 59.96L), " 2017-02-19 13:00:00.0"},
      {ymdhms(2017, 2, 19, 23, 59, 59.96L), " 2017-02-20 00:00:00.0"},
      {ymdhms(2017, 2, 28, 23, 59, 59.96L), " 2017-03-01 00:00:00.0"},
      {ymdhms(2016, 2, 28, 23, 59, 59.96L), " 2016-02-29 00:00:00.0"},
      {ymdhms(2100, 2, 28, 23, 59, 59.96L), " 2100-03-01 00:00:00.0"},
      {ymdhms(2017, 4, 30, 23, 59, 59.96L), " 2017-05-01 00:00:00.0"},
      {ymdhms(2017, 12, 31, 23, 59, 59.96L), " 2018-01-01 00:00:00.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, Print(c.e));
}

// Each case breaks one field and expects the message of that field. Years 1900 and 2200 are the
// first ones outside the accepted range, and a second of exactly 60 is refused, so a leap second
// cannot be entered.
TEST(ymdhms, InvalidFieldsEndTheRun) {
  struct Case {
    uint16_t y, mo, d, h, mi;
    long double s;
    const char* msg;
  } cases[] = {
      {1900, 1, 1, 0, 0, 0, "Input YEAR not valid!"},    {2200, 1, 1, 0, 0, 0, "Input YEAR not valid!"},
      {2017, 0, 1, 0, 0, 0, "Input MONTH not valid!"},   {2017, 13, 1, 0, 0, 0, "Input MONTH not valid!"},
      {2017, 2, 29, 0, 0, 0, "Input DAY not valid!"},    {2100, 2, 29, 0, 0, 0, "Input DAY not valid!"},
      {2017, 4, 31, 0, 0, 0, "Input DAY not valid!"},    {2017, 1, 0, 0, 0, 0, "Input DAY not valid!"},
      {2017, 1, 1, 24, 0, 0, "Input HOUR not valid!"},   {2017, 1, 1, 0, 60, 0, "Input MINUTE not valid!"},
      {2017, 1, 1, 0, 0, 60, "Input SECOND not valid!"}, {2017, 1, 1, 0, 0, -0.5L, "Input SECOND not valid!"},
  };
  for (const Case& c : cases) {
    ExpectError([&c] { ymdhms e(c.y, c.mo, c.d, c.h, c.mi, c.s); }, kPlace, c.msg);
  }
  // 2000 is divisible by 400 and so has a February 29, unlike 2100 above.
  ymdhms ok(2000, 2, 29, 23, 59, 59.999L);
  EXPECT_EQ(29, ok.GetDay());
}

TEST(ymdhms, SettersTestTheirFieldWithTheirOwnPlace) {
  ExpectError([] { ymdhms e; e.SetYear(1900); }, "Function:   ymdhms::SetYear()", "Input YEAR not valid!");
  ExpectError([] { ymdhms e; e.SetMonth(13); }, "Function:   ymdhms::SetMonth()", "Input MONTH not valid!");
  // The month is set first because the day is tested against the month already held: 30 would pass
  // in the January of a default epoch.
  ExpectError([] { ymdhms e; e.SetMonth(2); e.SetDay(30); }, "Function:   ymdhms::SetDay()",
              "Input DAY not valid!");
  ExpectError([] { ymdhms e; e.SetHour(24); }, "Function:   ymdhms::SetHour()", "Input HOUR not valid!");
  ExpectError([] { ymdhms e; e.SetMinute(60); }, "Function:   ymdhms::SetMinute()",
              "Input MINUTE not valid!");
  // SetHMS reports a bad second under the name of SetSecond, not under its own.
  ExpectError([] { ymdhms e; e.SetHMS(1, 2, 61.0L); }, "Function:   ymdhms::SetSecond()",
              "Input SECOND not valid!");
  ymdhms e;
  e.SetYear(2016);
  e.SetMonth(2);
  e.SetDay(29);
  e.SetHMS(3, 4, 5.5L);
  EXPECT_EQ(" 2016-02-29 03:04:05.5", Print(e));
}

TEST(ymdhms, DayOfYearAndDecimalYear) {
  EXPECT_EQ(366, ymdhms(2016, 12, 31, 0, 0, 0).GetDayOfYear());
  EXPECT_EQ(1, ymdhms(2017, 1, 1, 0, 0, 0).GetDayOfYear());
  // July 2 is day 183, so 182 full days and the half day up to noon make 182.5 / 365 = 0.5
  // exactly.
  EXPECT_EQ(2017.5L, ymdhms(2017, 7, 2, 12, 0, 0).GetYearDec());
  EXPECT_EQ(4436.0L, ymdhms(2017, 2, 19, 1, 13, 56).GetDaySecond());
  ymdhms e;
  // Day 60 of a leap year is 31 + 29, hence February 29.
  e.SetDayOfYear(2016, 60);
  EXPECT_EQ(" 2016-02-29 00:00:00.0", Print(e));
  e.SetDayOfYear(2017, 365);
  EXPECT_EQ(" 2017-12-31 00:00:00.0", Print(e));
  const char* place = "Function:   ymdhms::SetDayOfYear()";
  // A day number outside the year is reported as a month error, not a day error. Day 366 fails
  // here because 2017 has 365 days.
  ExpectError([] { ymdhms x; x.SetDayOfYear(2017, 366); }, place, "Input MONTH not valid!");
  ExpectError([] { ymdhms x; x.SetDayOfYear(2017, 0); }, place, "Input MONTH not valid!");
  ExpectError([] { ymdhms x; x.SetDayOfYear(2200, 1); }, place, "Input YEAR not valid!");
  e.SetYDec(2017.5);
  EXPECT_EQ(" 2017-07-02 12:00:00.0", Print(e));
  // The inverse of GetDaySecond: 4436 = 1 * 3600 + 13 * 60 + 56.
  e.SetDaySecond(4436.0L);
  EXPECT_EQ(1, e.GetHour());
  EXPECT_EQ(13, e.GetMinute());
}

// Years 80 to 99 are read as 19xx and 0 to 79 as 20xx. A value such as 100 is not expanded and
// then fails the year test.
TEST(ymdhms, StreamInputAndTwoDigitYears) {
  struct Case {
    const char* in;
    uint16_t year;
  } cases[] = {{"99 1 2 3 4 5", 1999}, {"79 1 2 3 4 5", 2079}, {"80 1 2 3 4 5", 1980},
               {"0 1 2 3 4 5", 2000},  {"2017 1 2 3 4 5.5", 2017}};
  for (const Case& c : cases) {
    std::istringstream is(c.in);
    ymdhms e;
    is >> e;
    EXPECT_EQ(c.year, e.GetYear()) << c.in;
    EXPECT_EQ(3, e.GetHour());
  }
  ExpectError([] { std::istringstream is("100 1 2 3 4 5"); ymdhms e; is >> e; }, kPlace,
              "Input YEAR not valid!");
  // A field that cannot be read is not taken as zero.
  ExpectError([] { std::istringstream is("2017 1 2 3 4"); ymdhms e; is >> e; }, kPlace,
              "Input SECOND not valid!");
  // Hour, minute and second all remain unread here; the frame names the hour, the first of them.
  ExpectError([] { std::istringstream is("2017 1 2 x"); ymdhms e; is >> e; }, kPlace,
              "Input HOUR not valid!");
}

// A type with no layout of its own, such as 11, falls back to the layout chosen by PrintFormat.
// The SINEX text holds the two-digit year, the day of the year (31 + 19 = 50) and the second of
// the day in five digits.
TEST(ymdhms, LayoutsByPrintType) {
  const ymdhms e(2017, 2, 19, 1, 13, 56.0L);
  struct Case {
    uint16_t type;
    const char* text;
  } cases[] = {
      {ymdhmsns::RINEXHEADER, "  2017     2    19     1    13   56.0000000"},
      {ymdhmsns::RINEXDATA, " 17  2 19  1 13 56.0000000"},
      {ymdhmsns::RINEXDATA3, " 2017  2 19  1 13 56.0000000"},
      {ymdhmsns::RINEXNAV3, " 2017  2 19  1 13 56"},
      {ymdhmsns::RINEXCLK3, " 2017  2 19  1 13 56.000000"},
      {ymdhmsns::SP3, "2017  2 19  1 13 56.00000000"},
      {ymdhmsns::SINEX, "17:050:04436"},
      {ymdhmsns::GNSSLOG, "2017-02-19 01:13:56"},
      {ymdhmsns::BERNSTA, "  2017 02 19 01 13 56"},
      {ymdhmsns::RENSTA, " 2017-02-19/01:13:56"},
      {11, " 2017-02-19 01:13:56.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, Print(e, c.type)) << c.type;
  // The two-digit year of 2000 is padded with a blank in this layout but with a zero in the SINEX
  // one below.
  EXPECT_EQ("  0  1  1  0  0  0.0000000", Print(ymdhms(2000, 1, 1, 0, 0, 0), ymdhmsns::RINEXDATA));
  EXPECT_EQ(" 99 12 31  0  0  0.0000000", Print(ymdhms(1999, 12, 31, 0, 0, 0), ymdhmsns::RINEXDATA));
  EXPECT_EQ("00:001:00000", Print(ymdhms(2000, 1, 1, 0, 0, 0), ymdhmsns::SINEX));
  // The second of the day is 86399.4 and rounds down, so the date stays. With 59.6 it would round
  // to 86400, which has to become second 0 of the next day.
  EXPECT_EQ("99:365:86399", Print(ymdhms(1999, 12, 31, 23, 59, 59.4L), ymdhmsns::SINEX));
  // Rounded to the printed decimals, with the carry.
  EXPECT_EQ("00:001:00000", Print(ymdhms(1999, 12, 31, 23, 59, 59.6L), ymdhmsns::SINEX));
  EXPECT_EQ(" 2017  2 19  1 14  0.0000000",
            Print(ymdhms(2017, 2, 19, 1, 13, 59.99999996L), ymdhmsns::RINEXDATA3));
  EXPECT_EQ("2017-02-19 01:14:00", Print(ymdhms(2017, 2, 19, 1, 13, 59.5L), ymdhmsns::GNSSLOG));
}

// PrintFormat takes effect under NORINEX. The decimal year is 2017 + (49 + 4436 / 86400) / 365 =
// 2017.1343872, and a format without an epoch layout prints nothing at all.
TEST(ymdhms, LayoutsByPrintFormat) {
  const ymdhms e(2017, 2, 19, 1, 13, 56.0L);
  struct Case {
    uint16_t format;
    const char* text;
  } cases[] = {
      {ymdhmsns::YMDHMS, " 2017-02-19 01:13:56.0"}, {ymdhmsns::YDHMS, " 2017-050 01:13:56.0"},
      {ymdhmsns::YDSEC, " 2017-050   4436.0"},       {ymdhmsns::YMD, " 2017-02-19"},
      {ymdhmsns::YDEC, " 2017.1343872"},             {ymdhmsns::YD, " 2017-050"},
      {ymdhmsns::HMS, " 01:13:56.0"},               {ymdhmsns::APRCRD, ""},
      {42, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, Print(e, ymdhmsns::NORINEX, c.format)) << c.format;
  // With one decimal 59.97 rounds to 60.0, so every form that shows the time moves to the next day
  // and year.
  const ymdhms late(2017, 12, 31, 23, 59, 59.97L);
  EXPECT_EQ(" 2018-001 00:00:00.0", Print(late, ymdhmsns::NORINEX, ymdhmsns::YDHMS));
  EXPECT_EQ(" 2018-001      0.0", Print(late, ymdhmsns::NORINEX, ymdhmsns::YDSEC));
  EXPECT_EQ(" 00:00:00.0", Print(late, ymdhmsns::NORINEX, ymdhmsns::HMS));
  // The date alone stays on the day the epoch lies in.
  EXPECT_EQ(" 2017-12-31", Print(late, ymdhmsns::NORINEX, ymdhmsns::YMD));
  EXPECT_EQ(" 2017-365", Print(late, ymdhmsns::NORINEX, ymdhmsns::YD));
}

TEST(ymdhms, DateString) {
  // The caller supplies the buffer, and it must hold the text and its terminator: 24 characters
  // plus one for three decimals. The decimals come from the argument, and a rounded 60 carries
  // here as well.
  char buf[40];
  ymdhms(2017, 2, 19, 1, 13, 56.25L).GetDateString(buf, 2);
  EXPECT_STREQ(" 2017-02-19/01:13:56.25", buf);
  ymdhms(2017, 2, 19, 1, 13, 56.25L).GetDateString(buf, 0);
  EXPECT_STREQ(" 2017-02-19/01:13:56", buf);
  ymdhms(2017, 2, 19, 23, 59, 59.9996L).GetDateString(buf, 3);
  EXPECT_STREQ(" 2017-02-20/00:00:00.000", buf);
}

TEST(ymdhms, PrinterLeavesFixedNotationAndBlankFill) {
  std::ostringstream os;
  // The width of 40 and the '#' fill do not reach the epoch, and the fill is blank afterwards, as
  // the padded 1 shows. Precision stays at one decimal, so 2.25 prints as 2.2.
  os << std::setfill('#') << std::setw(40) << ymdhms(2017, 2, 19, 1, 13, 56.0L) << " " << 2.25
     << std::setw(3) << 1;
  EXPECT_EQ(" 2017-02-19 01:13:56.0 2.2  1", os.str());
}

// Away from a rounded 60 s the default layout is exactly what printf writes.
TEST(ymdhms, DefaultLayoutMatchesPrintf) {
  std::mt19937_64 rng(11);
  for (int k = 0; k < 20000; ++k) {
    // The ranges give only valid epochs, years 1901 to 2199 and days up to 28, which exist in
    // every month; an invalid one would end the whole test program.
    const uint16_t y = static_cast<uint16_t>(1901 + rng() % 299), mo = static_cast<uint16_t>(1 + rng() % 12);
    const uint16_t d = static_cast<uint16_t>(1 + rng() % 28), h = static_cast<uint16_t>(rng() % 24);
    const uint16_t mi = static_cast<uint16_t>(rng() % 60);
    // The largest value is 59.949, or 59.9495 after the next step, which still prints as 59.9.
    // From 59.95 on the printer could carry into the minute, which printf does not do.
    long double s = static_cast<long double>(rng() % 59950) / 1000.0L;  // below 59.95
    if (k % 2) s = static_cast<double>(s) + 0.0005;                    // values from text
    char want[64];
    std::snprintf(want, sizeof(want), "%5u-%02u-%02u %02u:%02u:%04.1Lf", y, mo, d, h, mi, s);
    ASSERT_EQ(want, Print(ymdhms(y, mo, d, h, mi, s)));
  }
}

TEST(ymdhms, WholeSecondsAndManyDecimals) {
  // No decimals: 59.5 rounds (to even) to 60 and carries.
  EXPECT_EQ(" 2017-02-19 01:14:00",
            Print(ymdhms(2017, 2, 19, 1, 13, 59.5L), ymdhmsns::NORINEX, ymdhmsns::YMDHMS, 0));
  // 58.5 is also a tie, but its even neighbour is 58, so nothing carries.
  EXPECT_EQ(" 2017-02-19 01:13:58",
            Print(ymdhms(2017, 2, 19, 1, 13, 58.5L), ymdhmsns::NORINEX, ymdhmsns::YMDHMS, 0));
  // Beyond the exact rounding range the second is written as printf writes it.
  EXPECT_EQ(" 2017-02-19 01:13:56.2500000000000000",
            Print(ymdhms(2017, 2, 19, 1, 13, 56.25L), ymdhmsns::NORINEX, ymdhmsns::YMDHMS, 16));
}
