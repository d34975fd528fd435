// Geodetic positions: validation and its frames, arithmetic, and the printer
// and reader in every angle unit, including the sign of -0 deg 30'.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>
#include <sstream>

#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/flh.h"
#include "testutil.h"

namespace {
const long double P = pi;
const long double kDeg = P / 180;

// Reader and printer take their units, widths and decimals from the globals in flhns, so each test
// has to leave them at these values for the next one.
class FlhTest : public ::testing::Test {
 protected:
  void TearDown() override {
    flhns::NDecFL = 8;
    flhns::NDecH = 4;
    flhns::NDecT = 6;
    flhns::WidthFL = 14;
    flhns::WidthH = 14;
    flhns::WidthT = 12;
    flhns::PrintTime = false;
    flhns::ReadTime = false;
    flhns::Unit = flhns::RAD;
    flhns::UnitT = 1;
  }
};

std::string LatErr() { return tu::ErrFrame("Function:   flh::TestPos()", "Input LATITUDE not valid"); }
std::string LonErr() { return tu::ErrFrame("Function:   flh::TestPos()", "Input LONGITUDE not valid"); }

std::string Print(const flh& g) {
  std::ostringstream os;
  os << g;
  return os.str();
}
}  // namespace

TEST_F(FlhTest, ValidationEndsTheRunWithItsFrame) {
  // latBad chooses the expected message. The latitude may go to 90 degrees and the longitude to
  // 180 degrees either way, so 3.2 rad is just too far.
  struct Case {
    long double f, l;
    bool latBad;
  } bad[] = {{2, 0, true}, {0, 3.2L, false}, {NAN, 0, true}, {0, NAN, false}, {-P / 2 - 1e-15L, 0, true}};
  for (const Case& c : bad) {
    tu::ChildResult r = tu::InChild([&] { flh g(c.f, c.l, 0); });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.latBad ? LatErr() : LonErr(), r.err) << static_cast<double>(c.f) << " " << static_cast<double>(c.l);
  }
  flh edge(P / 2, -P, 0);
  EXPECT_TRUE(edge.TestFi() && edge.TestLa());
  flh pole(std::asin(1.0L), P, 0);  // the extended pole latitude counts as valid
  EXPECT_TRUE(pole.TestFi());
  flh unchecked;
  // Set with four numbers stores them untested, so an invalid position can exist. The copy
  // constructor does test, and copying such a position ends the run.
  unchecked.Set(2, 0, 0, 0);
  EXPECT_FALSE(unchecked.TestFi());
  tu::ChildResult copy = tu::InChild([&] { flh c(unchecked); });
  EXPECT_EQ(LatErr(), copy.err);
  tu::ChildResult sum = tu::InChild([&] {
    // 3 + 0.5 = 3.5 rad is past pi. The sum is refused and not wrapped into the negative
    // longitudes.
    flh a(1, 3, 0);
    a += flh(0, 0.5, 0);
  });
  EXPECT_EQ(LonErr(), sum.err);
}

TEST_F(FlhTest, ArithmeticAndEquality) {
  flh a(0.5, 1, 100), b(0.25, -0.5, 10);
  flh s = a + b, d = a - b;
  EXPECT_TRUE(s == flh(0.75, 0.5, 110));
  EXPECT_TRUE(d == flh(0.25, 1.5, 90));
  // Heights count as equal within a small tolerance that lies between 0.5e-14 and 2e-14. Such
  // differences at 100 m can only be told apart in extended precision.
  EXPECT_FALSE(a == flh(0.5, 1, 100 + 2e-14L));
  EXPECT_TRUE(a == flh(0.5, 1, 100 + 0.5e-14L));
  flh c;
  c = a;
  EXPECT_TRUE(c == a);
}

TEST_F(FlhTest, PrintUnits) {
  flh g(45.5L * kDeg, -(15 + 30 / 60.0L + 15 / 3600.0L) * kDeg, 537.3254L);
  // The longitude is -15 deg 30' 15", or -15.50416667 degrees. DMS packs it as -15.3015, GON
  // scales by 400 / 360, and SINEX puts the longitude before the latitude. An unknown unit gives
  // empty text.
  struct Case {
    uint16_t unit;
    const char* text;
  } cases[] = {
      {flhns::RAD, "    0.79412481   -0.27059876      537.3254"},
      {flhns::DEG, "   45.50000000  -15.50416667      537.3254"},
      {flhns::GON, "   50.55555556  -17.22685185      537.3254"},
      {flhns::DMS, "   45.30000000  -15.30150000      537.3254"},
      {flhns::DMSV, " 45 30  0.00000000-15 30 15.00000000      537.3254"},
      {flhns::SINEX, "-15 30 15.0  45 30  0.0   537.3"},
      {9, ""},
  };
  for (const Case& c : cases) {
    flhns::Unit = c.unit;
    EXPECT_EQ(c.text, Print(g)) << c.unit;
  }
  flhns::Unit = flhns::DMSV;
  // With 8 decimals a DMSV angle needs 18 characters, overruns the width of 14 and leaves no gap
  // before the next one. With 2 decimals it fits.
  flhns::NDecFL = 2;
  EXPECT_EQ("   45 30  0.00  -15 30 15.00      537.3254", Print(g));
  flhns::Unit = flhns::RAD;
  flhns::NDecFL = 8;
  flhns::PrintTime = true;
  flhns::UnitT = flhns::MS;
  flh t;
  // The fourth number is t in seconds, so 0.25 is printed as 250 ms.
  t.Set(0, 0, 0, 0.25);
  EXPECT_EQ("    0.00000000    0.00000000        0.0000  250.000000", Print(t));
}

TEST_F(FlhTest, ReadUnitsAndNegativeFractionOfADegree) {
  // DMSV reads three numbers for each angle and then the height. The sign must come from the text,
  // since -0 as an integer loses it: "-0 30 0" is -0.5 degrees and "-0 0 36" is -36 / 3600 = -0.01
  // degrees.
  struct Case {
    uint16_t unit;
    const char* text;
    long double f, l, h;
  } cases[] = {
      {flhns::RAD, "0.5 -1.25 10", 0.5L, -1.25L, 10},
      {flhns::DEG, "45.5 -15.25 10", 45.5L * kDeg, -15.25L * kDeg, 10},
      {flhns::DMS, "45.30 -0.30 10", 45.5L * kDeg, -0.5L * kDeg, 10},
      {flhns::DMSV, "45 30 0.0 -15 15 0 10", 45.5L * kDeg, -15.25L * kDeg, 10},
      {flhns::DMSV, " -0 30  0.0000 -0  0 36 10", -0.5L * kDeg, -0.01L * kDeg, 10},
      {flhns::DMSV, "0 30 0 0 0 36 10", 0.5L * kDeg, 0.01L * kDeg, 10},
  };
  for (const Case& c : cases) {
    flhns::Unit = c.unit;
    std::istringstream is(c.text);
    flh g;
    is >> g;
    EXPECT_FALSE(is.fail()) << c.text;
    EXPECT_LD_NEAR(c.f, g.GetF(), 1e-15L) << c.text;
    EXPECT_LD_NEAR(c.l, g.GetL(), 1e-15L) << c.text;
    EXPECT_EQ(c.h, g.GetH()) << c.text;
  }
  // What the DMSV printer writes for -0 deg 30' reads back negative.
  flhns::Unit = flhns::DMSV;
  // Both angles have zero whole degrees, so the minus sign is carried by a printed -0 alone.
  flh neg(-0.5L * kDeg, -0.25L * kDeg, 3);
  std::istringstream is(Print(neg));
  flh back;
  is >> back;
  EXPECT_LD_NEAR(-0.5L * kDeg, back.GetF(), 1e-15L);
  EXPECT_LD_NEAR(-0.25L * kDeg, back.GetL(), 1e-15L);
  // With ReadTime the fourth number is t in flhns::UnitT.
  flhns::Unit = flhns::RAD;
  flhns::ReadTime = true;
  flhns::UnitT = flhns::NS;
  // 1500000000 ns is 1.5 s, the unit in which t is held.
  std::istringstream ist("0 0 0 1500000000");
  ist >> back;
  EXPECT_LD_NEAR(1.5L, back.GetT(), 1e-15L);
}

TEST_F(FlhTest, ReadingInAPrintOnlyUnitFailsTheStream) {
  for (uint16_t unit : {flhns::GON, flhns::SINEX}) {
    flhns::Unit = unit;
    std::istringstream is("0.1 0.2 3");
    // The start values make it visible that a failed read leaves the position as it was.
    flh g(0.5, 0.5, 7);
    is >> g;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ(0.5L, g.GetF());
    EXPECT_EQ(7.0L, g.GetH());
  }
  flhns::Unit = flhns::DEG;
  tu::ChildResult r = tu::InChild([] {
    // 95 degrees is a readable number but not a latitude, so validation ends the run where a
    // print-only unit merely fails the stream.
    std::istringstream is("95 0 0");
    flh g;
    is >> g;
  });
  EXPECT_EQ(LatErr(), r.err);
}
