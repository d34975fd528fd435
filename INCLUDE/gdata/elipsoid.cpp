// elipsoid: the table of reference ellipsoids.
#include "gdata/elipsoid.h"

#include <cmath>
#include <limits>

#include "pgminc/ProgramError.h"

namespace {
// One row per elipsoidns id: semi-major axis [m] and flattening, each the
// double value of the number or quotient, held in long double.
struct EllipsoidRow {
  double a;  // metres
  double f;  // flattening
};
const EllipsoidRow kEllipsoids[] = {
    {6378137.0, 1.0 / 298.257222101},  // GRS80
    {6378137.0, 1.0 / 298.257223563},  // WGS84
    {6378136.0, 1.0 / 298.257839303},  // PZ90
    {6377397.155, 1.0 / 299.1528128},  // BESSEL
    {6371000.0, 0.0},                  // SPHERE
};
const int kNEllipsoids = sizeof kEllipsoids / sizeof kEllipsoids[0];
}  // namespace

elipsoid::elipsoid()
    : a(std::numeric_limits<long double>::quiet_NaN()), f(std::numeric_limits<long double>::quiet_NaN()) {}

void elipsoid::Set(int id) {
  if (id < 0 || id >= kNEllipsoids) ProgramError("Function:   elipsoid::Set()", "Improper ELLIPSOID setting!", false);
  a = kEllipsoids[id].a;
  f = kEllipsoids[id].f;
}

long double elipsoid::GetE() const { return std::sqrt(2 * f - f * f); }
