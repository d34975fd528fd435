// GLONASS channel resolution: the decision per satellite, and whole runs with
// the header record, with a channel file, and with both.
#include "gnssProc/fSetRFreqC.h"

#include <cmath>
#include <sstream>
#include <string>

#include "testutil.h"

// Checks how a GLONASS frequency channel is settled from two sources, the RINEX header and a
// channel file. The first test calls the row function directly and compares the printed row, the
// returned flag and the chosen channel. The others start the built program, capture its output and
// cut out the section of this step, which must equal a text assembled from the shared title, table
// head and table end. One run is judged instead by the GLONASS output file, where the channel
// shows in the phase scaled to metres.
TEST(GlonassChannelRow, DecisionTable) {
  struct Case {
    double hv;
    bool hOK;
    double fv;
    bool fOK;
    const char* row;
    bool set;
    double chosen;
  } cases[] = {
      {1, true, 1, true, "  R05          1.0          1.0          1.0           OK\n", true, 1},
      {-4, true, -3, true, "  R05         -4.0         -3.0         -4.0         DIFF\n", true, -4},
      {-7, true, 0, false, "  R05         -7.0         --.-         -7.0           OK\n", true, -7},
      {0, false, 6, true, "  R05         --.-          6.0          6.0           OK\n", true, 6},
      {0, false, 0, false, "  R05         --.-         --.-        UNSET\n", false, 0},
      {2, true, NAN, true, "  R05          2.0          nan          2.0         DIFF\n", true, 2},
      {13, true, 13, true, "  R05         13.0         13.0         13.0           OK\n", true, 13},
  };
  for (const Case& c : cases) {
    std::ostringstream os;
    // Compared only when the row is set, so a case with set = false puts no demand on what the
    // call leaves here. In the nan case the two values cannot be equal: the status is DIFF, yet
    // the header's 2 is still chosen.
    double chosen = 0;
    const bool set = gfc::TableRow(os, rSat('R', 5), c.hv, c.hOK, c.fv, c.fOK, chosen);
    EXPECT_TRUE(tu::SameText(c.row, os.str()));
    EXPECT_EQ(set, c.set) << c.row;
    if (c.set) {
      EXPECT_EQ(chosen, c.chosen) << c.row;
    }
  }
}

namespace {

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in;
// inside a helper it would leave the helper and the test would go on.
#define REQUIRE_PROGRAM() \
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";

std::string Duth() { return tu::Fixture("app/duth_1epoch.22O"); }
std::string Gfc(const std::string& f) { return tu::Fixture("app/gfc/" + f); }

// The step's section of standard output, from its title to the next title.
std::string Section(const std::string& out) {
  const std::string rule = std::string(110, '=') + "\n";
  size_t a = out.find(rule + "SETTING FREQUENCY CHANNELS FOR GLONASS SATELLITES:");
  if (a == std::string::npos) return "";
  size_t b = out.find(rule + "PRINTING RINEX", a);
  // When no later title follows, b is npos and b - a is larger than the rest of the text, so
  // substr simply runs to the end of the output.
  return out.substr(a, b - a);
}

std::string Head() {
  const std::string rule = std::string(110, '=') + "\n";
  return rule + "SETTING FREQUENCY CHANNELS FOR GLONASS SATELLITES:\n" + rule + "\n\n" +
         "  Sources for GLONASS frequency channels:\n";
}

// The columns are 5 and then 13 characters wide. In a row without a channel the word UNSET takes
// the FINAL column and the row ends there, without a status.
const char kTableHead[] =
    "  SAT        RINEX     GFC FILE        FINAL       STATUS\n"
    "  -------------------------------------------------------\n";
// The two blank lines belong to the section, since it is cut right before the rule of the next
// title.
const char kTableEnd[] = "  -------------------------------------------------------\n\n\n";

}  // namespace

TEST(GlonassChannelRun, HeaderRecordAndChannelFile) {
  REQUIRE_PROGRAM();
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Duth(), "-c" + Gfc("channels.txt"),
                                            "-fr" + tu::Scratch("gfc_both_r.txt"), "-v"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string want =
      Head() + "    GLONASS frequency. channel file     : " + Gfc("channels.txt") + "\n" +
      "    RINEX [3|4].XX file                 : " + Duth() + "\n" +
      "  Final reference source                : RINEX [3|4].XX file\n\n" + kTableHead +
      "  R01          1.0          1.0          1.0           OK\n"
      "  R02         -4.0         -3.0         -4.0         DIFF\n"
      "  R08          6.0         --.-          6.0           OK\n"
      "  R09         -2.0         -2.0         -2.0           OK\n"
      "  R10         -7.0         --.-         -7.0           OK\n"
      "  R17          4.0         --.-          4.0           OK\n"
      "  R23          3.0         --.-          3.0           OK\n"
      "  R24          2.0         --.-          2.0           OK\n" +
      kTableEnd;
  EXPECT_TRUE(tu::SameText(want, Section(r.out)));
  EXPECT_NE(r.err.find("Velkarn -- fSetRFreqC()() - SETTING GLONASS FREQUENCY CHANNELS \n"
                       "Velkarn :: fSetRFreqC()() : Number of GLONASS satellites: 8 of 8 \n"
                       "Velkarn -- fSetRFreqC()() - ++- \n"),
            std::string::npos)
      << r.err;
  // The header's channel of R02 (-4) fixes its carriers: 9 x (178 MHz - 4 x
  // 62.5 kHz) = 1599.750 MHz.
  EXPECT_NE(r.out.find("  R02               18.74 cm /  1599.750 MHz"), std::string::npos);
}

TEST(GlonassChannelRun, ChannelFileAlone) {
  REQUIRE_PROGRAM();
  // This input gives no channel in its header, so the RINEX column stays empty and the five
  // satellites absent from the channel file end as UNSET. The run must still succeed.
  tu::RunResult r =
      tu::Run(tu::Program(), {"-r" + Gfc("duth_noslot.22O"), "-c" + Gfc("channels.txt"),
                              "-fr" + tu::Scratch("gfc_file_r.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string want =
      Head() + "    GLONASS frequency. channel file     : " + Gfc("channels.txt") + "\n" +
      "    RINEX [3|4].XX file                 :  ---\n" +
      "  Final reference source                : GLONASS frequency. channel file\n\n" +
      kTableHead +
      "  R01         --.-          1.0          1.0           OK\n"
      "  R02         --.-         -3.0         -3.0           OK\n"
      "  R08         --.-         --.-        UNSET\n"
      "  R09         --.-         -2.0         -2.0           OK\n"
      "  R10         --.-         --.-        UNSET\n"
      "  R17         --.-         --.-        UNSET\n"
      "  R23         --.-         --.-        UNSET\n"
      "  R24         --.-         --.-        UNSET\n" +
      kTableEnd;
  EXPECT_TRUE(tu::SameText(want, Section(r.out)));
  // An unset satellite: 0 in its carrier table row, with the constants'
  // warning.
  EXPECT_NE(r.out.find("  R08                0.00 cm /     0.000 MHz"
                       "       0.00 cm /     0.000 MHz"),
            std::string::npos);
  EXPECT_NE(r.err.find("GLONASS FREQUENCY CHANNEL not set for satellite: R08!"),
            std::string::npos);
}

// No GLONASS output file, or no source at all: nothing is printed.
TEST(GlonassChannelRun, NothingWithoutOutputFileOrSource) {
  REQUIRE_PROGRAM();
  // Both sources are present here and the output file is missing; the second run has the output
  // file and no source.
  tu::RunResult a = tu::Run(tu::Program(), {"-r" + Duth(), "-c" + Gfc("channels.txt")});
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.out.find("SETTING FREQUENCY CHANNELS"), std::string::npos);
  tu::RunResult b = tu::Run(tu::Program(), {"-r" + Gfc("duth_noslot.22O"), "-v",
                                            "-fr" + tu::Scratch("gfc_none_r.txt")});
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(b.out.find("SETTING FREQUENCY CHANNELS"), std::string::npos);
  // The run was given -v, so the missing log line shows that the step stayed silent, not that
  // logging was off.
  EXPECT_EQ(b.err.find("fSetRFreqC"), std::string::npos);
}

// Phase in metres with the channel the step set: R01 (channel 1) L1C and
// L2P times c / (9 or 7 x (178 MHz + 62.5 kHz)); code, Doppler and signal
// strength as read.
TEST(GlonassChannelRun, PhaseInMetresFollowsTheChannel) {
  REQUIRE_PROGRAM();
  const std::string out = tu::Scratch("gfc_meter_r.txt");
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Duth(), "-fr" + out, "-uMETER"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Carrier base for channel 1: 178.0625 MHz, times 9 is 1602.5625 MHz and times 7 is 1246.4375
  // MHz, giving wavelengths of about 0.18707 m and 0.24052 m.
  const long double c = 299792458.0L, f0 = 178e6L + 62.5e3L;
  char want[256];
  std::snprintf(want, sizeof want,
                "  R01  19727826.340 0 0%14.3Lf 0 8       519.527 0 0        49.000 0 0"
                "  19727833.320 0 0%14.3Lf 0 7       404.078 0 0        45.000 0 0",
                105456587.222L * (c / (9 * f0)), 82021844.951L * (c / (7 * f0)));
  const std::string file = tu::ReadFile(out);
  // The search skips the two leading blanks of the expected line and so starts at R01, whatever
  // stands before the name.
  EXPECT_NE(file.find(want + 2), std::string::npos) << want << "\n" << file;
}
