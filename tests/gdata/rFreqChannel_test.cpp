// rFreqChannel: reading the GLONASS channel file, lookup by satellite and
// epoch, the summary table and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "gdata/TimeConverse.h"
#include "gdata/rFreqChannel.h"
#include "testutil.h"

namespace {

// Columns: satellite 1-3, FROM 11-29, TO 32-50, channel from 52; a text
// after the channel, behind a blank, is not read.
const char* const kTable =
    "# GLONASS frequency channels\n"
    "R01       2017 02 01 00 00 00  2017 02 19 00 00 00  1\n"
    "R01       2017 02 19 00 00 00                       -4   # slot 1\n"
    " comment line (begins with a blank)\n"
    "\n"
    "R02       2017 01 01 00 00 00  2017 12 31 23 59 59 -7\n"
    "R02       2017 06 01 00 00 00                        6\n"
    "R01       2018 01 01 00 00 00                        0\n"
    "112       2017 01 01 00 00 00                       13\tthe highest channel\n";

// Returns the path, so that a caller can name the file and set the reader on it in one expression.
// The text comes as a std::string, which may hold a NUL in the middle; a plain literal passed here
// would end at its first NUL.
std::string Write(const std::string& name, const std::string& text) {
  std::string p = tu::Scratch(name);
  tu::WriteFile(p, text);
  return p;
}

// The conversion has to resolve single seconds: one second after 2017-02-19 00:00:00 is what moves
// R01 from channel 1 to channel -4 in the lookup test.
mjd Epoch(int y, int mo, int d, int h, int mi, long double s) {
  ymdhms c(y, mo, d, h, mi, s);
  return ymdhms2mjd(c);
}

// The text is parsed by the assignment, not by a constructor. The assignment must come before the
// return, since copying an identifier that was never assigned ends the run.
rSat Sat(const char* t) {
  rSat s;
  s = t;
  return s;
}

}  // namespace

// Records are tried in file order and the first one whose satellite matches and whose period holds
// the epoch gives the channel. Both ends of a period belong to it, and a blank TO leaves it open.
// Reordering the lines of kTable therefore changes the expected channels, even where the periods
// stay the same.
TEST(rFreqChannel, LookupBySatelliteAndEpoch) {
  rFreqChannel fc;
  fc.SetFile(Write("rfc_table.txt", kTable).c_str());
  fc.ReadFile();
  // Three R01 lines, two R02 lines and the 112 line make six. Lines that are empty or begin with #
  // or a blank are not counted.
  EXPECT_EQ(6, fc.GetNSat()) << "records, not distinct satellites";
  // A lookup that finds nothing is expected to return 0, so ch is 0 wherever found is false. R01
  // in 2099 gives -4 and not 0, because the open record from 2017-02-19 stands before the one that
  // starts in 2018.
  struct Case {
    const char* sat;
    mjd e;
    bool found;
    long double ch;
  } cases[] = {
      {"R01", Epoch(2017, 2, 1, 0, 0, 0), true, 1},    // equal to FROM
      {"R01", Epoch(2017, 2, 19, 0, 0, 0), true, 1},   // equal to TO: the first record wins
      {"R01", Epoch(2017, 2, 19, 0, 0, 1), true, -4},  // open end
      {"R01", Epoch(2099, 12, 31, 23, 59, 59), true, -4},
      {"R01", Epoch(2017, 1, 31, 23, 59, 59), false, 0},
      {"R02", Epoch(2017, 7, 1, 0, 0, 0), true, -7},   // overlapping periods: first in the file
      {"R02", Epoch(2018, 1, 1, 0, 0, 0), true, 6},
      {"R12", Epoch(2017, 3, 1, 0, 0, 0), true, 13},   // digit code 1 stands for R
      {"R03", Epoch(2017, 3, 1, 0, 0, 0), false, 0},
  };
  for (auto& c : cases) {
    // Starts as the opposite of the expected answer, so a lookup that leaves the flag untouched
    // fails the check.
    bool found = !c.found;
    rSat rs = Sat(c.sat);
    EXPECT_EQ(c.ch, fc.GetFreqChannel(rs, c.e, found)) << c.sat;
    EXPECT_EQ(c.found, found) << c.sat;
  }
  // The parse accepts a small system letter and keeps it, so it is the lookup that must tell r01
  // from R01. For R01 this epoch would give -4.
  rSat lower;
  lower = "r01";
  bool found = true;
  mjd e = Epoch(2017, 3, 1, 0, 0, 0);
  EXPECT_EQ(0, fc.GetFreqChannel(lower, e, found));
  EXPECT_FALSE(found) << "letters compare exactly";
}

// A new row starts whenever the satellite differs from that of the record before. R01 appears
// twice, with 2 and 1 records, because the R02 lines lie between, and the counts 2 + 2 + 1 + 1 add
// up to the six records. The 112 line is shown in the letter form R12.
TEST(rFreqChannel, SummaryGroupsRunsOfEqualSatellites) {
  rFreqChannel fc;
  fc.SetFile(Write("rfc_table.txt", kTable).c_str());
  fc.ReadFile();
  ::testing::internal::CaptureStdout();
  fc.PrintSummary();
  std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(tu::SameText("    SATELLITE   #CHANNELS\n"
                           "  -----------------------\n"
                           "       1  R01           2\n"
                           "       2  R02           2\n"
                           "       3  R01           1\n"
                           "       4  R12           1\n"
                           "  -----------------------\n\n\n",
                           shown));
  std::string out = tu::Scratch("rfc_summary.txt");
  // The overload with a file name must write the same bytes that the other one sends to standard
  // output.
  fc.PrintSummary(out.c_str());
  EXPECT_EQ(shown, tu::ReadFile(out));

  // A file without data lines is accepted: the table has no records, the summary keeps its heading
  // and both rules without rows, and each lookup answers not found.
  rFreqChannel none;
  none.SetFile(Write("rfc_empty.txt", "# only comments\n\n  and blank-led lines\n").c_str());
  none.ReadFile();
  EXPECT_EQ(0, none.GetNSat());
  ::testing::internal::CaptureStdout();
  none.PrintSummary();
  EXPECT_EQ("    SATELLITE   #CHANNELS\n  -----------------------\n  -----------------------\n\n\n",
            ::testing::internal::GetCapturedStdout());
  bool found = true;
  rSat r1 = Sat("R01");
  mjd e = Epoch(2017, 3, 1, 0, 0, 0);
  EXPECT_EQ(0, none.GetFreqChannel(r1, e, found));
  EXPECT_FALSE(found);
}

TEST(rFreqChannel, ShortLineReadsMissingColumnsAsBlank) {
  rFreqChannel fc;
  fc.SetFile(Write("rfc_short.txt",
                   "# channels\n"
                   "R05       2017 02 01 00 00 00  2017 03 01 00 00 00\n"
                   "R06       2017 02 01 00 00 00\n"
                   "R07       2017 02 01 00 00 00  2017 03 01 00 00 00        \n")
                 .c_str());
  ::testing::internal::CaptureStderr();
  fc.ReadFile();
  const char* place = "Function:   rFreqChannel::ReadGLNFreqChan()";
  EXPECT_EQ(tu::WarnFrame(place,
                          "Data line >2< of GLONASS FREQUENCY CHANNEL FILE ends before column 52: "
                          "missing columns read as blank!") +
                tu::WarnFrame(place,
                              "Data line >3< of GLONASS FREQUENCY CHANNEL FILE ends before column "
                              "52: missing columns read as blank!") +
                tu::WarnFrame(place,
                              "Data line >4< of GLONASS FREQUENCY CHANNEL FILE holds blanks only "
                              "from column 52: missing channel read as blank!"),
            ::testing::internal::GetCapturedStderr());
  bool found = false;
  rSat r5 = Sat("R05"), r6 = Sat("R06");
  mjd march = Epoch(2017, 3, 1, 0, 0, 0), april = Epoch(2017, 4, 1, 0, 0, 0);
  // Channel 0 is also a valid value, so only the flag tells this record from a failed lookup. The
  // epoch equals the TO of R05 and still belongs to it; the one in April does not.
  EXPECT_EQ(0, fc.GetFreqChannel(r5, march, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(0, fc.GetFreqChannel(r5, april, found));
  EXPECT_FALSE(found);
  // The lookup before left found at false, so this call has to set it to true itself.
  EXPECT_EQ(0, fc.GetFreqChannel(r6, april, found));
  EXPECT_TRUE(found) << "an open end";
}

// The place in each frame shows which step refuses. NUL bytes, stray carriage returns and
// over-long lines are reported by CountGNSSats, bad columns and channels by ReadGLNFreqChan, and
// an unknown system by the satellite parse.
TEST(rFreqChannel, RefusalsEndTheRunWithClearFrames) {
  const char* kRead = "Function:   rFreqChannel::ReadGLNFreqChan()";
  // A std::string holds the text because the NUL case needs an explicit length: its 55 characters
  // include the NUL in column 31 and the line end.
  struct Case {
    const char* name;
    std::string text;
    const char* place;
    std::string msg;
  } cases[] = {
      {"bad day", "# x\nR01       2017 02 30 00 00 00                        1\n", kRead,
       "Input DAY not valid in data line >2< of GLONASS FREQUENCY CHANNEL FILE!"},
      {"bad hour of TO", "R01       2017 02 01 00 00 00  2017 02 03 24 00 00  1\n", kRead,
       "Input HOUR not valid in data line >1< of GLONASS FREQUENCY CHANNEL FILE!"},
      // Garbage in a field would read as the digits before it.
      {"digit after the day", "R01       2017 02 015 00 00                         1\n", kRead,
       "Column 21 of data line >1< of GLONASS FREQUENCY CHANNEL FILE is not blank!"},
      {"digit in an open TO field", "R01       2017 02 01 00 00 00      3                1\n",
       kRead,
       "TO field >    3              < of columns 32-50 in data line >1< of GLONASS FREQUENCY "
       "CHANNEL FILE begins with a blank but is not blank!"},
      {"letter in a day", "R01       2017 02 1X 00 00 00                        1\n", kRead,
       "Field >1X< of columns 19-20 in data line >1< of GLONASS FREQUENCY CHANNEL FILE is not "
       "a number!"},
      {"letter in the channel", "R01       2017 02 01 00 00 00                       -A\n",
       kRead,
       "Field > -A< of columns 52-54 in data line >1< of GLONASS FREQUENCY CHANNEL FILE is not "
       "a number!"},
      {"letter glued to the channel",
       "R01       2017 02 01 00 00 00                       -4x  # slot 1\n", kRead,
       "Field > -4x< of columns 52-55 in data line >1< of GLONASS FREQUENCY CHANNEL FILE is not "
       "a number!"},
      // Channels outside -7..13 would give a carrier far off every real one.
      {"channel far out", "# x\nR01       2017 02 01 00 00 00                      -2847\n", kRead,
       "GLONASS frequency channel >-2847< not in [-7,13] in data line >2< of GLONASS FREQUENCY "
       "CHANNEL FILE!"},
      {"channel just above", "R01       2017 02 01 00 00 00                       14\n", kRead,
       "GLONASS frequency channel >14< not in [-7,13] in data line >1< of GLONASS FREQUENCY "
       "CHANNEL FILE!"},
      {"fractional channel", "R01       2017 02 01 00 00 00                       2.5\n", kRead,
       "GLONASS frequency channel >2.5< not a whole number in data line >1< of GLONASS "
       "FREQUENCY CHANNEL FILE!"},
      {"channel just below", "R01       2017 02 01 00 00 00                       -8 # R01\n",
       kRead,
       "GLONASS frequency channel >-8< not in [-7,13] in data line >1< of GLONASS FREQUENCY "
       "CHANNEL FILE!"},
      {"tab first", "\tR01      2017 02 01 00 00 00                        1\n",
       "Function:   rSat::TestSat()", "Satellite system identificator >\t< UNDEFINED!"},
      {"bad system", "X01       2017 02 01 00 00 00                        1\n",
       "Function:   rSat::TestSat()", "Satellite system identificator >X< UNDEFINED!"},
      {"NUL byte", std::string("R01       2017 02 01 00 00 00 \0                      1\n", 55),
       "Function:   rFreqChannel::CountGNSSats()",
       "Line >1< of GLONASS FREQUENCY CHANNEL FILE holds a NUL character!"},
      {"CR line ends only", "# x\rR01       2017 02 01 00 00 00                        1\r",
       "Function:   rFreqChannel::CountGNSSats()",
       "Line >1< of GLONASS FREQUENCY CHANNEL FILE holds a carriage return within the line!"},
      {"over-long line", "# x\n" + std::string(3000, 'R') + "\n",
       "Function:   rFreqChannel::CountGNSSats()",
       "Line >2< of GLONASS FREQUENCY CHANNEL FILE longer than 2047 characters!"},
  };
  // Gives each case a file of its own, rfc_bad_0.txt, rfc_bad_1.txt and so on.
  int n = 0;
  for (auto& c : cases) {
    std::string p = Write("rfc_bad_" + std::to_string(n++) + ".txt", c.text);
    // A refusal ends the process with status 1, so each reader runs in a child and the test goes
    // on with the next case.
    tu::ChildResult r = tu::InChild([&] {
      rFreqChannel fc;
      fc.SetFile(p.c_str());
      fc.ReadFile();
    });
    EXPECT_EQ(1, r.status) << c.name;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, c.msg), r.err)) << c.name;
  }
  // One character above the limit of 255. No file of this name is written, so the length has to be
  // checked before the existence.
  std::string longName(256, 'c');
  tu::ChildResult r = tu::InChild([&] {
    rFreqChannel fc;
    fc.SetFile(longName.c_str());
  });
  EXPECT_TRUE(tu::SameText(tu::ErrFrame("Function:   rFreqChannel::SetFile()",
                                        "GLONASS FREQUENCY CHANNEL FILE name >" + longName +
                                            "< longer than 255 characters!"),
                           r.err));
  // SetFile itself refuses a missing file; ReadFile is not reached.
  r = tu::InChild([] {
    rFreqChannel fc;
    fc.SetFile("no/such/channels.txt");
  });
  EXPECT_TRUE(tu::SameText(tu::ErrFrame("Function:   rFreqChannel::SetFile()",
                                        "GLONASS FREQUENCY CHANNEL FILE DOES NOT EXIST - "
                                        ">no/such/channels.txt<: No such file or directory!"),
                           r.err));
  // A folder would read as an empty table.
  r = tu::InChild([] {
    rFreqChannel fc;
    fc.SetFile(tu::Scratch().c_str());
  });
  // The leading words are the same as for a missing file, and only the reason after the path tells
  // the two apart.
  EXPECT_TRUE(tu::SameText(tu::ErrFrame("Function:   rFreqChannel::SetFile()",
                                        "GLONASS FREQUENCY CHANNEL FILE DOES NOT EXIST - >" +
                                            tu::Scratch() + "<: Is a directory!"),
                           r.err));
}
