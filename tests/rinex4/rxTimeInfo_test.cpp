// Time records: first and last epoch, interval, leap seconds, corrections.
#include "rinex4/rxTimeInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "gdata/ymdhms.h"
#include "rxTestLines.h"
#include "testutil.h"

using rxt::Line;
using rxt::Print;

// Feeds hand-built header lines to the time record parser and checks the parsed fields, the
// printed forms and the error endings. Set picks the record by its label and fills one object, so
// successive lines build on or overwrite earlier values. Input that Set rejects ends the process,
// so those cases run in a child whose exit status and error text are compared. Print then shows
// the same object as header lines or as a summary.
TEST(rxTimeInfo, FirstAndLastEpoch) {
  rxTimeInfo t;
  EXPECT_FALSE(t.GetIsSetInterval());
  Line first("  2017     2    19     1    13   56.0000000     GPS", "TIME OF FIRST OBS", "\r");
  t.Set(first.b);
  EXPECT_TRUE(t.bIsSetFirst);
  EXPECT_FALSE(t.bIsSetLast);
  EXPECT_EQ(57803u, t.eFirst.GetMJDay());
  EXPECT_EQ(4436.0L, t.eFirst.GetSecond());
  EXPECT_STREQ("GPS", t.SysFirst);
  Line last("  2020     6    25    23    59   30.0000000     GPS", "TIME OF LAST OBS");
  t.Set(last.b);
  EXPECT_TRUE(t.bIsSetLast);
  EXPECT_EQ(59025u, t.eLast.GetMJDay());
  EXPECT_EQ(86370.0L, t.eLast.GetSecond());
  Line noSys("  2024     4     1     8    31   16.4427602", "TIME OF FIRST OBS");
  t.Set(noSys.b);
  EXPECT_STREQ("   ", t.SysFirst) << "columns 49-51 as read";
  EXPECT_NEAR(30676.4427602, static_cast<double>(t.eFirst.GetSecond()), 1e-9);
}

TEST(rxTimeInfo, InvalidEpochEndsTheRunInTheCalendarTest) {
  struct Case { const char* head; const char* msg; };
  // Every case has a single bad date field, so the message must name that field. The day case
  // needs a common year: 29 February fails in 2017 but would pass in 2020.
  Case cases[] = {
      {"  2017    13    19     1    13   56.0000000     GPS", "Input MONTH not valid!"},
      {"  2017     2    29     1    13   56.0000000     GPS", "Input DAY not valid!"},
      {"  67553     2    19     1    13   56.0000000    GPS", "Input YEAR not valid!"},
      {" -2017     2    19     1    13   56.0000000     GPS", "Input YEAR not valid!"},
  };
  for (const Case& c : cases) {
    std::string head = c.head;
    tu::ChildResult r = tu::InChild([head] {
      rxTimeInfo t;
      Line l(head, "TIME OF FIRST OBS");
      t.Set(l.b);
    });
    EXPECT_EQ(1, r.status) << c.head;
    EXPECT_NE(std::string::npos, r.err.find(c.msg)) << r.err;
  }
  // The frame names the record and its date columns.
  tu::ChildResult r = tu::InChild([] {
    rxTimeInfo t;
    // Hour 24 is refused, so the end of a day must be written as hour 0 of the next. The frame
    // quotes the 43 date columns and leaves out the time system behind them.
    Line l("  2017     2    19    24    13   56.0000000     GPS", "TIME OF LAST OBS");
    t.Set(l.b);
  });
  EXPECT_TRUE(tu::SameText(
      tu::ErrFrame("Function:   rxTimeInfo::Set(char*)",
                   "TIME OF LAST OBS >  2017     2    19    24    13   56.0000000<: Input HOUR "
                   "not valid!"),
      r.err));
}

TEST(rxTimeInfo, IntervalAndLeapSeconds) {
  rxTimeInfo t;
  Line iv("    30.000", "INTERVAL");
  t.Set(iv.b);
  EXPECT_TRUE(t.GetIsSetInterval());
  EXPECT_EQ(30.0, t.Interval);
  // With one number on the line both fields take it. The longer record below has 17 in second
  // place, which then goes to fpLeapSecond while LeapSecond stays 18.
  Line ls1("    18", "LEAP SECONDS");
  t.Set(ls1.b);
  EXPECT_TRUE(t.bIsLeapSecond);
  EXPECT_EQ(18.0, t.LeapSecond);
  EXPECT_EQ(18.0, t.fpLeapSecond);
  Line ls2("    18    17  2185     7", "LEAP SECONDS");
  t.Set(ls2.b);
  EXPECT_EQ(18.0, t.LeapSecond);
  EXPECT_EQ(17.0, t.fpLeapSecond);
}

TEST(rxTimeInfo, TimeSystemCorrections) {
  rxTimeInfo t;
  Line gagp("GAGP  0.1000000000D-08 0.200000000D-12 345600 2100", "TIME SYSTEM CORR");
  t.Set(gagp.b);
  EXPECT_TRUE(t.isbEG);
  EXPECT_FALSE(t.isbGE);
  EXPECT_DOUBLE_EQ(1e-9, t.a0_GE);
  EXPECT_DOUBLE_EQ(2e-13, t.a1_GE);
  EXPECT_EQ(345600, t.ts_GE);
  EXPECT_EQ(2100, t.tw_GE);
  // The two coefficients touch without a blank, so they must be split by column, and both D and E
  // must pass as exponent letters. The values replace those of the GAGP line in the same _GE
  // fields; the flags isbEG and isbGE tell the two codes apart.
  Line gpga("GPGA -0.5000000000D-08-0.100000000E-12 432000 2101", "TIME SYSTEM CORR");
  t.Set(gpga.b);
  EXPECT_TRUE(t.isbGE);
  EXPECT_DOUBLE_EQ(-5e-9, t.a0_GE);
  EXPECT_DOUBLE_EQ(-1e-13, t.a1_GE);
  EXPECT_EQ(2101, t.tw_GE);
  tu::ChildResult r = tu::InChild([] {
    rxTimeInfo k;
    Line l("XXUT  0.1000000000D-08 0.200000000D-12 345600 2100", "TIME SYSTEM CORR");
    k.Set(l.b);
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("Function:   rxTimeInfo::Set(char*)",
                         "Input TIME SYSTEM CORR line parameter: >XXUT< undefined!"),
            r.err);
  tu::ChildResult s = tu::InChild([] {
    rxTimeInfo k;
    Line l("", "COMMENT");
    k.Set(l.b);
  });
  EXPECT_EQ(1, s.status);
  EXPECT_EQ(tu::ErrFrame("Function:   rxTimeInfo::Set(char*)",
                         "Input STRING not a >TIME OF [FIRST|LAST] OBS<, >INTERVAL<, "
                         ">LEAP SECONDS< or >TIME SYSTEM CORR<!"),
            s.err);
}

TEST(rxTimeInfo, HeaderLinesAndSummary) {
  rxTimeInfo t;
  EXPECT_EQ("", Print(t, rxTimeInfo::RINEX));
  EXPECT_EQ("  Time First/Last/Interval: --- / --- / 0\n  Leap seconds/Previous: 0 / 0\n\n",
            Print(t, rxTimeInfo::SUM));
  std::string first = rxt::H("  2020     6    25     0     0    0.0000000     GPS", "TIME OF FIRST OBS");
  std::string iv = rxt::H("    30.000", "INTERVAL");
  std::string ls = rxt::H("    18    18", "LEAP SECONDS");
  for (const std::string* l : {&first, &iv, &ls}) {
    // Set takes a writable char*, so each line is copied into a buffer, and the original strings
    // stay intact for the comparison with the output.
    char b[2048];
    std::strcpy(b, l->c_str());
    t.Set(b);
  }
  std::string rx = Print(t, rxTimeInfo::RINEX);
  // PrintType belongs to the class and not to t, so a change made during RINEX output would
  // outlast this object and could alter the date form in the summary below.
  ymdhmsns::PrintType = ymdhmsns::NORINEX;  // the start value again
  EXPECT_TRUE(tu::SameText(first + iv + ls, rx));
  std::string sum = Print(t, rxTimeInfo::SUM);
  EXPECT_EQ("  Time First/Last/Interval:  2020-06-25 00:00:00.0 / --- / 30.0",
            sum.substr(0, sum.find('\n')));
  rxTimeInfo c;
  Line gput("GPUT  0.1000000000D-08 0.200000000D-12 345600 2100", "TIME SYSTEM CORR");
  c.Set(gput.b);
  std::string out = Print(c, rxTimeInfo::RINEX);
  // 60 data columns, 16 label characters and the newline make 77. The checks below cover columns
  // 1-5 and everything from column 39; the coefficients between them are covered only by the total
  // length.
  EXPECT_EQ(77u, out.size()) << out;
  EXPECT_EQ("GPUT ", out.substr(0, 5));
  EXPECT_EQ(" 345600 2100          TIME SYSTEM CORR\n", out.substr(38));
}
