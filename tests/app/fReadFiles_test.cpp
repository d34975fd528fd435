// The reading step: its log with the counts of each file, and the order of
// the sections on standard output.
#include <string>

#include "testutil.h"

// A macro rather than a function because GTEST_SKIP returns from the function it stands in: inside
// a helper it would leave only the helper and the test would go on to run an empty program name.
#define REQUIRE_PROGRAM() \
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";

TEST(ReadFilesRun, LogOfAllThreeFilesAndSectionOrder) {
  REQUIRE_PROGRAM();
  const std::string obs = tu::Fixture("app/duth_1epoch.22O");
  // The channel file is named before the orbit file here, yet the log and the report are expected
  // with the orbit first, so the order of the options must not decide the order of reading.
  tu::RunResult r =
      tu::Run(tu::Program(), {"-r" + obs, "-c" + tu::Fixture("app/gfc/channels.txt"), "-v",
                              "-e" + tu::Fixture("sample/GRG0MGXFIN_20201770000_excerpt.SP3")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string p = "Velkarn :: ReadFiles()() : ";
  // The counts belong to the fixtures and must add up: 10 + 8 = 18 satellites, 30 + 21 + 24 = 75
  // orbit satellites.
  const std::string want =
      "Velkarn -- ReadFiles()() - READING INPUT RINEX [3|4].XX FILE \n" + p +
      "Setting RINEX [3|4].XX file name \n" + p + "Reading RINEX [3|4].XX file: 1 ephs \n" + p +
      "                       : 18 satellites \n" + p + "                       :   10 GPS \n" +
      p + "                       :   8 GLONASS \n" + p +
      "                       : 18 observation lines \n" + p +
      "                       :   10 GPS \n" + p + "                       :   8 GLONASS \n" + p +
      "Printing summary of RINEX [3|4].XX file \n" + p + "PRECISE EPHEMERIS FILE \n" + p +
      "  Setting PRECISE EPHEMERIS file name \n" + p +
      "  Reading PRECISE EPHEMERIS file: 75 sats \n" + p + "                       :   30 GPS \n" +
      p + "                       :   21 GLONASS \n" + p +
      "                       :   24 GALILEO \n" + p + "GLONASS FREQUENCY CHANNEL FILE \n" + p +
      "  Setting GLONASS frequency channel file name \n" + p +
      "  Reading GLONASS frequency channel file: 5 sats \n" +
      "Velkarn -- ReadFiles()() - ++- \n";
  // The opening and closing lines share this prefix; the first match is the opening one.
  const size_t a = r.err.find("Velkarn -- ReadFiles()()");
  const size_t b = r.err.find("Velkarn -- ReadFiles()() - ++- \n");
  // Stops here if a mark is missing, since substr throws when it starts at npos.
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  // 32 is the length of the closing line with its newline, so the cut includes it.
  EXPECT_TRUE(tu::SameText(want, r.err.substr(a, b + 32 - a)));

  const size_t sObs = r.out.find("INPUT RINEX [3|4].XX HEADER AND DATA INFORMATION:\n" +
                                 std::string(110, '=') + "\n\n\n");
  const size_t sOrb = r.out.find("READING INPUT PRECISE EPHEMERIS FILE:\n");
  const size_t sGfc = r.out.find("READING INPUT GLONASS FREQUENCY CHANNEL FILE:\n");
  EXPECT_NE(sObs, std::string::npos);
  EXPECT_LT(sObs, sOrb);
  EXPECT_LT(sOrb, sGfc);
  // npos is the largest size_t, so a missing last section would pass the comparison above; a
  // missing orbit section would fail it.
  EXPECT_NE(sGfc, std::string::npos);
}

// Without "-v" nothing goes to standard error, and standard output is the
// same as with it.
TEST(ReadFilesRun, QuietRunWritesTheSameReport) {
  REQUIRE_PROGRAM();
  const std::string obs = tu::Fixture("app/duth_1epoch.22O");
  tu::RunResult q = tu::Run(tu::Program(), {"-r" + obs});
  tu::RunResult v = tu::Run(tu::Program(), {"-r" + obs, "-v"});
  ASSERT_EQ(q.status, 0);
  EXPECT_EQ(q.err, "");
  const std::string from = "INPUT RINEX [3|4].XX HEADER";
  const std::string to = "PROGRAM:     Velkarn";
  // Gives an empty string when either mark is missing.
  auto part = [&](const std::string& s) {
    size_t a = s.find(from), b = s.find(to);
    return a == std::string::npos || b == std::string::npos ? std::string() : s.substr(a, b - a);
  };
  // Without this check, two reports lacking the marks would compare as equal.
  EXPECT_FALSE(part(q.out).empty());
  EXPECT_TRUE(tu::SameText(part(q.out), part(v.out)));
}
