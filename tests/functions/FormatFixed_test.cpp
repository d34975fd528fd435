// The fixed-notation formatter against printf itself.
#include "functions/FormatFixed.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// printf's text of x.
std::string Printf(long double x, int width, int ndec) {
  char b[128];
  std::snprintf(b, sizeof b, "%*.*Lf", width, ndec, x);
  return b;
}

std::string Mine(long double x, int width, int ndec) {
  char b[128];
  int n = FormatFixed(b, x, width, ndec);
  EXPECT_EQ(n, static_cast<int>(std::strlen(b)));
  return b;
}

// Counts mismatches and reports the first few.
struct Agreement {
  int bad = 0;
  void Check(long double x, int width, int ndec) {
    std::string a = Printf(x, width, ndec);
    std::string b = Mine(x, width, ndec);
    if (a != b && ++bad <= 5)
      ADD_FAILURE() << "x=" << Printf(x, 0, 25) << " ndec=" << ndec << " printf [" << a
                    << "] mine [" << b << "]";
  }
};

}  // namespace

// Random values over the magnitudes the rows meet (observations up to 1e12,
// angles, sub-millimetre values), random mantissa bits, both signs.
TEST(FormatFixed, AgreesWithPrintfOnMillionsOfValues) {
  std::mt19937_64 rng(20200625);
  std::uniform_int_distribution<int> exp2(-40, 48);
  Agreement ag;
  const int ndecs[] = {3, 4, 1};
  for (int k = 0; k < 3000000; ++k) {
    const uint64_t bits = rng() | (1ULL << 63);
    long double x = std::ldexp(static_cast<long double>(bits), exp2(rng) - 63);
    if (rng() & 1) x = -x;
    ag.Check(x, 14, ndecs[k % 3]);
  }
  EXPECT_EQ(ag.bad, 0);
}

// Exact ties of the last decimal (odd multiples of 1/16 for three decimals,
// 1/32 for four, 1/4 for one) round half to even as printf does; values
// that come from text (as the reader's) and integers.
TEST(FormatFixed, AgreesWithPrintfOnTiesDecimalsAndZero) {
  Agreement ag;
  for (int64_t i = -200000; i <= 200000; ++i) {
    ag.Check(static_cast<long double>(2 * i + 1) / 16, 14, 3);
    ag.Check(static_cast<long double>(2 * i + 1) / 32, 12, 4);
    ag.Check(static_cast<long double>(2 * i + 1) / 4, 8, 1);
    ag.Check(static_cast<long double>(i) * 1000003 + 0.5L, 14, 3);
    ag.Check(std::strtold((std::to_string(i * 7919) + ".0005").c_str(), nullptr), 14, 3);
    ag.Check(static_cast<long double>(i), 14, 3);
  }
  for (long double x : {0.0L, -0.0L, 1e-5L, -1e-5L, 0.0004999L, -0.0005L, 0.0005L, 0.0015L,
                        9.9995L, -9.9995L, 999999999999.9995L, 1e14L, -1e14L, 1e15L, 2e20L,
                        562949953421311.75L, -562949953421311.5L, 562949953421312.0L,
                        std::ldexp(1.0L, -16440), -std::ldexp(1.0L, -16400)})
    for (int nd : {0, 1, 2, 3, 4, 9}) ag.Check(x, 14, nd);
  for (long double x : {NAN, INFINITY, -INFINITY}) ag.Check(x, 14, 3);
  // Texts of exactly the width and one more, on both sides of the rounding,
  // at widths up to and beyond the 16 of the in-place path.
  for (long double x : {9999999999.999L, -999999999.999L, 9999999999.9995L, -999999999.9995L,
                        99999999999999.9L, -9999999999999.95L, 0.0L})
    for (int w : {12, 13, 14, 15, 16, 17, 20})
      for (int nd : {1, 3, 4}) ag.Check(x, w, nd);
  EXPECT_EQ(ag.bad, 0);
  EXPECT_EQ(Mine(-0.0L, 14, 3), "        -0.000");
  EXPECT_EQ(Mine(1.0L, 0, 0), "1");
}

