// Seconds to hours, minutes and seconds, and the value of pi.
#include <gtest/gtest.h>

#include <cmath>

#include "functions/FunConst.h"

TEST(Sec2HMS, SplitsAndCarries) {
  struct Case {
    long double second;
    unsigned h, m;
    long double s;
  } cases[] = {
      {3600.0L - 1e-11L, 1, 0, 0.0L},  // seconds within 1e-10 of 60 carry twice
      {86400.0L, 24, 0, 0.0L},         // hours are not wrapped
      {59.5L, 0, 0, 59.5L},
      {3723.0L, 1, 2, 3.0L},
      {0.0L, 0, 0, 0.0L},
      {60.0L, 0, 1, 0.0L},
      {-5.0L, 0, 0, -5.0L},  // outside the 16-bit hours: left whole
      {1e12L, 0, 0, 1e12L},
  };
  for (const Case& c : cases) {
    uint16_t h = 99, m = 99;
    long double s = -1;
    Sec2HMS(c.second, h, m, s);
    EXPECT_EQ(c.h, h) << static_cast<double>(c.second);
    EXPECT_EQ(c.m, m) << static_cast<double>(c.second);
    EXPECT_NEAR(static_cast<double>(c.s), static_cast<double>(s), 1e-9)
        << static_cast<double>(c.second);
  }
}

TEST(Pi, IsTheDoublePrecisionValueHeldExactly) {
  EXPECT_EQ(static_cast<long double>(3.141592653589793), pi);
  EXPECT_NE(3.14159265358979323846264338327950288L, pi);
  EXPECT_EQ(static_cast<long double>(std::acos(-1.0)), 180.0L * pi / 180.0L);
}
