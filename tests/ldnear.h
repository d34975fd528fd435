// Near-equality of extended-precision values for the tests. GoogleTest's
// EXPECT_NEAR works in double, which hides differences below about 1e-16;
// these compare in long double and print both values with 21 digits.
#pragma once

#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

namespace ldnear {
inline ::testing::AssertionResult Near(const char* ea, const char* eb, const char*, long double a, long double b,
                                       long double tol) {
  const long double d = std::fabs(a - b);
  if (d <= tol) return ::testing::AssertionSuccess();
  char buf[256];
  std::snprintf(buf, sizeof buf, "%.21Lg vs %.21Lg: difference %.3Lg exceeds %.3Lg", a, b, d, tol);
  return ::testing::AssertionFailure() << ea << " and " << eb << ": " << buf;
}
}  // namespace ldnear

#define EXPECT_LD_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(ldnear::Near, a, b, tol)
#define ASSERT_LD_NEAR(a, b, tol) ASSERT_PRED_FORMAT3(ldnear::Near, a, b, tol)
