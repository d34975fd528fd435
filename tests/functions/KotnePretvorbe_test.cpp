// Angle conversions: exact degree/radian round values, gon, the packed form
// with its carries, its text, and the sign of angles between -1 and 0 deg.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>
#include <sstream>

#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"

namespace {
// Packed value to degrees, independently: D + M/60 + S/3600 from the digits.
long double PackedDeg(int d, int m, long double s) { return d + m / 60.0L + s / 3600.0L; }
// Radians of d degrees with the double pi held exactly, product first.
long double Rad(long double d) { return d * static_cast<long double>(3.141592653589793) / 180; }
}  // namespace

TEST(KotnePretvorbe, DegreesAndRadiansUseTheDoublePi) {
  EXPECT_EQ(pi, deg2rad(180.0L));
  EXPECT_EQ(180.0L, rad2deg(pi));
  EXPECT_EQ(static_cast<long double>(3.141592653589793), deg2rad(180.0L));
  EXPECT_EQ(90.0L, rad2deg(pi / 2));
  EXPECT_EQ(90.0L * static_cast<long double>(10.0 / 9.0), rad2gon(pi / 2));
  EXPECT_NE(100.0L, rad2gon(pi / 2));
  EXPECT_LD_NEAR(100.0L, rad2gon(pi / 2), 1e-14L);
}

TEST(KotnePretvorbe, RadiansToPacked) {
  struct Case {
    long double deg;
    long double packed;
  } cases[] = {{0.5L, 0.30L},       {45.5L, 45.30L},           {-0.25L, -0.15L},
               {359.999L, 359.59564L}, {45 + 30 / 60.0L + 15.5L / 3600, 45.30155L}, {0, 0}};
  for (const Case& c : cases) EXPECT_LD_NEAR(c.packed, rad2dms(deg2rad(c.deg)), 1e-12L) << c.deg;
  // 0.5 deg comes back as 0.4999... deg; the seconds carry into the minutes.
  long double r = rad2dms(deg2rad(0.5L));
  EXPECT_LD_NEAR(0.30L, r, 1e-15L);
  // 1 deg minus a hair carries through minutes into degrees.
  EXPECT_LD_NEAR(1.0L, rad2dms(deg2rad(1.0L - 1e-17L)), 1e-15L);
}

TEST(KotnePretvorbe, PackedToRadiansCarries) {
  // The long double nearest 45.30 lies just below it; without the carry this
  // read as 45 deg 29' 99.99" = 45.5111 deg.
  EXPECT_LD_NEAR(Rad(45.5L), dms2rad(45.30L), 1e-18L);
  EXPECT_LD_NEAR(Rad(-45.5L), dms2rad(-45.30L), 1e-18L);
  // The same through double (an input read with a double conversion).
  EXPECT_LD_NEAR(45.5 * 3.141592653589793 / 180, dms2rad(45.30), 1e-15);
  EXPECT_LD_NEAR(Rad(359.5L), dms2rad(359.30L), 1e-17L);
  EXPECT_LD_NEAR(Rad(1.0L), dms2rad(0.5999999999999999999L), 1e-17L);  // 0 59' 99.99" carries to 1 deg
  struct Case {
    long double packed;
    long double deg;
  } cases[] = {{45.30155L, PackedDeg(45, 30, 15.5L)}, {12.0001L, PackedDeg(12, 0, 1)},
               {-0.3015L, -PackedDeg(0, 30, 15)},     {0.0059L, PackedDeg(0, 0, 59)},
               {123.4559L, PackedDeg(123, 45, 59)},   {10.10L, PackedDeg(10, 10, 0)}};
  for (const Case& c : cases) EXPECT_LD_NEAR(Rad(c.deg), dms2rad(c.packed), 1e-15L) << c.packed;
  // Round trip radians -> packed -> radians over a range of angles.
  for (long double deg = -359.9L; deg < 360; deg += 7.3L) {
    long double rad = deg2rad(deg);
    EXPECT_LD_NEAR(rad, dms2rad(rad2dms(rad)), 1e-14L) << deg;
  }
}

TEST(KotnePretvorbe, PackedText) {
  struct Case {
    long double packed;
    int n;
    const char* text;
  } cases[] = {
      {45.3015L, 4, " 45 30 15.0000"},  {-0.3015L, 4, " -0 30 15.0000"},   {-45.3015L, 4, "-45 30 15.0000"},
      {45.30L, 4, " 45 30  0.0000"},    {45.30L - 1e-16L, 4, " 45 29100.0000"}, {-0.0030L, 2, " -0  0 30.00"},
      {359.5959999996L, 4, "359 59 60.0000"}, {30.30L, 2, " 30 30  0.00"},     {12.3456L, 1, " 12 34 56.0"},
      {45.3015L, -3, " 45 30  15"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, dms2dms(c.packed, c.n)) << static_cast<double>(c.packed);
  // n is held at 20 decimals at most, so the text stays bounded.
  EXPECT_EQ(31u, dms2dms(-359.5959L, 99).size());  // "-359", 3 and 24
}

TEST(KotnePretvorbe, SeparateFieldsKeepTheSign) {
  const double r = 3.141592653589793 / 180;
  EXPECT_LD_NEAR(-45.5 * r, dms2deg(-45, 30, 0), 1e-15);
  EXPECT_LD_NEAR(0.5 * r, dms2deg(0, 30, 0), 1e-15);
  // -0 deg 30' is given with the sign on the first non-zero field.
  EXPECT_LD_NEAR(-0.5 * r, dms2deg(0, -30, 0), 1e-15);
  EXPECT_LD_NEAR(-15.0 / 3600 * r, dms2deg(0, 0, -15), 1e-15);
  EXPECT_EQ(-0.5, DmsDegrees(true, 0, 30, 0));
}

TEST(KotnePretvorbe, ValuesOutsideTheDomainGiveNaN) {
  for (long double bad : {static_cast<long double>(NAN), static_cast<long double>(INFINITY), 1e12L, -3e9L}) {
    EXPECT_TRUE(std::isnan(rad2dms(bad))) << static_cast<double>(bad);
    EXPECT_TRUE(std::isnan(dms2rad(bad))) << static_cast<double>(bad);
    EXPECT_EQ("           nan", dms2dms(bad, 4)) << static_cast<double>(bad);
  }
}
