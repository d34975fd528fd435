// The x87 layout that the formatter and the packed observation value read.
#include "functions/LongDoubleFormat.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

// Where the layout is claimed, values have the bytes it describes: the
// significand with its leading bit in the first 8 bytes, least significant
// first, then the biased exponent and the sign.
TEST(LongDoubleFormat, X87LayoutHasTheDescribedBytes) {
  if (!kX87LongDouble) GTEST_SKIP() << "long double is not the x87 format here";
  struct Case {
    long double x;
    uint64_t significand;
    uint16_t signExponent;
  } cases[] = {
      {1.0L, 0x8000000000000000ull, 0x3fff},
      {-1.5L, 0xc000000000000000ull, 0xbfff},
      {1024.0L + 1.0L / 1024, 0x8000080000000000ull, 0x4009},
      {0.0L, 0, 0},
      {-0.0L, 0, 0x8000},
  };
  for (const Case& c : cases) {
    unsigned char b[sizeof(long double)];
    std::memcpy(b, &c.x, sizeof b);
    uint64_t m;
    uint16_t se;
    std::memcpy(&m, b, 8);
    std::memcpy(&se, b + 8, 2);
    EXPECT_EQ(c.significand, m) << static_cast<double>(c.x);
    EXPECT_EQ(c.signExponent, se) << static_cast<double>(c.x);
  }
}
