// The observation writer: the epoch filter, the report's carrier lines, and
// whole runs of the program on small fixtures compared with expected files.
#include "fPrintObs.h"
#include "fPrintObsRows.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Velkarn.h"
#include "fGetFiles.h"
#include "fReadFiles.h"
#include "testutil.h"

// The filter keeps an epoch within the threshold of a whole multiple of the
// interval, on either side; nothing passes an interval or threshold of 0.
TEST(EpochFilter, DistanceToTheNearestMultiple) {
  struct Case {
    long double sod, interval, round;
    bool keep;
  } cases[] = {
      {0, 1, 0.01L, true},          {30, 30, 0.01L, true},       {31, 30, 0.01L, false},
      {29.995L, 30, 0.01L, true},   {30.005L, 30, 0.01L, true},  {29.99L, 30, 0.01L, false},
      {59.5L, 1, 0.01L, false},     {59.992L, 1, 0.01L, true},   {86399, 300, 0.01L, false},
      {86100, 300, 0.01L, true},    {45, 30, 0.01L, false},      {0.004L, 1, 0.005L, true},
      {12, 0, 0.01L, false},        {12, 1, 0, false},           {12, -1, 0.01L, false},
      {3600.5L, 3600, 0.5L, false}, {3600.49L, 3600, 0.5L, true}, {7, 2, 1.5L, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fpo::KeepEpoch(c.sod, c.interval, c.round), c.keep)
        << c.sod << " / " << c.interval << " within " << c.round;
}

TEST(NullShare, NothingWrittenIsZero) {
  EXPECT_EQ(fpo::NullShare(0, 0), 0.0);
  EXPECT_EQ(fpo::NullShare(3, 120), 2.5);
  EXPECT_EQ(fpo::NullShare(2, 2), 100.0);
}

TEST(CarrierLines, EverySystemButGlonass) {
  myList<rSat> none;
  myList<bool> noFlags;
  struct Case {
    char sys;
    const char* text;
  } cases[] = {
      {'G',
       "  Signal L1               :  19.03 cm /  1575.420 MHz\n"
       "  Signal L2               :  24.42 cm /  1227.600 MHz\n"
       "  Signal L5               :  25.48 cm /  1176.450 MHz\n\n"},
      {'S',
       "  Signal L1                :  19.03 cm /  1575.420 MHz\n"
       "  Signal L5                :  25.48 cm /  1176.450 MHz\n\n"},
      {'I',
       "  Signal L1                 :  19.03 cm /  1575.420 MHz\n"
       "  Signal L5                 :  25.48 cm /  1176.450 MHz\n"
       "  Signal L9                 :  12.03 cm /  2492.028 MHz\n\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream os;
    fpo::PrintCarrierLines(c.sys, none, noFlags, os);
    EXPECT_TRUE(tu::SameText(c.text, os.str())) << c.sys;
  }
  // Galileo and BDS: labels 31 and 27 wide, five and six bands.
  for (char sys : {'E', 'C', 'J'}) {
    std::ostringstream os;
    fpo::PrintCarrierLines(sys, none, noFlags, os);
    std::istringstream is(os.str());
    std::string line;
    int n = 0;
    const size_t colon = sys == 'E' ? 30 : sys == 'C' ? 26 : 27;
    while (std::getline(is, line) && !line.empty()) {
      ++n;
      EXPECT_EQ(line.find(':'), colon) << line;
      EXPECT_EQ(line.size(), colon + 1 + 7 + 5 + 10 + 4) << line;
    }
    EXPECT_EQ(n, sys == 'E' ? 5 : sys == 'C' ? 6 : 4);
  }
}

// One observation field: the value in 14 with its indicators, the empty
// field at 0.00001 and below and for NaN, and no field for a value wider
// than its 14 columns or infinite.
TEST(ObsField, ValueFitsItsColumnOrIsRefused) {
  struct Case {
    long double value;
    const char* field;  // nullptr: refused
  } cases[] = {
      {123.456L, "       123.456 1 7"},        {9999999999.999L, "9999999999.999 1 7"},
      {-999999999.999L, "-999999999.999 1 7"},  {0.00001L, "         *.*** * *"},
      {0.00002L, "         0.000 1 7"},        {9999999999.9996L, nullptr},
      {-999999999.9996L, nullptr},               {1e10L, nullptr},
      {-2847e9L, nullptr},                       {INFINITY, nullptr},
      {-INFINITY, nullptr},                      {NAN, "         *.*** * *"},
      {-NAN, "         *.*** * *"},
  };
  for (const Case& c : cases) {
    char buf[128] = {0};
    char* end = fpo::PutObsField(buf, c.value, 1, 7);
    if (!c.field) {
      EXPECT_EQ(end, nullptr) << static_cast<double>(c.value);
      continue;
    }
    ASSERT_NE(end, nullptr) << static_cast<double>(c.value);
    EXPECT_EQ(std::string(buf, end), c.field);
  }
}

// ---------------------------------------------------------------------------
// Whole runs on the worked-example fixture: GPS, C1C L1C S1C, G05 at
// 00:00:30 and 00:01:00 of 2000-01-01, the second without L1C.
// ---------------------------------------------------------------------------

namespace {

#define REQUIRE_PROGRAM() \
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";

std::string Wex(const std::string& f) { return tu::Fixture("app/wex/" + f); }
std::string SampleSp3() { return tu::Fixture("sample/GRG0MGXFIN_20201770000_excerpt.SP3"); }

// The writer's part of standard output: from the section title to the
// closing title of the run.
std::string ReportPart(const std::string& out) {
  const std::string rule = std::string(110, '=') + "\n";
  size_t a = out.find(rule + "PRINTING RINEX [3|4].XX OBSERVATIONS:");
  size_t b = out.rfind(rule + "PROGRAM:     Velkarn");
  if (a == std::string::npos || b == std::string::npos || b < a) return "<no report section>";
  return out.substr(a, b - a);
}

}  // namespace

TEST(PrintObsRun, WorkedExampleFileAndReport) {
  REQUIRE_PROGRAM();
  const std::string out = tu::Scratch("wex_g.txt");
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Wex("wex.rnx"), "-fg" + out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex("g.txt")), tu::ReadFile(out)));
  EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex("g_report.txt")), ReportPart(r.out)));
}

// Options that change the rows or the columns, each against its expected
// file.
TEST(PrintObsRun, OptionsAgainstExpectedFiles) {
  REQUIRE_PROGRAM();
  struct Case {
    std::vector<std::string> args;
    const char* expected;
    const char* obs = "wex.rnx";
  } cases[] = {
      {{"-ti60"}, "g_ti60.txt"},
      {{"-ti30", "-tr0.001"}, "g.txt"},
      {{"-ts2000-01-01 00:01:00"}, "g_ti60.txt"},
      {{"-te2000-01-01 00:00:30"}, "g_te.txt"},
      {{"-ts2000-01-01 00:00:30", "-te2000-01-01 00:01:00"}, "g.txt"},
      {{"-uMETER"}, "g_meter.txt"},
      {{"-uCYCLE"}, "g.txt"},
      {{"-ogS1C,C1C,L2W"}, "g_types.txt"},
      {{"-pG07,G05,E01"}, "g.txt"},
      {{"-fr" + tu::Scratch("wex_unused_r.txt")}, "g.txt"},
      {{"-ti3600"}, "g_none.txt"},
      // Refused settings leave the defaults (1 s, 0.01 s) to the filter.
      {{"-ti-5", "-tr0"}, "g.txt"},
      // G05 twice in the first epoch: two rows of that epoch.
      {{"-v"}, "g_twice.txt", "wex_twice.rnx"},
  };
  for (const Case& c : cases) {
    const std::string out = tu::Scratch("wex_case.txt");
    std::vector<std::string> args = {"-r" + Wex(c.obs), "-fg" + out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    tu::RunResult r = tu::Run(tu::Program(), args);
    ASSERT_EQ(r.status, 0) << c.args[0] << "\n" << r.err;
    EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex(c.expected)), tu::ReadFile(out))) << c.args[0];
  }
}

// Without "-fg" no file and no section; a system without data (GLONASS
// here) is passed over even with an output name.
TEST(PrintObsRun, SystemsWithoutOutputNameOrDataArePassedOver) {
  REQUIRE_PROGRAM();
  const std::string rOut = tu::Scratch("wex_none_r.txt");
  std::remove(rOut.c_str());
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Wex("wex.rnx"), "-fr" + rOut});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("PRINTING OBSERVATIONS:"), std::string::npos);
  EXPECT_NE(r.out.find("PRINTING RINEX [3|4].XX OBSERVATIONS:"), std::string::npos);
  EXPECT_FALSE(std::ifstream(rOut).good());
}

// A type list of which the file holds no code: rows without value columns,
// and no sanitizer report (the row tables are empty).
TEST(PrintObsRun, TypeListWithoutACodeOfTheFile) {
  REQUIRE_PROGRAM();
  const std::string out = tu::Scratch("wex_no_code_g.txt");
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Wex("wex.rnx"), "-ogC5Q", "-fg" + out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
}

// An orbit file but no receiver position: one warning, angles missing.
TEST(PrintObsRun, OrbitWithoutReceiverPositionWarnsOnce) {
  REQUIRE_PROGRAM();
  const std::string out = tu::Scratch("wex_orbit_nopos.txt");
  tu::RunResult r =
      tu::Run(tu::Program(), {"-r" + Wex("wex_nopos.rnx"), "-e" + SampleSp3(), "-fg" + out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(tu::SameText(
      tu::WarnFrame("Velkarn",
                    "No receiver position (APPROX POSITION XYZ) in RINEX file - ELEVATION and "
                    "AZIMUTH of GPS satellites not computed!"),
      r.err));
  EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex("g_orbit_nopos.txt")), tu::ReadFile(out)));
}

// An output file that cannot be opened ends the run with its name; files
// of the systems before it stay complete.
TEST(PrintObsRun, UnopenableOutputFileEndsTheRun) {
  REQUIRE_PROGRAM();
  const std::string bad = tu::Scratch("no_such_dir/g.txt");
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Wex("wex.rnx"), "-fg" + bad});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(tu::SameText(
      tu::ErrFrame("Velkarn", "Output observation file >" + bad + "< can not be opened!"), r.err));
  EXPECT_EQ(r.out.find("SUCCESFULLY ENDED"), std::string::npos);
}

namespace {

// A generated file of five GPS satellites (G01 to G05, in this order in
// every epoch) at 5000 epochs of 1 s, and its rows as the writer writes them.
struct ManyRows {
  static constexpr int kEpochs = 5000, kSats = 5;
  static double C1C(int prn, int e) { return 20000000.0 + prn * 1000 + e * 0.125; }
  static double L1C(int prn, int e) { return 100000000.0 + prn * 1000 + e * 0.25; }
  static double S1C(int e) { return 40.0 + e % 10; }
  static std::string Field(double v, int ss) {
    char b[32];
    std::snprintf(b, sizeof b, "%14.3f%2d%2d", v, 0, ss);
    return b;
  }
  // Writes the observation file and returns its name: one file per test,
  // since the tests may run at the same time and read each other's halves.
  static std::string Obs() {
    std::string obs = tu::ReadFile(Wex("wex.rnx"));
    obs = obs.substr(0, obs.find("> 2000"));
    for (int e = 0; e < kEpochs; ++e) {
      char line[96];
      const int sec = e + 1;
      std::snprintf(line, sizeof line, "> 2000 01 01 %02d %02d %010.7f  0%3d\n", sec / 3600,
                    sec / 60 % 60, static_cast<double>(sec % 60), kSats);
      obs += line;
      for (int prn = 1; prn <= kSats; ++prn) {
        std::snprintf(line, sizeof line, "G%02d%14.3f %d%14.3f %d%14.3f %d\n", prn, C1C(prn, e),
                      7, L1C(prn, e), 7, S1C(e), 0);
        obs += line;
      }
    }
    const std::string in =
        tu::Scratch(std::string("many_rows_") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rnx");
    tu::WriteFile(in, obs);
    return in;
  }
  // The file's heading and rule lines.
  static std::string Head() {
    const std::string head = tu::ReadFile(Wex("g.txt"));
    return head.substr(0, head.find('\n', head.find('\n') + 1) + 1);
  }
  // The block of one satellite: its rows and the empty line.
  static std::string Block(int prn) {
    std::string block;
    for (int e = 0; e < kEpochs; ++e) {
      char row[96];
      const int sec = e + 1;
      std::snprintf(row, sizeof row, " 2000-01-01 %02d:%02d:%02d.0   51544%8.1f  G%02d", sec / 3600,
                    sec / 60 % 60, sec % 60, static_cast<double>(sec), prn);
      block += row + Field(C1C(prn, e), 7) + Field(L1C(prn, e), 7) + Field(S1C(e), 0) + "\n";
    }
    return block + "\n";
  }
  static std::string StatLine(int prn) {
    char b[96];
    std::snprintf(b, sizeof b, "        G%02d     5000[  0.0]   5000[  0.0]   5000[  0.0]\n", prn);
    return b;
  }
};

}  // namespace

// Many rows, formatted in parts: the generated file against its rows built
// here, in the order of the chosen list (a satellite named twice counts
// once, one that the data lack gets no block).
TEST(PrintObsRun, ManyRowsInParts) {
  REQUIRE_PROGRAM();
  const std::string in = ManyRows::Obs(), out = tu::Scratch("many_rows_g.txt");
  std::string want = ManyRows::Head();
  for (int prn : {3, 1, 5, 2}) want += ManyRows::Block(prn);
  tu::RunResult r =
      tu::Run(tu::Program(), {"-r" + in, "-fg" + out, "-pG03,G01,G03,G05,G09,G02"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(tu::SameText(want, tu::ReadFile(out)));
  EXPECT_NE(r.out.find(ManyRows::StatLine(3) + ManyRows::StatLine(1) + ManyRows::StatLine(5) +
                       ManyRows::StatLine(2) + "  ---"),
            std::string::npos);
}

// An error in the rows of a satellite, in its first part or in a later one
// (after parts of its block were written): the report ends with the
// satellites before it and its label, the file with their blocks.
TEST(PrintObsRun, ErrorInRowsEndsTheFileBeforeItsSatellite) {
  const std::string in = ManyRows::Obs(), file = tu::Scratch("many_rows_bad_g.txt");
  for (int epoch : {100, 4900}) {
    tu::ChildResult r = tu::InChild([&] {
      Velkarn rp;
      const std::string obs = "-r" + in, out = "-fg" + file, sats = "-pG03,G01,G05,G02";
      const char* argv[] = {"Velkarn", obs.c_str(), out.c_str(), sats.c_str()};
      ParseArguments(rp, 4, argv);
      ReadFiles(rp);
      rp.rObs.rEOData(epoch).gL1C(4).obs = 1e12L;  // G05
      PrintObs(rp);
    });
    EXPECT_EQ(r.status, 1);
    char when[32];
    std::snprintf(when, sizeof when, "2000-01-01 %02d:%02d:%02d.0", (epoch + 1) / 3600,
                  (epoch + 1) / 60 % 60, (epoch + 1) % 60);
    EXPECT_TRUE(tu::SameText(
        tu::ErrFrame("Velkarn", std::string("Observation type >L1C< of satellite >G05< at epoch >") +
                                    when +
                                    "<: value >1000000000000.000< does not fit its 14 columns!"),
        r.err))
        << epoch;
    const std::string tail = ManyRows::StatLine(3) + ManyRows::StatLine(1) + "        G05  ";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << epoch;
    EXPECT_TRUE(tu::SameText(ManyRows::Head() + ManyRows::Block(3) + ManyRows::Block(1),
                             tu::ReadFile(file)))
        << epoch;
  }
}

// The same in the first of three systems, with and without older files of
// the later systems there before the run: they are never opened, so a new
// name stays absent and an older file stays as it was.
TEST(PrintObsRun, ErrorInRowsLeavesTheLaterSystemsFilesAsTheyWere) {
  for (bool older : {false, true}) {
    const std::string g = tu::Scratch("order_bad_g.txt"), rr = tu::Scratch("order_bad_r.txt"),
                      e = tu::Scratch("order_bad_e.txt");
    std::remove(rr.c_str());
    std::remove(e.c_str());
    if (older) {
      tu::WriteFile(rr, "older r file\n");
      tu::WriteFile(e, "older e file\n");
    }
    tu::ChildResult r = tu::InChild([&] {
      Velkarn rp;
      const std::string obs = "-r" + Wex("edge.rnx"), fg = "-fg" + g, fr = "-fr" + rr,
                        fe = "-fe" + e;
      const char* argv[] = {"Velkarn", obs.c_str(), fg.c_str(), fr.c_str(), fe.c_str()};
      ParseArguments(rp, 5, argv);
      ReadFiles(rp);
      rp.rObs.rEOData(0).gC1C(0).obs = -1e12L;  // G05
      PrintObs(rp);
    });
    EXPECT_EQ(r.status, 1);
    const std::string frame = tu::ErrFrame(
        "Velkarn",
        "Observation type >C1C< of satellite >G05< at epoch >2000-01-01 00:01:00.0<: value "
        ">-1000000000000.000< does not fit its 14 columns!");
    ASSERT_GE(r.err.size(), frame.size());
    EXPECT_TRUE(tu::SameText(frame, r.err.substr(r.err.size() - frame.size())));
    const std::string tail = "  ---------------------------------------\n        G05  ";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    const std::string head = tu::ReadFile(Wex("edge_g.txt"));
    EXPECT_TRUE(tu::SameText(head.substr(0, head.find('\n', head.find('\n') + 1) + 1),
                             tu::ReadFile(g)));
    if (older) {
      EXPECT_EQ("older r file\n", tu::ReadFile(rr));
      EXPECT_EQ("older e file\n", tu::ReadFile(e));
    } else {
      EXPECT_FALSE(std::ifstream(rr).good());
      EXPECT_FALSE(std::ifstream(e).good());
    }
  }
}

// An output file of a later system that cannot be opened: the systems
// before it are written in full, its own report stops where the file is
// opened, and the systems after it are not begun (an older file of theirs
// stays as it was).
TEST(PrintObsRun, LaterUnopenableFileEndsTheRunAfterTheSystemsBeforeIt) {
  REQUIRE_PROGRAM();
  const std::string g = tu::Scratch("unopen_g.txt"), e = tu::Scratch("unopen_e.txt");
  const std::string bad = tu::Scratch("no_such_dir/r.txt");
  { std::ofstream(e) << "older file\n"; }
  tu::RunResult r = tu::Run(tu::Program(),
                            {"-r" + Wex("edge.rnx"), "-fg" + g, "-fr" + bad, "-fe" + e});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex("edge_g.txt")), tu::ReadFile(g)));
  EXPECT_EQ(tu::ReadFile(e), "older file\n");
  const std::string frame =
      tu::ErrFrame("Velkarn", "Output observation file >" + bad + "< can not be opened!");
  ASSERT_GE(r.err.size(), frame.size());
  EXPECT_TRUE(tu::SameText(frame, r.err.substr(r.err.size() - frame.size())));
  const std::string rule = std::string(110, '=') + "\n";
  const size_t a = r.out.find(rule + "PRINTING RINEX [3|4].XX OBSERVATIONS:");
  ASSERT_NE(a, std::string::npos);
  EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex("edge_r_unopenable_report.txt")), r.out.substr(a)));
}

// Epochs that all lie off the interval grid by more than the threshold: one
// warning per written system naming both settings, the file with its
// headings alone; a threshold that reaches them writes their rows.
TEST(PrintObsRun, NoEpochOnTheIntervalGridIsSaid) {
  REQUIRE_PROGRAM();
  const auto warn = [](const char* round, const char* interval, const char* sys) {
    return tu::WarnFrame("Velkarn",
                         std::string("No epoch of RINEX file within the rounding error of the "
                                     "observation epoch (-tr) >") +
                             round + "< s of the interval of results (-ti) >" + interval +
                             "< s - no " + sys + " observations written!");
  };
  struct Case {
    const char* obs;
    std::vector<std::string> args;
    const char* expected;
    std::string err;
  } cases[] = {
      {"wex_offgrid.rnx", {}, "g_none.txt", warn("0.01", "1", "GPS")},
      {"wex_offgrid.rnx", {"-tr0.5"}, "g_offgrid_tr.txt", ""},
      {"wex.rnx", {"-ti3600"}, "g_none.txt", warn("0.01", "3600", "GPS")},
      {"wex.rnx", {"-ti3600", "-tr0.002"}, "g_none.txt", warn("0.002", "3600", "GPS")},
  };
  for (const Case& c : cases) {
    const std::string out = tu::Scratch("wex_grid.txt");
    std::vector<std::string> args = {"-r" + Wex(c.obs), "-fg" + out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    tu::RunResult r = tu::Run(tu::Program(), args);
    ASSERT_EQ(r.status, 0) << c.obs << "\n" << r.err;
    EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex(c.expected)), tu::ReadFile(out))) << c.obs;
    EXPECT_TRUE(tu::SameText(c.err, r.err)) << c.obs;
  }
}

// A value that does not fit its column, wherever it comes from (an absurd
// channel in METER mode, a damaged value), ends the run naming the epoch,
// the satellite and the code, instead of shifting the columns after it;
// the file ends before the satellite's block.
TEST(PrintObsRun, ValueWiderThanItsColumnEndsTheRun) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {{1e10L, "10000000000.000"}, {-1e9L, "-1000000000.000"}, {INFINITY, "inf"}};
  for (const Case& c : cases) {
    const std::string file = tu::Scratch("wide_g.txt");
    tu::ChildResult r = tu::InChild([&] {
      Velkarn rp;
      const std::string obs = "-r" + Wex("wex.rnx"), out = "-fg" + file;
      const char* argv[] = {"Velkarn", obs.c_str(), out.c_str()};
      ParseArguments(rp, 3, argv);
      ReadFiles(rp);
      rp.rObs.rEOData(1).gL1C(0).obs = c.value;  // G05 at 00:01:00
      PrintObs(rp);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(tu::SameText(
        tu::ErrFrame("Velkarn", std::string("Observation type >L1C< of satellite >G05< at epoch "
                                            ">2000-01-01 00:01:00.0<: value >") +
                                    c.text + "< does not fit its 14 columns!"),
        r.err));
    // The file keeps what lies before the satellite's block: the headings.
    const std::string head = tu::ReadFile(Wex("g.txt"));
    EXPECT_TRUE(tu::SameText(head.substr(0, head.find('\n', head.find('\n') + 1) + 1),
                             tu::ReadFile(file)));
  }
}

// A satellite whose rows the filter removes keeps its empty line in the file
// and shows 0.0 as its share of null fields.
TEST(PrintObsRun, NoRowLeftShowsZeroShare) {
  REQUIRE_PROGRAM();
  const std::string out = tu::Scratch("wex_none.txt");
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Wex("wex.rnx"), "-fg" + out, "-ti3600"});
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\n        G05        0[  0.0]      0[  0.0]      0[  0.0]\n"),
            std::string::npos)
      << ReportPart(r.out);
  EXPECT_EQ(r.out.find("nan"), std::string::npos);
}

// Codes outside a system's table (C1A in the GPS list, C2W in the Galileo
// list): a warning per row and the empty field, counted as null, so every
// row keeps the width of the heading. GLONASS R24 without a channel. The
// epoch half a millisecond before a whole minute prints as that minute.
TEST(PrintObsRun, CodesOutsideTheTableAndPhaseInMetres) {
  REQUIRE_PROGRAM();
  struct Case {
    std::vector<std::string> args;
    const char* g;
    const char* r;
    const char* e;
    std::vector<std::string> warnings;
  } cases[] = {
      {{}, "edge_g.txt", "edge_r.txt", "edge_e.txt",
       {"GPS Observation type: 1000 UNDEFINED!", "GALILEO Observation type: 2010 UNDEFINED!"}},
      {{"-uMETER"}, "edge_g.txt", "edge_r_meter.txt", "edge_e_meter.txt",
       {"GPS Observation type: 1000 UNDEFINED!",
        "Wavelength for GLONASS satellite >R24< and observation type >L1C< NOT DEFINED - "
        "aborting this satellite/observation pair!",
        "GALILEO Observation type: 2010 UNDEFINED!"}},
  };
  for (const Case& c : cases) {
    const std::string g = tu::Scratch("edge_g.txt"), rr = tu::Scratch("edge_r.txt"),
                      e = tu::Scratch("edge_e.txt");
    std::vector<std::string> args = {"-r" + Wex("edge.rnx"), "-fg" + g, "-fr" + rr, "-fe" + e};
    args.insert(args.end(), c.args.begin(), c.args.end());
    tu::RunResult r = tu::Run(tu::Program(), args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex(c.g)), tu::ReadFile(g)));
    EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex(c.r)), tu::ReadFile(rr)));
    EXPECT_TRUE(tu::SameText(tu::ReadFile(Wex(c.e)), tu::ReadFile(e)));
    // The writer's own warnings, in the order of the systems.
    std::string mine;
    for (size_t p = 0; (p = r.err.find("#### Velkarn: Warning -> ", p)) != std::string::npos;) {
      size_t q = r.err.find(" ####\n", p);
      mine += r.err.substr(p + 25, q - p - 25) + "\n";
      p = q;
    }
    std::string want;
    for (const std::string& w : c.warnings) want += w + "\n";
    EXPECT_TRUE(tu::SameText(want, mine));
    EXPECT_NE(r.out.find("        G05        1[  0.0]      1[100.0]\n"), std::string::npos);
    EXPECT_NE(r.out.find(c.args.empty() ? "        R24        1[  0.0]      1[  0.0]\n"
                                         : "        R24        1[  0.0]      1[100.0]\n"),
              std::string::npos);
  }
}

// The writer's log: its stage lines around one item per written system.
TEST(PrintObsRun, VerboseLog) {
  REQUIRE_PROGRAM();
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Wex("edge.rnx"), "-v",
                                            "-fe" + tu::Scratch("v_e.txt"),
                                            "-fg" + tu::Scratch("v_g.txt")});
  ASSERT_EQ(r.status, 0);
  const size_t a = r.err.find("Velkarn -- PrintObs()()");
  ASSERT_NE(a, std::string::npos);
  std::string log;
  for (size_t p = a; p < r.err.size();) {
    size_t q = r.err.find('\n', p);
    std::string line = r.err.substr(p, q - p + 1);
    if (line.compare(0, 8, "Velkarn ") == 0 && line.find("PrintObs") != std::string::npos)
      log += line;
    p = q + 1;
  }
  EXPECT_TRUE(tu::SameText(
      "Velkarn -- PrintObs()() - PRINTING GNSS OBSERVATIONS FROM RINEX [3|4].XX FILE \n"
      "Velkarn :: PrintObsG()() : Printing observations: GPS \n"
      "Velkarn :: PrintObsG()() : Printing observations: GALILEO \n"
      "Velkarn -- PrintObs()() - ++- \n",
      log));
}
