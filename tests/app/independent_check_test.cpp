// Cross-check of the written observation files against the input files,
// recomputed here with separate, plain code in double precision: the real day
// ESBC00DNK 2020-177 with the GRG orbits of the same day, once with phase in
// cycles and once in metres. For a fixed sample of rows of the G, R, E, C, S and J
// files the test re-reads the observation records and the SP3 positions
// itself and checks
// - the epoch columns (date and time, MJD, second of day) and the satellite,
// - every observation field (value, loss-of-lock and signal-strength digits;
//   in metres the phase times c / f, GLONASS bands 1 and 2 from the header's
//   frequency channel),
// - elevation and azimuth from its own 12-point Lagrange interpolation of the
//   orbit at the epoch itself (no light time, no Earth rotation), its own
//   GRS80 geodetic position of the header's approximate receiver position
//   and its own local east/north/up frame, to 2 units of the 4th decimal.
// The window of orbit epochs is 5 epochs before the one at or before the
// epoch to 6 after it, moved inside the file near the ends of the day; the
// sample holds extra rows of the first and last hours, where it moves.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testutil.h"

namespace {

const char kObs[] = "ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz";
const char kSp3[] = "GRG0MGXFIN_20201770000_01D_15M_ORB.SP3.gz";
const char kSystems[] = "GRECSJ";

const double kC = 299792458.0;
const double kPi = 3.14159265358979323846;
const double kDeg = 180.0 / kPi;

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
long Mjd(long y, long m, long d) { return DaysFromCivil(y, m, d) + 40587; }

std::string Field(const std::string& l, size_t pos, size_t len) {
  return pos >= l.size() ? std::string() : l.substr(pos, len);
}
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// ---------------------------------------------------------------------------
// Observation file: header facts and the records of the sampled rows.

struct Epoch {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  long mjd = 0;
  double sod = 0;
};

struct Record {
  Epoch ep;
  std::string line;  // the satellite line as in the file
};

struct ObsFile {
  std::map<char, std::vector<std::string>> types;  // per system, header order
  std::map<std::string, int> channel;              // GLONASS slot -> k
  double rx[3] = {0, 0, 0};
  std::map<std::string, long> count;              // satellite lines per satellite
  std::map<std::pair<std::string, long>, Record> rec;  // (sat, occurrence)
};

ObsFile ReadObs(const std::string& path, const std::set<std::pair<std::string, long>>& want) {
  ObsFile o;
  std::ifstream in(path);
  std::string l;
  char sys = 0;
  long left = 0;
  while (std::getline(in, l)) {
    const std::string label = Field(l, 60, 20);
    if (label.compare(0, 13, "END OF HEADER") == 0) break;
    if (label.compare(0, 19, "SYS / # / OBS TYPES") == 0) {
      if (l[0] != ' ') {
        sys = l[0];
        left = std::atol(l.substr(3, 3).c_str());
      }
      for (int k = 0; k < 13 && left > 0; ++k, --left) o.types[sys].push_back(l.substr(7 + 4 * k, 3));
    } else if (label.compare(0, 20, "GLONASS SLOT / FRQ #") == 0) {
      std::istringstream ss(l.substr(0, 60));
      std::string a, b;
      if (l[1] != ' ' || l[2] != ' ') ss >> a;  // the count of the first line
      while (ss >> a >> b) o.channel[a] = std::atoi(b.c_str());
    } else if (label.compare(0, 19, "APPROX POSITION XYZ") == 0) {
      std::istringstream ss(l.substr(0, 60));
      ss >> o.rx[0] >> o.rx[1] >> o.rx[2];
    }
  }
  Epoch ep;
  while (std::getline(in, l)) {
    if (!l.empty() && l[0] == '>') {
      ep.y = std::atoi(l.substr(2, 4).c_str());
      ep.mo = std::atoi(l.substr(7, 2).c_str());
      ep.d = std::atoi(l.substr(10, 2).c_str());
      ep.h = std::atoi(l.substr(13, 2).c_str());
      ep.mi = std::atoi(l.substr(16, 2).c_str());
      ep.s = std::atof(l.substr(18, 11).c_str());
      ep.mjd = Mjd(ep.y, ep.mo, ep.d);
      ep.sod = ep.h * 3600.0 + ep.mi * 60.0 + ep.s;
      EXPECT_LE(std::atoi(l.substr(31, 1).c_str()), 1) << "event records are not expected here: " << l;
      continue;
    }
    if (l.size() < 3) continue;
    const std::string sat = l.substr(0, 3);
    const long occ = o.count[sat]++;
    if (want.count({sat, occ})) o.rec[{sat, occ}] = Record{ep, l};
  }
  return o;
}

// ---------------------------------------------------------------------------
// SP3 orbit file: epochs and positions in metres.

struct Orbit {
  std::vector<double> t;  // seconds since MJD 59025 0h
  std::map<std::string, std::vector<std::array<double, 3>>> pos;
  std::map<std::string, std::vector<bool>> ok;
};

Orbit ReadSp3(const std::string& path) {
  Orbit o;
  std::ifstream in(path);
  std::string l;
  while (std::getline(in, l)) {
    if (l.size() > 1 && l[0] == '*' && l[1] == ' ') {
      const long mjd = Mjd(std::atol(l.substr(3, 4).c_str()), std::atol(l.substr(8, 2).c_str()),
                           std::atol(l.substr(11, 2).c_str()));
      const double sod = std::atol(l.substr(14, 2).c_str()) * 3600.0 +
                         std::atol(l.substr(17, 2).c_str()) * 60.0 + std::atof(l.substr(20, 11).c_str());
      o.t.push_back((mjd - 59025) * 86400.0 + sod);
      continue;
    }
    if (l.size() < 46 || l[0] != 'P' || o.t.empty()) continue;
    const std::string sat = l.substr(1, 3);
    auto& p = o.pos[sat];
    auto& ok = o.ok[sat];
    p.resize(o.t.size());
    ok.resize(o.t.size(), false);
    const double x = std::atof(l.substr(4, 14).c_str()), y = std::atof(l.substr(18, 14).c_str()),
                 z = std::atof(l.substr(32, 14).c_str());
    p.back() = {x * 1000.0, y * 1000.0, z * 1000.0};
    ok.back() = !(x == 0 && y == 0 && z == 0);
  }
  for (auto& kv : o.ok) kv.second.resize(o.t.size(), false);
  for (auto& kv : o.pos) kv.second.resize(o.t.size());
  return o;
}

// Position of sat at time t (seconds since MJD 59025 0h) from the 12 orbit
// epochs around it; false when the satellite or a node is missing.
bool Interpolate(const Orbit& o, const std::string& sat, double t, double x[3]) {
  const int n = 12;
  const int nEph = static_cast<int>(o.t.size());
  const auto it = o.ok.find(sat);
  if (it == o.ok.end() || nEph < n) return false;
  const double h = o.t[1] - o.t[0];
  long i0 = static_cast<long>((t - o.t[0]) / h) - (n / 2 - 1);  // truncation toward zero
  if (i0 < 0) i0 = 0;
  if (i0 > nEph - n) i0 = nEph - n;
  for (int i = 0; i < n; ++i)
    if (!it->second[i0 + i]) return false;
  const double a = (t - o.t[i0]) / h;
  const auto& p = o.pos.at(sat);
  x[0] = x[1] = x[2] = 0;
  for (int i = 0; i < n; ++i) {
    double w = 1;
    for (int j = 0; j < n; ++j)
      if (j != i) w *= (a - j) / (i - j);
    for (int c = 0; c < 3; ++c) x[c] += w * p[i0 + i][c];
  }
  return true;
}

// Elevation and azimuth in degrees of the satellite at s seen from r (GRS80).
void ElevAzim(const double r[3], const double s[3], double& el, double& az) {
  const double a = 6378137.0, f = 1.0 / 298.257222101, e2 = f * (2 - f);
  const double lon = std::atan2(r[1], r[0]);
  const double p = std::hypot(r[0], r[1]);
  double lat = std::atan2(r[2], p * (1 - e2));
  for (int k = 0; k < 10; ++k) {
    const double sl = std::sin(lat);
    const double nn = a / std::sqrt(1 - e2 * sl * sl);
    const double hh = p / std::cos(lat) - nn;
    lat = std::atan2(r[2], p * (1 - e2 * nn / (nn + hh)));
  }
  const double d[3] = {s[0] - r[0], s[1] - r[1], s[2] - r[2]};
  const double sf = std::sin(lat), cf = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
  const double east = -sl * d[0] + cl * d[1];
  const double north = -sf * cl * d[0] - sf * sl * d[1] + cf * d[2];
  const double up = cf * cl * d[0] + cf * sl * d[1] + sf * d[2];
  const double len = std::sqrt(east * east + north * north + up * up);
  el = std::asin(up / len) * kDeg;
  az = std::atan2(east, north) * kDeg;
  if (az < 0) az += 360.0;
}

// Carrier frequency in Hz of a code's band for a satellite; 0 when unknown.
double Frequency(const std::string& sat, const std::string& code, const ObsFile& o) {
  const char b = code[1];
  switch (sat[0]) {
    case 'G':
      return b == '1' ? 1575.42e6 : b == '2' ? 1227.60e6 : b == '5' ? 1176.45e6 : 0;
    case 'E':
      return b == '1' ? 1575.42e6 : b == '5' ? 1176.45e6 : b == '6' ? 1278.75e6
           : b == '7' ? 1207.14e6 : b == '8' ? 1191.795e6 : 0;
    case 'C':
      return b == '1' ? 1575.42e6 : b == '2' ? 1561.098e6 : b == '5' ? 1176.45e6
           : b == '6' ? 1268.52e6 : b == '7' ? 1207.14e6 : b == '8' ? 1191.795e6 : 0;
    case 'S':
      return b == '1' ? 1575.42e6 : b == '5' ? 1176.45e6 : 0;
    case 'J':
      return b == '1' ? 1575.42e6 : b == '2' ? 1227.60e6 : b == '5' ? 1176.45e6 : b == '6' ? 1278.75e6 : 0;
    case 'R': {
      const auto k = o.channel.find(sat);
      if (b == '1' && k != o.channel.end()) return 1602e6 + k->second * 0.5625e6;
      if (b == '2' && k != o.channel.end()) return 1246e6 + k->second * 0.4375e6;
      return b == '3' ? 1202.025e6 : b == '4' ? 1600.995e6 : b == '6' ? 1248.06e6 : 0;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Written files.

struct OutRow {
  std::string sat;
  long k;  // index of the row within its satellite's block
  std::string text;
};

struct OutFile {
  std::vector<std::string> types;  // column titles of the heading line
  std::map<std::string, long> rows;  // rows per satellite
  std::vector<OutRow> sample;
};

bool InShiftZone(const std::string& row) {
  const double sod = std::atof(row.substr(30, 8).c_str());
  return sod < 4500.0 || sod >= 81000.0;  // window moved at the start / end
}

OutFile ReadOut(const std::string& path) {
  OutFile f;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "no file " << path;
  std::string l;
  std::getline(in, l);
  for (size_t p = 67; p + 18 <= l.size(); p += 18) f.types.push_back(l.substr(p + 11, 3));
  std::getline(in, l);
  while (std::getline(in, l)) {
    if (l.empty()) continue;
    const std::string sat = l.substr(40, 3);
    const long k = f.rows[sat]++;
    if (k % 199 == 0 || (k % 41 == 0 && InShiftZone(l))) f.sample.push_back({sat, k, l});
  }
  return f;
}

std::string Run(const std::string& obs, const std::string& sp3, const std::string& tag,
                const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"-r" + obs, "-e" + sp3};
  for (const char* s = kSystems; *s; ++s)
    args.push_back(std::string("-f") + static_cast<char>(*s - 'A' + 'a') +
                   tu::Scratch("indep_" + tag + "_" + *s + ".txt"));
  for (const std::string& a : extra) args.push_back(a);
  const tu::RunResult r = tu::Run(tu::Program(), args);
  EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
  return r.err;
}

// The 18-character observation field of a value as written.
std::string ObsField(double v, int lli, int ssi) {
  char b[64];
  if (std::fabs(v) > 0.00001)
    std::snprintf(b, sizeof b, "%14.3f%2d%2d", v, lli, ssi);
  else
    std::snprintf(b, sizeof b, "%14s * *", "*.***");
  return b;
}

struct Tally {
  long rows = 0, angles = 0, noOrbit = 0, shifted = 0, fields = 0, meterPhase = 0;
  long meterText = 0;  // phases in metres written with exactly our own rounding
  double dEl = 0, dAz = 0, dMetre = 0;  // largest differences seen
};

// Compares the sampled rows of one system's file with the input files.
void CheckSystem(char sys, const OutFile& f, const ObsFile& o, const Orbit& orb, bool meter, Tally& t) {
  const std::vector<std::string>& types = o.types.at(sys);
  EXPECT_EQ(f.types, types) << "columns of " << sys;
  std::map<std::string, long> want;
  for (const auto& kv : o.count)
    if (kv.first[0] == sys) want[kv.first] = kv.second;
  EXPECT_EQ(f.rows, want) << "rows per satellite of " << sys;

  for (const OutRow& r : f.sample) {
    const auto it = o.rec.find({r.sat, r.k});
    if (it == o.rec.end()) {
      ADD_FAILURE() << "row without record: " << r.text;
      continue;
    }
    const Epoch& ep = it->second.ep;
    const std::string& line = it->second.line;
    ++t.rows;
    // Epoch and satellite columns.
    char b[128];
    std::snprintf(b, sizeof b, " %4d-%02d-%02d %02d:%02d:%04.1f  %6ld%8.1f  %s", ep.y, ep.mo, ep.d, ep.h,
                  ep.mi, ep.s, ep.mjd, ep.sod, r.sat.c_str());
    ASSERT_GE(r.text.size(), 67u) << r.text;
    EXPECT_EQ(r.text.substr(0, 43), b) << line;

    // Elevation and azimuth.
    const std::string es = r.text.substr(43, 12), as = r.text.substr(55, 12);
    double s[3];
    const double tt = (ep.mjd - 59025) * 86400.0 + ep.sod;
    if (!Interpolate(orb, r.sat, tt, s)) {
      ++t.noOrbit;
      EXPECT_EQ(es, "      *.****") << r.text.substr(0, 67);
      EXPECT_EQ(as, "      *.****") << r.text.substr(0, 67);
    } else {
      ++t.angles;
      if (InShiftZone(r.text)) ++t.shifted;
      double el, az;
      ElevAzim(o.rx, s, el, az);
      EXPECT_NEAR(std::atof(es.c_str()), el, 2e-4) << r.text.substr(0, 67);
      double da = std::fabs(std::atof(as.c_str()) - az);
      if (da > 180) da = 360 - da;
      t.dEl = std::max(t.dEl, std::fabs(std::atof(es.c_str()) - el));
      if (el < 89.0) t.dAz = std::max(t.dAz, da);
      if (el < 89.0) {
        EXPECT_LE(da, 2e-4) << r.text.substr(0, 67) << " azimuth " << az;
      }
      EXPECT_EQ(es.find_first_of('.'), 7u) << "4 decimals: " << es;
      EXPECT_EQ(as.find_first_of('.'), 7u) << "4 decimals: " << as;
    }

    // Observation fields.
    EXPECT_EQ(r.text.size(), 67 + 18 * types.size()) << r.text;
    for (size_t i = 0; i < types.size() && 67 + 18 * i + 18 <= r.text.size(); ++i) {
      const std::string got = r.text.substr(67 + 18 * i, 18);
      const std::string val = Field(line, 3 + 16 * i, 14);
      const std::string lli = Field(line, 17 + 16 * i, 1), ssi = Field(line, 18 + 16 * i, 1);
      const double v = Blank(val) ? 0.0 : std::atof(val.c_str());
      const int nl = Blank(lli) ? 0 : std::atoi(lli.c_str());
      const int ns = Blank(ssi) ? 0 : std::atoi(ssi.c_str());
      ++t.fields;
      if (!meter || types[i][0] != 'L' || std::fabs(v) <= 0.00001) {
        EXPECT_EQ(got, ObsField(v, nl, ns)) << r.sat << " " << types[i] << " in " << line;
        continue;
      }
      const double fr = Frequency(r.sat, types[i], o);
      ASSERT_GT(fr, 0) << r.sat << " " << types[i];
      const double m = v * kC / fr;
      ++t.meterPhase;
      t.dMetre = std::max(t.dMetre, std::fabs(std::atof(got.substr(0, 14).c_str()) - m));
      if (got == ObsField(m, nl, ns)) ++t.meterText;
      // The value to its printed decimals (half a unit of the third, plus
      // the rounding of a double near 3e7), the indicators exactly.
      EXPECT_NEAR(std::atof(got.substr(0, 14).c_str()), m, 0.0005 + 1e-8) << r.sat << " " << types[i] << " " << got;
      EXPECT_EQ(got.substr(14), ObsField(m, nl, ns).substr(14)) << r.sat << " " << types[i];
      EXPECT_EQ(got.find('.'), 10u) << got;
    }
  }
}

void CheckRun(bool meter) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  TU_SHARED_OR_SKIP(obs, kObs);
  TU_SHARED_OR_SKIP(sp3, kSp3);
  const std::string tag = meter ? "m" : "c";
  const std::string err = Run(obs, sp3, tag, meter ? std::vector<std::string>{"-uMETER"} : std::vector<std::string>{});
  EXPECT_EQ(err.find("NOT in epoch interval"), std::string::npos) << err.substr(0, 500);

  std::map<char, OutFile> out;
  std::set<std::pair<std::string, long>> want;
  for (const char* s = kSystems; *s; ++s) {
    out[*s] = ReadOut(tu::Scratch("indep_" + tag + "_" + *s + ".txt"));
    for (const OutRow& r : out[*s].sample) want.insert({r.sat, r.k});
  }
  const ObsFile o = ReadObs(obs, want);
  ASSERT_EQ(o.channel.size(), 23u);
  ASSERT_NE(o.rx[0], 0.0);
  const Orbit orb = ReadSp3(sp3);
  ASSERT_EQ(orb.t.size(), 96u);

  Tally t;
  for (const char* s = kSystems; *s; ++s) CheckSystem(*s, out[*s], o, orb, meter, t);
  // The sample reaches every path: angles inside the day and where the
  // window is moved, satellites without orbit, phase in metres.
  EXPECT_GT(t.rows, 300);
  EXPECT_GT(t.angles, 200);
  EXPECT_GT(t.shifted, 50);
  EXPECT_GT(t.noOrbit, 50);
  if (meter) {
    EXPECT_GT(t.meterPhase, 500);
    // c / f itself, not a rounded wavelength: apart from values within a
    // hair of a rounding half, the text is our own rounding of the product.
    EXPECT_GE(t.meterText, t.meterPhase - t.meterPhase / 100);
  }
  std::printf("checked %ld rows (%ld with angles, %ld of them in the first or last hours; %ld without "
              "orbit), %ld fields, %ld phases in metres (%ld as our own rounding); largest differences: "
              "elevation %.6f deg, azimuth %.6f deg, phase %.6f m\n",
              t.rows, t.angles, t.shifted, t.noOrbit, t.fields, t.meterPhase, t.meterText, t.dEl, t.dAz,
              t.dMetre);
}

}  // namespace

TEST(IndependentCheck, CyclesAgainstInputFiles) { CheckRun(false); }

TEST(IndependentCheck, MetresAgainstInputFiles) { CheckRun(true); }
