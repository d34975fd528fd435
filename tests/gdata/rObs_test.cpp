// rObs: parse of the 16-character observation field, absence, arithmetic
// and the print layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gdata/rObs.h"
#include "gdata/rSat.h"
#include "testutil.h"

namespace {

// Parses from an exactly sized heap copy of text, so that a read past its
// terminator is caught by the address sanitizer.
rObs ParseExact(const std::string& text) {
  char* buf = new char[text.size() + 1];
  std::copy(text.c_str(), text.c_str() + text.size() + 1, buf);
  rObs o;
  o = buf;
  delete[] buf;
  return o;
}

std::string Print(const rObs& o, uint16_t type) {
  uint16_t keep = rObsns::PrintType;
  rObsns::PrintType = type;
  std::ostringstream os;
  os << o;
  rObsns::PrintType = keep;
  return os.str();
}

rObs Make(long double v, unsigned short lli, unsigned short ss) {
  rObs o;
  o.obs = v;
  o.lli = lli;
  o.ss = ss;
  return o;
}

}  // namespace

TEST(rObs, ParsesTheFieldFromFixedColumns) {
  struct Case {
    std::string field;
    double value;
    unsigned short lli, ss;
  } cases[] = {
      {"  23456789.12316", 23456789.123, 1, 6},
      {"  23456789.123 6", 23456789.123, 0, 6},
      {"    -12345.678 4", -12345.678, 0, 4},
      {"            .5  ", 0.5, 0, 0},
      {"                ", 0, 0, 0},
      {"        41.250", 41.25, 0, 0},   // short: no indicator columns
      {"        41.2505", 41.25, 5, 0},  // short: LLI only
      {"   1.5", 1.5, 0, 0},
      {"", 0, 0, 0},
      // The value ends at the first character that cannot continue it.
      {"  1234.567 89  ", 1234.567, 0, 0},
      {"     1.25e2   17", 125.0, 1, 7},
      {"     1.25e      ", 1.25, 0, 0},
      {"123456789012345", 12345678901234.0, 5, 0},
      // Garbage: no number gives 0 (absent); other indicator characters read 0.
      {"abcdefghijklmnop", 0, 0, 0},
      {"           nan  ", 0, 0, 0},
      {"           inf  ", 0, 0, 0},
      {"          0x10  ", 0, 0, 0},
      {"            -.xy", 0, 0, 0},
      {"      12.500  x*", 12.5, 0, 0},
  };
  for (const Case& c : cases) {
    rObs o = ParseExact(c.field);
    EXPECT_EQ(static_cast<long double>(c.value), o.GetObs()) << "[" << c.field << "]";
    EXPECT_EQ(c.lli, o.GetLLI()) << "[" << c.field << "]";
    EXPECT_EQ(c.ss, o.GetSS()) << "[" << c.field << "]";
  }
  // The parse looks at 16 characters only, and >> is the same parse.
  rObs o;
  o >> "       100.000 1 999999.999 8";
  EXPECT_EQ(100.0L, o.obs);
  EXPECT_EQ(0, o.lli);
  EXPECT_EQ(1, o.ss);
  o = static_cast<const char*>(nullptr);
  EXPECT_TRUE(o.IsNull());
  // A terminator inside the field ends it.
  const char embedded[] = "   7.5\0  99999.000 12";
  o = embedded;
  EXPECT_EQ(7.5L, o.obs);
  EXPECT_EQ(0, o.lli);
}

// Parse reads as the assignment does and tells whether the field was clean:
// blanks, or one number in columns 1-14 followed by blanks, and a digit or
// blank in each indicator column.
TEST(rObs, ParseTellsACleanFieldFromGarbage) {
  for (const char* clean : {"  23456789.12316", "                ", "", "        41.2505",
                            "     1.25e2   17", "123456789012345", "    -12345.678 4"}) {
    rObs o;
    EXPECT_TRUE(o.Parse(clean)) << "[" << clean << "]";
  }
  struct Case {
    const char* field;
    double value;  // as read: the digits before the garbage
  } garbage[] = {
      {"  1234.567 89  ", 1234.567}, {"  2345X789.123  ", 2345},  {"     1.25e      ", 1.25},
      {"      12.500  x*", 12.5},     {"      12.500 1x ", 12.5},  {"abcdefghijklmnop", 0},
      {"           nan  ", 0},        {"            -.xy", 0},     {"          -     ", 0},
      {"  12\t34.5      ", 12},         {"     1.5e999    ", 0},
  };
  for (const Case& c : garbage) {
    rObs o;
    EXPECT_FALSE(o.Parse(c.field)) << "[" << c.field << "]";
    EXPECT_EQ(static_cast<long double>(c.value), o.GetObs()) << "[" << c.field << "]";
  }
}

// The parse of a whole 16-character field gives what the general parse
// gives, on the fields of real files and on every kind of garbage, and reads
// no character beyond the 16 (the field has no terminator here).
TEST(rObs, ParseOfAFullFieldAgreesWithTheGeneralParse) {
  std::mt19937 rng(20200625);
  auto pick = [&](const char* from) {
    return from[std::uniform_int_distribution<size_t>(0, std::strlen(from) - 1)(rng)];
  };
  std::vector<std::string> fields = {"  23456789.12316", "                ", "       -0.000   ",
                                     "          .123 9", "         -.5    ", "+12345678.123   ",
                                     "1234567890.12345", "  2345X789.123  ", "    123.456  x* "};
  for (int n = 0; n < 200000; ++n) {
    std::string f(16, ' ');
    if (n % 2 == 0) {  // F14.3 with random digits, sign, blanks and indicators
      int first = std::uniform_int_distribution<int>(0, 10)(rng);
      for (int i = first; i < 14; ++i) f[static_cast<size_t>(i)] = pick("0123456789");
      f[10] = '.';
      if (first < 10 && n % 6 == 0) f[static_cast<size_t>(first)] = '-';
      f[14] = pick(" 0123456789");
      f[15] = pick(" 0123456789");
      if (n % 10 == 0) f[std::uniform_int_distribution<size_t>(0, 15)(rng)] = pick(" .-+eEx9\t");
    } else {  // anything of the characters a field may hold
      for (char& c : f) c = pick("  0123456789.-+eEx\t");
      if (n % 3 == 0) f[10] = '.';
    }
    fields.push_back(f);
  }
  for (const std::string& f : fields) {
    std::unique_ptr<char[]> exact(new char[16]);
    std::memcpy(exact.get(), f.data(), 16);
    rObs a, b;
    bool ca = a.ParseFull(exact.get());
    bool cb = b.Parse(f.c_str());
    long double va = a.GetObs(), vb = b.GetObs();
    ASSERT_EQ(0, std::memcmp(&va, &vb, ldPacked::kBytes)) << "[" << f << "]";
    ASSERT_EQ(cb, ca) << "[" << f << "]";
    ASSERT_EQ(b.lli, a.lli) << "[" << f << "]";
    ASSERT_EQ(b.ss, a.ss) << "[" << f << "]";
    // A field cut short reads as the same field filled with blanks.
    size_t cut = std::uniform_int_distribution<size_t>(0, 16)(rng);
    std::string filled = f.substr(0, cut) + std::string(16 - cut, ' ');
    rObs c, d;
    bool cc = c.ParseFull(filled.data());
    bool cd = d.Parse(f.substr(0, cut).c_str());
    va = c.GetObs();
    vb = d.GetObs();
    ASSERT_EQ(0, std::memcmp(&va, &vb, ldPacked::kBytes)) << "[" << f << "] cut " << cut;
    ASSERT_EQ(cd, cc) << "[" << f << "] cut " << cut;
    ASSERT_EQ(d.lli, c.lli) << "[" << f << "] cut " << cut;
    ASSERT_EQ(d.ss, c.ss) << "[" << f << "] cut " << cut;
  }
}

TEST(rObs, MatchesTheStandardConversionOnRealisticValues) {
  const char* values[] = {"  20345678.921", "-1234567890.123", "   0.001", "  99999999.999",
                          " 123456789.987", "       -0.000", "     41.000"};
  for (const char* v : values) {
    std::string field(v);
    field.resize(14, ' ');
    rObs o = ParseExact(field + "  ");
    EXPECT_EQ(static_cast<long double>(std::atof(field.c_str())), o.obs) << v;
  }
}

TEST(rObs, AbsenceAndArithmetic) {
  EXPECT_TRUE(rObs().IsNull());
  EXPECT_TRUE(Make(0.00005, 0, 0).IsNull());
  EXPECT_TRUE(Make(-0.00009, 0, 0).IsNull());
  EXPECT_FALSE(Make(0.0001, 0, 0).IsNull());
  EXPECT_FALSE(Make(-0.0002, 0, 0).IsNull());

  rObs phase = Make(100.0L, 1, 7);
  rObs m = 0.19L * phase;
  EXPECT_EQ(0.19L * 100.0L, m.obs);
  EXPECT_EQ(1, m.lli);
  EXPECT_EQ(7, m.ss);
  rObs m2 = phase * 2.0L;
  EXPECT_EQ(200.0L, m2.obs);
  EXPECT_EQ(7, m2.ss);

  rObs sum = phase + Make(1.5L, 2, 3);
  EXPECT_EQ(101.5L, sum.obs);
  EXPECT_EQ(0, sum.lli);
  EXPECT_EQ(0, sum.ss);
  EXPECT_EQ(98.5L, (phase - Make(1.5L, 2, 3)).obs);
  EXPECT_EQ(0.0L, (phase + rObs()).obs);
  EXPECT_EQ(0.0L, (rObs() - phase).obs);

  rObs a = phase;
  a += 2.5L;
  EXPECT_EQ(102.5L, a.obs);
  EXPECT_EQ(1, a.lli);
  a -= 0.5L;
  EXPECT_EQ(102.0L, a.obs);
  a = 3.25L;
  EXPECT_EQ(3.25L, a.obs);
  EXPECT_EQ(0, a.lli);
  EXPECT_EQ(0, a.ss);
}

TEST(rObs, PrintsEveryForm) {
  EXPECT_EQ(rObsns::NORINEX, rObsns::PrintType);
  EXPECT_EQ(14, rObsns::Width);
  struct Case {
    uint16_t type;
    rObs o;
    const char* text;
  } cases[] = {
      {rObsns::RINEX, Make(0.25L, 0, 7), "         0.250 7"},
      {rObsns::RINEX, Make(23456789.123L, 1, 6), "  23456789.12316"},
      {rObsns::RINEX, Make(-5.5L, 3, 0), "        -5.5003 "},
      {rObsns::RINEX, rObs(), "                "},
      {rObsns::NORINEX, Make(0.25L, 0, 7), "         0.250 0 7"},
      {rObsns::NORINEX, Make(0.00005L, 1, 2), "         0.000 1 2"},
      {rObsns::NORINEX, Make(0.000005L, 1, 2), "         *.*** * *"},
      // Shown above the double 1e-5 widened, the mark at it.
      {rObsns::NORINEX, Make(rObsns::kShowLimit, 1, 2), "         *.*** * *"},
      {rObsns::NORINEX, Make(-rObsns::kShowLimit, 1, 2), "         *.*** * *"},
      {rObsns::NORINEX, Make(std::nextafter(rObsns::kShowLimit, 1.0L), 1, 2),
       "         0.000 1 2"},
      {rObsns::RINEX, Make(-std::nextafter(rObsns::kShowLimit, 1.0L), 1, 2),
       "        -0.00012"},
      {rObsns::NOLLISSI, Make(1234.5678L, 1, 2), "      1234.568"},
      {rObsns::NOLLISSI, rObs(), "         *.***"},
      {rObsns::SDFILE, Make(-21.0625L, 4, 4), "          -21.062"},
      {rObsns::SDFILE, rObs(), "            0.000"},
      {7, Make(1.0L, 1, 1), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, Print(c.o, c.type)) << "type " << c.type;

  rObsns::Width = 9;
  EXPECT_EQ(" 1234.568", Print(Make(1234.5678L, 0, 0), rObsns::NOLLISSI));
  EXPECT_EQ("    *.***", Print(rObs(), rObsns::NOLLISSI));
  rObsns::Width = 14;

  // Fixed notation and precision 3 stay set; the adjustment is the stream's.
  std::ostringstream os;
  os << std::left << Make(2.0L, 0, 0) << "|" << 1.5;
  EXPECT_EQ("2.000         0 0 |1.500", os.str());
}

// Real files: the satellite field of every satellite line parses, and every
// observation field (16 columns from column 4, blank-padded to full length as
// the epoch reader pads them) reads as the standard conversion reads it.
class rObsRealFile : public ::testing::TestWithParam<const char*> {};

TEST_P(rObsRealFile, FieldsReadAsTheStandardConversion) {
  TU_SHARED_OR_SKIP(path, GetParam());
  std::istringstream in(tu::ReadFile(path));
  std::string line;
  bool data = false;
  long nField = 0, nValue = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!data) {
      data = line.find("END OF HEADER") != std::string::npos;
      continue;
    }
    if (line.empty() || line[0] == '>') continue;
    // The satellite field of the line parses as its letter and number.
    rSat sat;
    sat = line.c_str();
    ASSERT_EQ(line[0], sat.GetISys()) << line;
    ASSERT_EQ(std::atoi(line.substr(1, 2).c_str()), sat.GetSPrn()) << line;
    line.resize(3 + (line.size() - 3 + 15) / 16 * 16, ' ');
    for (size_t p = 3; p + 16 <= line.size(); p += 16) {
      std::string field = line.substr(p, 16);
      rObs o;
      o = field.c_str();
      std::string value = field.substr(0, 14);
      ASSERT_EQ(static_cast<long double>(std::atof(value.c_str())), o.obs) << field;
      EXPECT_EQ(field[14] == ' ' ? 0 : field[14] - '0', o.lli) << field;
      EXPECT_EQ(field[15] == ' ' ? 0 : field[15] - '0', o.ss) << field;
      ++nField;
      if (!o.IsNull()) ++nValue;
    }
  }
  EXPECT_GT(nField, 5000);
  EXPECT_GT(nValue, 5000);
}

INSTANTIATE_TEST_SUITE_P(Shared, rObsRealFile,
                         ::testing::Values("ACOR00ESP_R_20213550000_01D_30S_MO.rnx",
                                           "KMS300DNK_R_20221591000_01H_30S_MO.rnx",
                                           "GEOP092I.24o.gz"));

// The value is kept bit for bit, whatever it is, and writing one element of
// an array of observations leaves its neighbours' bytes as they were.
TEST(rObs, ValueKeptBitForBitInItsPackedBytes) {
  using lim = std::numeric_limits<long double>;
  const long double cases[] = {
      0.0L,        -0.0L,           1.0L + lim::epsilon(), -23456789.123L, 1.0L / 3.0L,
      lim::max(),  lim::lowest(),   lim::min(),            lim::denorm_min(),
      lim::infinity(), -lim::infinity(), lim::quiet_NaN()};
  for (long double v : cases) {
    rObs a[3];
    for (rObs& o : a) o = Make(7.5L, 3, 9);
    a[1].obs = v;
    rObs copy(a[1]);
    for (const rObs* o : {&a[1], &copy}) {
      long double got = o->GetObs();
      EXPECT_EQ(0, std::memcmp(&v, &got, ldPacked::kBytes)) << v;
      EXPECT_EQ(0, std::memcmp(&v, o->obs.Bytes(), ldPacked::kBytes)) << v;
      EXPECT_EQ(3, o->lli);
      EXPECT_EQ(9, o->ss);
    }
    for (int k : {0, 2}) {
      EXPECT_EQ(7.5L, a[k].GetObs()) << v;
      EXPECT_EQ(3, a[k].lli);
      EXPECT_EQ(9, a[k].ss);
    }
  }
  // A double is widened as the conversion widens it, whatever its class.
  std::mt19937_64 rng(177);
  std::vector<double> doubles = {0.0, -0.0, 1.0, -23456789.123, 5e-324, -2.2250738585072014e-308,
                                 1.7976931348623157e308, std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
  for (int n = 0; n < 100000; ++n) {
    uint64_t u = rng();
    double d;
    std::memcpy(&d, &u, 8);
    doubles.push_back(d);
  }
  for (double d : doubles) {
    ldPacked p;
    p.SetDouble(d);
    long double got = p, want = static_cast<long double>(d);
    ASSERT_EQ(0, std::memcmp(&want, &got, ldPacked::kBytes)) << d;
  }
  // Arithmetic in place is that of the extended type.
  rObs o = Make(1.0L, 2, 3);
  o.obs /= 3;
  EXPECT_EQ(1.0L / 3.0L, o.GetObs());
  o.obs *= 3;
  o.obs += 0.5L;
  o.obs -= 0.25L;
  EXPECT_EQ(1.0L / 3.0L * 3.0L + 0.5L - 0.25L, o.GetObs());
  EXPECT_EQ(2, o.lli);
}
