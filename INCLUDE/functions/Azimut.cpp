// Plane azimuth from the signs of the coordinate differences.
#include "functions/Azimut.h"

#include <cmath>
#include <cstdio>

#include "functions/FunConst.h"
#include "pgminc/ProgramError.h"

namespace {
// Differences below this magnitude count as exactly 0 (the double 1e-14).
const long double kZeroTol = static_cast<long double>(1e-14);
}  // namespace

long double Azimuth(long double x1, long double y1, long double x2, long double y2) {
  return Azimuth(x2 - x1, y2 - y1);
}

long double Azimuth(long double dx, long double dy) {
  // NaN must be caught before the comparisons, since each of them would be false for it and
  // control would fall through to the last return.
  if (std::isnan(dx) || std::isnan(dy)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "AZIMUTH undefined for coordinate differences dx = >%Lg< and dy = >%Lg<!",
                  dx, dy);
    ProgramError("Function:   Azimuth()", buf, false);
  }
  // Snapping comes first so that the exact tests against 0 below also catch rounding residue.
  if (std::fabs(dx) < kZeroTol) dx = 0;
  if (std::fabs(dy) < kZeroTol) dy = 0;
  const long double p = pi;
  if (dx > 0) {
    if (dy > 0) return std::atan(dx / dy);
    if (dy == 0) return p / 2;
    // East and south: dx = 1, dy = -1 gives -pi/4 + pi = 3 pi/4.
    return std::atan(dx / dy) + p;
  }
  if (dx == 0) return dy >= 0 ? 0.0L : p;
  // West and north: dx = -1, dy = 1 gives -pi/4 + 2 pi = 7 pi/4.
  if (dy > 0) return std::atan(dx / dy) + 2 * p;
  if (dy == 0) return 3 * p / 2;
  return std::atan(dx / dy) + p;
}
