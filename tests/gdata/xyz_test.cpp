// Cartesian vectors: lengths, arithmetic and the fourth value, equality,
// rotations, and the printer and reader with their unit factors.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>
#include <sstream>

#include "gdata/xyz.h"
#include "testutil.h"

namespace {
// Restores the process-wide print settings after each test.
class XyzTest : public ::testing::Test {
 protected:
  // Runs after each test even when an assertion failed, so a test may change these globals without
  // restoring them. The values have to equal the start settings, because PrintsWithStartSettings
  // relies on them whatever the test order.
  void TearDown() override {
    xyzns::NDec = 4;
    xyzns::NDecT = 6;
    xyzns::Width = 14;
    xyzns::WidthT = 12;
    xyzns::PrintTime = false;
    xyzns::ReadTime = false;
    xyzns::Unit = 1;
    xyzns::UnitT = 1;
  }
};
}  // namespace

TEST_F(XyzTest, LengthIsScaledAndExact) {
  EXPECT_EQ(5.0L, xyz(3, 4, 0).GetLength());
  EXPECT_EQ(2.0L, xyz(0, 0, -2).GetLength());
  // The plain sum of squares would reach 1e8000 and overflow an 80-bit long double; the lower pair
  // would underflow to 0 in the same way. Only a length scaled before squaring passes both checks.
  long double big = xyz(1e4000L, 1e4000L, 0).GetLength();
  EXPECT_TRUE(std::isfinite(big));
  EXPECT_LD_NEAR(1.0L, big / (std::sqrt(2.0L) * 1e4000L), 1e-18L);
  long double tiny = xyz(1e-4000L, 0, 1e-4000L).GetLength();
  EXPECT_GT(tiny, 0.0L);
}

TEST_F(XyzTest, ZeroVectorHasNoDirection) {
  xyz z0;
  EXPECT_TRUE(std::isnan(z0.GetLength()));
  xyz u = z0.GetUnitVector(1);
  EXPECT_TRUE(std::isnan(u.GetX()) && std::isnan(u.GetY()) && std::isnan(u.GetZ()));
  EXPECT_EQ(0.0L, u.GetT());
}

TEST_F(XyzTest, UnitVectorAndFourthValue) {
  xyz v(1, 2, 3, 5);
  xyz u = v.GetUnitVector(2);
  EXPECT_LD_NEAR(2.0L, u.GetLength(), 1e-18L);
  EXPECT_EQ(0.0L, u.GetT());
  v *= 2;
  EXPECT_TRUE(v == xyz(2, 4, 6, 10));
  // In-place scaling includes the fourth value, 5 to 10 to 2.5, while GetUnitVector above returns
  // it as 0.
  v /= 4;
  EXPECT_TRUE(v == xyz(0.5, 1, 1.5, 2.5));
  // Difference of two positions subtracts the clocks too; the products drop t.
  xyz d = xyz(10, 20, 30, 7) - xyz(1, 2, 3, 2);
  EXPECT_TRUE(d == xyz(9, 18, 27, 5));
  EXPECT_TRUE(xyz(1, 2, 3, 1) + xyz(1, 1, 1, 1) == xyz(2, 3, 4, 2));
  EXPECT_TRUE(2.0L * xyz(1, 2, 3, 4) == xyz(2, 4, 6, 8));
  // The scalar product is 4 + 10 + 18 = 32; taking in the fourth values would add 81.
  EXPECT_EQ(32.0L, xyz(1, 2, 3, 9) * xyz(4, 5, 6, 9));
  EXPECT_TRUE(CrossP(xyz(1, 0, 0, 3), xyz(0, 1, 0, 3)) == xyz(0, 0, 1, 0));
  EXPECT_TRUE(ElementP(xyz(1, 2, 3, 3), xyz(4, 5, 6, 3)) == xyz(4, 10, 18, 0));
  EXPECT_TRUE(sqrt(xyz(4, 9, 16, 25)) == xyz(2, 3, 4, 0));
  xyz s(1, 2, 3, 4);
  s.Set(7, 8, 9);
  EXPECT_EQ(0.0L, s.GetT());
}

TEST_F(XyzTest, EqualityTolerance) {
  xyz a(1, 1, 1);
  EXPECT_TRUE(a == xyz(1 + 0.5e-14L, 1, 1));
  EXPECT_FALSE(a == xyz(1 + 2e-14L, 1, 1));
  EXPECT_FALSE(a == xyz(1, 1, 1, 1));
  xyz n(NAN, 0, 0);
  // An object equals itself even with a NaN component, but a second object holding the same NaN
  // does not equal it.
  EXPECT_TRUE(n == n);
  EXPECT_FALSE(n == xyz(NAN, 0, 0));
}

TEST_F(XyzTest, RotationsUseFloatingSineAndCosine) {
  const long double half = 3.141592653589793L / 2;
  xyz r = xyz(1, 0, 0, 4).RotateZ(half);
  // The literal for pi is cut at 15 decimals, so the cosine is about 1e-16 rather than 0, and X
  // must carry exactly that residue. The sine rounds to 1.
  EXPECT_EQ(std::cos(half), r.GetX());
  EXPECT_EQ(1.0L, r.GetY());
  EXPECT_EQ(4.0L, r.GetT());
  xyz rx = xyz(0, 1, 0).RotateX(half);
  EXPECT_LD_NEAR(1.0L, rx.GetZ(), 1e-18L);
  xyz ry = xyz(0, 0, 1).RotateY(half);
  EXPECT_LD_NEAR(1.0L, ry.GetX(), 1e-18L);
}

TEST_F(XyzTest, PrintsWithStartSettings) {
  std::ostringstream os;
  os << xyz(1234.5, -0.25, 6378137);
  EXPECT_EQ("     1234.5000       -0.2500  6378137.0000", os.str());
  os << 0.5;  // the stream stays in fixed notation
  EXPECT_EQ("     1234.5000       -0.2500  6378137.0000" "0.5000", os.str());
}

// Printing divides by the unit and reading multiplies by it: 1.5 with unit 2 prints as 0.7500 and
// comes back as 1.5.
TEST_F(XyzTest, UnitFactorsPrintAndRead) {
  struct Case {
    long double unit;
    const char* printed;
  } cases[] = {{xyzns::MM, "     1500.0000"}, {xyzns::CM, "      150.0000"}, {2, "        0.7500"}};
  for (const Case& c : cases) {
    xyzns::Unit = c.unit;
    std::ostringstream os;
    os << xyz(1.5, 0, 0);
    EXPECT_EQ(c.printed, os.str().substr(0, 14)) << c.unit;
    std::istringstream is(os.str());
    xyz back;
    is >> back;
    EXPECT_LD_NEAR(1.5L, back.GetX(), 1e-15L) << c.unit;
  }
}

TEST_F(XyzTest, TimeColumnAndReadTime) {
  xyzns::PrintTime = true;
  xyzns::UnitT = xyzns::MS;
  std::ostringstream os;
  os << xyz(1, 2, 3, 0.001234);
  EXPECT_EQ("        1.0000        2.0000        3.0000    1.234000", os.str());
  // The fourth column is read back only with this switch on, and is scaled by UnitT: 1.234 in the
  // text gives 0.001234.
  xyzns::ReadTime = true;
  std::istringstream is(os.str());
  xyz back;
  is >> back;
  EXPECT_LD_NEAR(0.001234L, back.GetT(), 1e-15L);
  std::istringstream bad("1 2 x");
  bad >> back;
  EXPECT_TRUE(bad.fail());
}
