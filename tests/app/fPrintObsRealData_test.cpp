// Whole runs on the shared real day ESBC00DNK 2020-177 with the GRG orbits of
// the same day: every system of the data gets its file, rows agree with the
// satellite lines counted straight from the observation file, elevations and
// azimuths lie in range and change smoothly, and "-ti300" keeps only whole
// five minutes.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testutil.h"

namespace {

const char kObs[] = "ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz";
const char kSp3[] = "GRG0MGXFIN_20201770000_01D_15M_ORB.SP3.gz";
const char kSystems[] = "GRECSJI";

// Satellite lines of the observation file per satellite, counted from the
// text itself: all epochs, and the epochs at whole multiples of every
// seconds.
struct ObsCounts {
  int nEpoch = 0;
  std::map<std::string, int> lines;
};

ObsCounts CountObs(const std::string& path, int every) {
  ObsCounts c;
  std::ifstream in(path);
  std::string l;
  bool data = false, keep = false;
  while (std::getline(in, l)) {
    if (!data) {
      data = l.size() >= 73 && l.compare(60, 13, "END OF HEADER") == 0;
      continue;
    }
    if (!l.empty() && l[0] == '>') {
      const int h = std::atoi(l.substr(13, 2).c_str());
      const int m = std::atoi(l.substr(16, 2).c_str());
      const double s = std::atof(l.substr(18, 11).c_str());
      keep = std::fmod(h * 3600 + m * 60 + s, every) == 0;
      if (keep) ++c.nEpoch;
      continue;
    }
    if (keep && l.size() >= 3) ++c.lines[l.substr(0, 3)];
  }
  return c;
}

struct Row {
  std::string epoch;  // date and time text
  double sod;         // second of day
  std::string sat;
  bool hasAngles;
  double e, a;  // degrees
};

std::vector<Row> ReadRows(const std::string& path, bool orbit) {
  std::vector<Row> rows;
  std::ifstream in(path);
  std::string l;
  while (std::getline(in, l)) {
    if (l.empty() || l[0] == '#') continue;
    Row r;
    r.epoch = l.substr(0, 22);
    r.sod = std::atof(l.substr(30, 8).c_str());
    r.sat = l.substr(40, 3);
    r.hasAngles = false;
    if (orbit) {
      const std::string e = l.substr(43, 12), a = l.substr(55, 12);
      r.hasAngles = e.find("*.****") == std::string::npos;
      EXPECT_EQ(r.hasAngles, a.find("*.****") == std::string::npos) << l;
      r.e = std::atof(e.c_str());
      r.a = std::atof(a.c_str());
    }
    rows.push_back(r);
  }
  return rows;
}

std::vector<std::string> OutArgs(const std::string& tag) {
  std::vector<std::string> a;
  for (const char* s = kSystems; *s; ++s)
    a.push_back(std::string("-f") + static_cast<char>(*s - 'A' + 'a') +
                tu::Scratch("real_" + tag + "_" + *s + ".txt"));
  return a;
}

// Rows per satellite and distinct epochs of the written files against the
// counts of the observation file.
void CompareCounts(const ObsCounts& c, const std::string& tag, bool orbit) {
  std::set<std::string> epochs;
  for (const char* s = kSystems; *s; ++s) {
    std::map<std::string, int> want;
    for (const auto& kv : c.lines)
      if (kv.first[0] == *s) want[kv.first] = kv.second;
    const std::string file = tu::Scratch("real_" + tag + "_" + *s + ".txt");
    if (want.empty()) {
      EXPECT_FALSE(std::ifstream(file).good()) << "no data, yet a file for " << *s;
      continue;
    }
    ASSERT_TRUE(std::ifstream(file).good()) << "no file for " << *s;
    std::map<std::string, int> got;
    for (const Row& r : ReadRows(file, orbit)) {
      ++got[r.sat];
      epochs.insert(r.epoch);
    }
    EXPECT_EQ(want, got) << "system " << *s;
  }
  EXPECT_EQ(static_cast<int>(epochs.size()), c.nEpoch);
}

}  // namespace

TEST(PrintObsRealData, WholeDayWithOrbits) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  TU_SHARED_OR_SKIP(obs, kObs);
  TU_SHARED_OR_SKIP(sp3, kSp3);
  std::vector<std::string> args = {"-r" + obs, "-e" + sp3};
  for (const std::string& a : OutArgs("day")) args.push_back(a);
  tu::RunResult r = tu::Run(tu::Program(), args);
  ASSERT_EQ(r.status, 0) << r.err.substr(0, 2000);

  const ObsCounts c = CountObs(obs, 30);
  EXPECT_EQ(c.nEpoch, 2880);
  CompareCounts(c, "day", true);

  // Angles: within range; consecutive 30-s rows of one satellite differ by
  // less than a degree in elevation. Satellites missing from the orbit file
  // (G04, R06, R10, every BDS, SBAS and QZSS satellite) have none.
  const std::set<std::string> noOrbit = {"G04", "R06", "R10"};
  int withAngles = 0, withOrbit = 0;
  for (const char* s = kSystems; *s; ++s) {
    const std::string file = tu::Scratch(std::string("real_day_") + *s + ".txt");
    if (!std::ifstream(file).good()) continue;
    std::vector<Row> rows = ReadRows(file, true);
    for (size_t k = 0; k < rows.size(); ++k) {
      const Row& w = rows[k];
      if (*s == 'C' || *s == 'S' || *s == 'J' || noOrbit.count(w.sat)) {
        EXPECT_FALSE(w.hasAngles) << w.sat << " " << w.epoch;
        continue;
      }
      ++withOrbit;
      if (!w.hasAngles) continue;
      ++withAngles;
      EXPECT_GE(w.e, -90.0);
      EXPECT_LE(w.e, 90.0);
      EXPECT_GE(w.a, 0.0);
      EXPECT_LE(w.a, 360.0);
      if (k > 0 && rows[k - 1].sat == w.sat && rows[k - 1].hasAngles &&
          w.sod - rows[k - 1].sod == 30) {
        EXPECT_LE(std::fabs(w.e - rows[k - 1].e), 1.0) << w.sat << " " << w.epoch;
      }
    }
  }
  // Every other row has them, the last quarter of an hour (past the last
  // orbit epoch, within the orbit file's margin) included.
  EXPECT_EQ(withAngles, withOrbit);
  EXPECT_GT(withOrbit, 70000);
}

TEST(PrintObsRealData, FiveMinuteInterval) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  TU_SHARED_OR_SKIP(obs, kObs);
  std::vector<std::string> args = {"-r" + obs, "-ti300"};
  for (const std::string& a : OutArgs("ti300")) args.push_back(a);
  tu::RunResult r = tu::Run(tu::Program(), args);
  ASSERT_EQ(r.status, 0) << r.err.substr(0, 2000);
  const ObsCounts c = CountObs(obs, 300);
  EXPECT_EQ(c.nEpoch, 288);
  CompareCounts(c, "ti300", false);
  for (const char* s = kSystems; *s; ++s) {
    const std::string file = tu::Scratch(std::string("real_ti300_") + *s + ".txt");
    if (!std::ifstream(file).good()) continue;
    for (const Row& w : ReadRows(file, false)) EXPECT_EQ(std::fmod(w.sod, 300.0), 0.0) << w.epoch;
  }
}
