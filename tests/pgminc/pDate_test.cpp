// Command-line epoch parameter.
#include "pgminc/pDate.h"

#include <sstream>
#include <string>

#include "gdata/TimeConverse.h"
#include "testutil.h"

namespace {
std::string Echo(pDate& d) {
  std::ostringstream out;
  d.Print("  First epoch of results     : ", out);
  return out.str();
}
}  // namespace

TEST(pDate, ConstructedAtTwoThousandUnset) {
  pDate d;
  EXPECT_FALSE(d.isSet);
  EXPECT_EQ(d.DFormat, ymdhmsns::YMDHMS);
  // Modified Julian day 51544 is 2000-01-01, and second 0 is its midnight.
  EXPECT_EQ(d.Rec.GetMJDay(), 51544u);
  EXPECT_EQ(d.Rec.GetSecond(), 0);
  EXPECT_EQ(Echo(d), "  First epoch of results     :  ---\n");
}

TEST(pDate, ReadsFieldsAtFixedOffsetsWhateverTheSeparators) {
  // Counted after the three option characters, the year is at 0, the month at 5, the day at 8, the
  // hour at 11, the minute at 14 and the second at 17. What stands between them is not looked at,
  // and the decimals of the second may be absent.
  for (const char* arg : {"-ts2017-02-19,01:13:56.0", "-ts2017/02/19T01.13.56.0", "-TS2017 02 19 01 13 56"}) {
    pDate d;
    d.Parse(arg, 3, false, "", "", ymdhmsns::YMDHMS);
    EXPECT_TRUE(d.isSet) << arg;
    // 2017-01-01 is day 57754, and 31 + 18 days later gives 57803 for 19 February. The time is
    // 3600 + 780 + 56 = 4436 seconds.
    EXPECT_EQ(d.Rec.GetMJDay(), 57803u) << arg;
    EXPECT_EQ(d.Rec.GetSecond(), 1 * 3600 + 13 * 60 + 56) << arg;
    EXPECT_EQ(Echo(d), "  First epoch of results     :  2017-02-19 01:13:56.0\n") << arg;
  }
}

TEST(pDate, DateAndTimeLayoutsReplaceOnlyTheirFields) {
  pDate d;
  d.Parse("-ts2017-02-19,01:13:56.0", 3, false, "", "", ymdhmsns::YMDHMS);
  // In this layout the value begins with the hour, and the year, month and day of the earlier call
  // are kept.
  d.Parse("-ts10:20:30.9", 3, false, "", "", ymdhmsns::HMS);
  EXPECT_EQ(d.dRec.GetYear(), 2017);
  EXPECT_EQ(d.dRec.GetHour(), 10);
  EXPECT_EQ(d.dRec.GetSecond(), 30);  // a whole second in this layout
  // The date layout does the reverse: the day becomes 25 while the minute is still the 20 read
  // just before.
  d.Parse("-ts2020-06-25", 3, false, "", "", ymdhmsns::YMD);
  EXPECT_EQ(d.dRec.GetDay(), 25);
  EXPECT_EQ(d.dRec.GetMinute(), 20);
  // PrintFormat is shared by the whole process, so the test leaves it at the full layout for tests
  // that print dates later.
  ymdhmsns::PrintFormat = ymdhmsns::YMDHMS;
}

TEST(pDate, ShortValueReadsMissingFieldsAsZeroWhenValid) {
  pDate d;
  // The value ends after the day. Hour, minute and second count as zero, which makes a valid epoch
  // at midnight, so the short text is accepted.
  d.Parse("-te2017-02-19", 3, false, "", "", ymdhmsns::YMDHMS);
  EXPECT_TRUE(d.isSet);
  EXPECT_EQ(d.Rec.GetMJDay(), 57803u);
  EXPECT_EQ(d.Rec.GetSecond(), 0);
  d.Parse("-te2017-02-19,05", 3, false, "", "", ymdhmsns::YMDHMS);
  EXPECT_EQ(d.Rec.GetSecond(), 5 * 3600);
}

TEST(pDate, ShortInvalidValueIsRefusedWithItsWarning) {
  // Here the missing fields include the day or more, and zero is no valid day or month. The value
  // is dropped with a warning, the run goes on with status 0, and the epoch set before stays, as
  // the printed 2018 shows.
  for (const char* arg : {"-te2017-02", "-te", "-te2017"}) {
    pDate d;
    d.Parse("-te2018-01-01,00:00:00", 3, false, "", "", ymdhmsns::YMDHMS);
    tu::ChildResult r = tu::InChild([&] {
      d.Parse(arg, 3, false, "", "", ymdhmsns::YMDHMS);
      std::cout << d.dRec.GetYear();
    });
    EXPECT_EQ(r.status, 0) << arg;
    EXPECT_EQ(r.out, "2018") << arg;
    EXPECT_EQ(r.err, tu::WarnFrame("Function:   pDate::Parse(...)",
                                   "Input date >" + std::string(arg + 3) +
                                       "< too short for its format and not a valid epoch - IGNORED!"))
        << arg;
  }
}

TEST(pDate, FieldOutOfRangeEndsTheRun) {
  // These values are long enough for the layout, so a bad field is an error that ends the run with
  // status 1, not a warning. The frame names the setter that refused it. 2017 is no leap year, so
  // 29 February fails on the day; a second of 60 is already out of range.
  struct Case {
    const char* arg;
    const char* place;
    const char* msg;
  } cases[] = {
      {"-ts2017-02-29,00:00:00.0", "Function:   ymdhms::SetDay()", "Input DAY not valid!"},
      {"-ts2017-13-01,00:00:00.0", "Function:   ymdhms::SetMonth()", "Input MONTH not valid!"},
      {"-ts1900-01-01,00:00:00.0", "Function:   ymdhms::SetYear()", "Input YEAR not valid!"},
      {"-ts2017-01-01,00:00:60.0", "Function:   ymdhms::SetSecond()", "Input SECOND not valid!"},
      {"-ts2017-01-01,00:00:nan0", "Function:   ymdhms::SetSecond()", "Input SECOND not valid!"},
      // 67553 would wrap to 2017 as a 16-bit number; it is refused instead.
      {"-ts67553-1-01,00:00:00.0", "Function:   ymdhms::SetYear()", "Input YEAR not valid!"},
      {"-ts2017-01-01,-1:00:00.0", "Function:   ymdhms::SetHour()", "Input HOUR not valid!"},
  };
  for (const Case& c : cases) {
    pDate d;
    tu::ChildResult r = tu::InChild([&] { d.Parse(c.arg, 3, false, "", "", ymdhmsns::YMDHMS); });
    EXPECT_EQ(r.status, 1) << c.arg;
    EXPECT_EQ(r.err, tu::ErrFrame(c.place, c.msg)) << c.arg;
  }
}

TEST(pDate, UnknownLayoutAndLogLine) {
  pDate d;
  tu::ChildResult r = tu::InChild([&] {
    // Layout 4 is not in the list, so the parameter stays unset. The log line is still written and
    // shows the starting epoch, 2000-01-01.
    d.Parse("-ts2017-02-19,01:13:56.0", 3, true, "ParseArguments()", "FIRST epoch: ", 4);
    std::cout << d.isSet;
  });
  EXPECT_EQ(r.out, "0");
  EXPECT_EQ(r.err, tu::WarnFrame("Function:   pDate::Parse(...)",
                                 "Format of input date not defined correctly  - from list [YMDHMS,YMD,HMS]!") +
                       "Velkarn :: ParseArguments()() : FIRST epoch:   2000-01-01 00:00:00.0\n");
  // Layout 0 is accepted without a warning and reads date and time in full.
  r = tu::InChild([&] { d.Parse("-ts2017-02-19,01:13:56.0", 3, true, "ParseArguments()", "FIRST epoch: ", 0); });
  EXPECT_EQ(r.err, "Velkarn :: ParseArguments()() : FIRST epoch:   2017-02-19 01:13:56.0\n");
}

TEST(pDate, SetManuallyAndReset) {
  pDate d;
  mjd e;
  // 4436 seconds are 3600 + 13 * 60 + 56, that is 01:13:56. SetManually has to fill the calendar
  // form dRec along with Rec.
  e.Set(57803, 4436);
  d.SetManually(e);
  EXPECT_TRUE(d.isSet);
  EXPECT_EQ(d.dRec.GetHour(), 1);
  EXPECT_EQ(d.dRec.GetMinute(), 13);
  d.Reset();
  EXPECT_FALSE(d.isSet);
  EXPECT_EQ(d.Rec.GetMJDay(), 51544u);
}
