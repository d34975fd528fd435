// Cartesian to geodetic and back.
#include "gdata/xyz_flh.h"

#include <cmath>

#include "functions/FunConst.h"
#include "functions/PolmeriUkrivljenosti.h"

namespace {
// The latitude iteration ends when a step changes it by no more than this
// (the double 1e-14, radians); it converges in a few steps, the cap only
// guards against a value that never settles.
const long double kLatTol = static_cast<long double>(1e-14);
const int kMaxSteps = 100;

// Ellipsoidal height of a point at distance p [m] from the polar axis and
// height z [m] above the equator plane, at latitude B: p cos B + z sin B -
// a^2 / N. Unlike p / cos B - N it stays exact up to the poles.
long double Height(long double p, long double z, long double B, long double a, long double e) {
  const long double N = PolmerN(B, a, e);
  return p * std::cos(B) + z * std::sin(B) - a * a / N;
}
}  // namespace

flh xyz2flh(const xyz& p, const elipsoid& el) {
  const long double x = p.GetX(), y = p.GetY(), z = p.GetZ();
  const long double e = el.GetE(), a = el.GetA();
  const long double e2 = e * e;
  const long double P = pi;

  long double l;
  if (x == 0 && y == 0) {
    l = 0;  // on the polar axis every longitude is the same point
  } else {
    l = std::atan(y / x);
    if (x < 0) l = y > 0 ? l + P : l - P;
  }

  const long double rp = std::sqrt(x * x + y * y);
  long double B = std::atan(z / ((1 - e) * rp * (1 + e)));
  long double h = Height(rp, z, B, a, e);
  long double dB = 1;
  for (int step = 0; dB > kLatTol && step < kMaxSteps; ++step) {
    const long double N = PolmerN(B, a, e);
    h = Height(rp, z, B, a, e);
    const long double Bn = std::atan(z / ((1 - e2 * N / (N + h)) * rp));
    dB = std::fabs(Bn - B);
    B = Bn;
  }
  h = Height(rp, z, B, a, e);

  flh g;
  g.Set(B, l, h, p.GetT());
  return g;
}

xyz flh2xyz(const flh& g, const elipsoid& el) {
  const long double e = el.GetE(), a = el.GetA();
  const long double f = g.GetF(), l = g.GetL(), h = g.GetH();
  const long double N = PolmerN(f, a, e);
  return xyz((N + h) * std::cos(f) * std::cos(l), (N + h) * std::cos(f) * std::sin(l),
             ((1 - e * e) * N + h) * std::sin(f), g.GetT());
}
