// Angle conversions between radians, degrees, gon and the packed sexagesimal
// form D + M/100 + S/10000 (45 deg 30' 15.5" is 45.30155; a negative angle is
// the negated packed value of its magnitude), and the fixed-layout text of a
// packed angle. Every conversion uses the constant pi of FunConst.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "functions/FunConst.h"

// Degrees to radians: x * pi / 180 (product first).
template <class T>
T deg2rad(T x) {
  return x * static_cast<T>(pi) / 180;
}

// Radians to degrees: x * 180 / pi (product first).
template <class T>
T rad2deg(T x) {
  return x * 180 / static_cast<T>(pi);
}

// Degrees to gon, with the double value of 10/9.
template <class T>
T deg2gon(T x) {
  return x * static_cast<T>(10.0 / 9.0);
}

// Radians to gon.
template <class T>
T rad2gon(T x) {
  return deg2gon(rad2deg(x));
}

namespace kotnens {
// Tolerance of the carry of seconds into minutes. The seconds of an angle are
// its fraction magnified by `scale` (3600 from degrees, 10000 from a packed
// value), so the rounding of the argument grows with them: the tolerance is
// the double value of 1e-13 or four units of that magnified rounding,
// whichever is larger.
template <class T>
T CarryTol(T magnitude, T scale) {
  const T fixed = static_cast<T>(1e-13);
  const T rounding = magnitude * std::numeric_limits<T>::epsilon() * scale * 4;
  return rounding > fixed ? rounding : fixed;
}

// True when the magnitude r of an angle in degrees (or packed) can be split
// into whole degrees held in 32 bits; NaN and infinities cannot.
template <class T>
bool InDomain(T r) {
  return r >= 0 && r < static_cast<T>(2147483647.0);
}

// Splits the magnitude r of a packed value into whole degrees D, whole
// minutes M and seconds S. Seconds within the tolerance of 100 (a value such
// as 45.30 held just below it reads 45 29 99.99...) carry into the minutes,
// and 60 minutes into the degrees.
template <class T>
void SplitPacked(T r, int32_t& D, int32_t& M, T& S) {
  D = static_cast<int32_t>(std::floor(r));
  T frac = (r - D) * 100;
  M = static_cast<int32_t>(std::floor(frac));
  S = (frac - M) * 100;
  if (std::fabs(S - 100) < CarryTol(r, static_cast<T>(10000))) {
    S = 0;
    ++M;
    if (M == 60) {
      M = 0;
      ++D;
    }
  }
}
}  // namespace kotnens

// Bound of a latitude or an elevation: pi/2 of the double pi, or asin(1) if
// larger. A pole or zenith as the extended arc functions give it lies about
// 6e-17 beyond pi/2 of the double pi and counts as within the bound.
inline long double HalfPiBound() {
  const long double half = static_cast<long double>(pi) / 2;
  const long double asin1 = std::asin(1.0L);
  return asin1 > half ? asin1 : half;
}

// Radians to the packed form. Seconds within the carry tolerance of 60 carry
// into the minutes and 60 minutes into the degrees.
// An angle outside the domain (NaN, infinite, or beyond 2^31 degrees) gives NaN.
template <class T>
T rad2dms(T x) {
  const T g = rad2deg(x);
  const T r = std::fabs(g);
  if (!kotnens::InDomain(r)) return std::numeric_limits<T>::quiet_NaN();
  int32_t D = static_cast<int32_t>(std::floor(r));
  T mfrac = (r - D) * 60;
  int32_t M = static_cast<int32_t>(std::floor(mfrac));
  T S = (mfrac - M) * 60;
  if (std::fabs(S - 60) < kotnens::CarryTol(r, static_cast<T>(3600))) {
    S = 0;
    ++M;
  }
  if (M == 60) {
    M = 0;
    ++D;
  }
  const T v = D + static_cast<T>(M) / 100 + S / 10000;
  return g < 0 ? -v : v;
}

// Packed form to radians, with the same carry as the text form; minutes or
// seconds of 60 and more are otherwise taken as they are.
// A value outside the domain gives NaN.
template <class T>
T dms2rad(T x) {
  if (!kotnens::InDomain(std::fabs(x))) return std::numeric_limits<T>::quiet_NaN();
  int32_t D, M;
  T S;
  kotnens::SplitPacked(std::fabs(x), D, M, S);
  const T v = deg2rad(D + static_cast<T>(M) / 60 + S / 3600);
  return x < 0 ? -v : v;
}

// Text of a packed angle: degrees and minutes in 3 characters each, seconds
// in n + 4 characters with n decimals (n is held within 0 to 20). A negative
// angle of less than one degree is written " -0" so that the sign stays.
template <class T>
std::string dms2dms(T x, int32_t n) {
  if (n < 0) n = 0;
  if (n > 20) n = 20;
  char fmt[32];
  char out[64];
  if (!kotnens::InDomain(std::fabs(x))) {  // a value outside the domain: "nan" in the text's width
    std::snprintf(out, sizeof out, "%*s", static_cast<int>(n + 10), "nan");
    return out;
  }
  int32_t D, M;
  T S;
  kotnens::SplitPacked(std::fabs(x), D, M, S);
  if (x < 0 && D == 0) {
    std::snprintf(fmt, sizeof fmt, " -%%1d%%3d%%%d.%dlf", n + 4, n);
  } else {
    std::snprintf(fmt, sizeof fmt, "%%3d%%3d%%%d.%dlf", n + 4, n);
    if (x < 0) D = -D;
  }
  std::snprintf(out, sizeof out, fmt, D, M, static_cast<double>(S));
  return out;
}

// Degrees of an angle given as separate degrees, minutes and seconds
// magnitudes with the sign given apart (so that -0 deg 30' keeps its sign).
double DmsDegrees(bool negative, long d, long m, double s);

// Degrees, minutes and seconds to radians (the result is in radians). The
// angle is negative when the first non-zero of d, m, s is negative, so that
// -0 deg 30' can be given as (0, -30, 0); m and s are otherwise magnitudes.
double dms2deg(int16_t d, int16_t m, double s);
