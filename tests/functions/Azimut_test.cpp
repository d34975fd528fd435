// Plane azimuth: every row of the sign table, the near-zero snapping, and
// the refusal of NaN components.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>

#include "functions/Azimut.h"
#include "functions/FunConst.h"
#include "testutil.h"

namespace {
const long double P = pi;
}  // namespace

TEST(Azimuth, SignTable) {
  struct Case {
    long double dx, dy, az;
  } cases[] = {
      {0, 1, 0},
      {1, 0, P / 2},
      {0, -1, P},
      {-1, 0, 3 * P / 2},
      {1, 1, std::atan(1.0L)},
      {1, -1, std::atan(-1.0L) + P},
      {-1, -1, std::atan(1.0L) + P},
      {-1, 1, std::atan(-1.0L) + 2 * P},
      {0, 0, 0},
      {0.5e-14L, -3, P},  // east below 1e-14 counts as 0
      {-0.5e-14L, 3, 0},
      {2, 0.5e-14L, P / 2},
      {-2, -0.5e-14L, 3 * P / 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.az, Azimuth(c.dx, c.dy)) << static_cast<double>(c.dx) << " " << static_cast<double>(c.dy);
    EXPECT_EQ(c.az, Azimuth(10, 20, 10 + c.dx, 20 + c.dy));
  }
  EXPECT_EQ(0.0L, Azimuth(5, 5, 5, 5));
  EXPECT_EQ(std::atan(-1.0L) + 2 * P, Azimuth(0, 0, -1, 1));
  // Against atan2 over the whole circle.
  for (int k = 0; k < 360; k += 7) {
    long double t = (k + 0.3L) * P / 180;
    long double want = std::atan2(std::sin(t), std::cos(t));
    if (want < 0) want += 2 * P;
    // The table adds multiples of the double pi, 1.2e-16 below the true pi.
    EXPECT_LD_NEAR(want, Azimuth(std::sin(t), std::cos(t)), 3e-16L) << k;
  }
}

TEST(Azimuth, NaNComponentsAreRefused) {
  struct Case {
    long double dx, dy;
    const char* msg;
  } cases[] = {
      {NAN, 1, "AZIMUTH undefined for coordinate differences dx = >nan< and dy = >1<!"},
      {0, NAN, "AZIMUTH undefined for coordinate differences dx = >0< and dy = >nan<!"},
  };
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild([&] { Azimuth(c.dx, c.dy); });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(tu::ErrFrame("Function:   Azimuth()", c.msg), r.err);
  }
}
