// Seconds to hours, minutes and seconds, and the value of pi.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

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

namespace {

// The split as first written, with the floor of the extended type: the
// reference that the faster floor must match exactly.
void Sec2HMSByFloor(long double second, uint16_t& h, uint16_t& m, long double& s) {
  if (!(second >= 0.0L && second < 65535.0L * 3600.0L)) {
    h = 0;
    m = 0;
    s = second;
    return;
  }
  const long double hours = second / 3600.0L;
  const long double hr = std::floor(hours);
  const long double mn = std::floor((hours - hr) * 60.0L);
  s = ((hours - hr) * 60.0L - mn) * 60.0L;
  h = static_cast<uint16_t>(hr);
  m = static_cast<uint16_t>(mn);
  if (std::fabs(s - 60.0L) < 1e-10L) {
    s = 0.0L;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++h;
  }
}

}  // namespace

TEST(Sec2HMS, SameSplitAsTheFloorOfTheExtendedType) {
  std::vector<long double> values;
  // Whole minutes and hours over two days and far out, and the values next
  // to them: one unit of the last place below and above, and 1e-11 .. 1e-3 s
  // below (where the seconds carry or the floor of a rounded double would
  // otherwise land one too high).
  for (long double base = 0; base <= 2 * 86400.0L; base += 60) values.push_back(base);
  for (long double base : {3600.0L * 1000, 3600.0L * 65534, 86400.0L * 365, 59.0L, 3599.0L})
    values.push_back(base);
  const size_t whole = values.size();
  for (size_t i = 0; i < whole; ++i) {
    long double v = values[i];
    values.push_back(std::nextafter(v, -1.0L));
    values.push_back(std::nextafter(v, 1e30L));
    for (long double d : {1e-11L, 1e-10L, 1e-9L, 1e-7L, 1e-5L, 1e-3L}) values.push_back(v - d);
  }
  // Epoch seconds as the readers make them: seconds of day at 1 s, 30 s and
  // 0.1 s steps, through the division of a day fraction, and at random.
  for (int k = 0; k < 86400; ++k) {
    values.push_back(k);
    values.push_back(k + 0.1L * (k % 10));
    values.push_back(static_cast<long double>(k / 86400.0L) * 86400.0L);
  }
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0.0, 3600.0 * 65535);
  for (int k = 0; k < 300000; ++k) values.push_back(u(rng) / (1 + k % 3));
  values.push_back(3600.0L * 65535 - 1e-6L);
  values.push_back(-0.0L);
  values.push_back(std::nextafter(3600.0L * 65535, 0.0L));

  size_t differ = 0;
  for (long double v : values) {
    uint16_t h1 = 7, m1 = 7, h2 = 7, m2 = 7;
    long double s1 = -1, s2 = -1;
    Sec2HMS(v, h1, m1, s1);
    Sec2HMSByFloor(v, h2, m2, s2);
    if (h1 != h2 || m1 != m2 || !(s1 == s2) || std::signbit(s1) != std::signbit(s2)) {
      if (++differ <= 5)
        ADD_FAILURE() << std::setprecision(21) << v << ": " << h1 << " " << m1 << " " << s1
                      << " against " << h2 << " " << m2 << " " << s2;
    }
  }
  EXPECT_EQ(0u, differ) << "of " << values.size() << " values";
}
