// Independent geodetic formulas for the tests: the closed-form Cartesian to
// geodetic conversion of Heikkinen, the parametric-latitude form of the
// geodetic to Cartesian conversion, and the local frame built from cross
// products of the ellipsoid normal. None of them shares code or method with
// the library.
#pragma once

#include <cmath>

namespace ref {

struct Geo {
  long double lat, lon, h;  // radians, radians, metres
};
struct Vec {
  long double x, y, z;
};

inline Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline long double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec Unit(const Vec& a) {
  long double n = std::sqrt(Dot(a, a));
  return {a.x / n, a.y / n, a.z / n};
}

// Geodetic to Cartesian through the parametric latitude beta,
// tan beta = (1 - f) tan lat: x = (a cos beta + h cos lat) cos lon,
// z = b sin beta + h sin lat.
inline Vec ToCartesian(const Geo& g, long double a, long double f) {
  const long double b = a * (1 - f);
  const long double beta = std::atan2((1 - f) * std::sin(g.lat), std::cos(g.lat));
  const long double rho = a * std::cos(beta) + g.h * std::cos(g.lat);
  return {rho * std::cos(g.lon), rho * std::sin(g.lon), b * std::sin(beta) + g.h * std::sin(g.lat)};
}

// Cartesian to geodetic, closed form (Heikkinen 1982); the sphere directly.
inline Geo ToGeodetic(const Vec& v, long double a, long double f) {
  const long double p = std::sqrt(v.x * v.x + v.y * v.y);
  const long double lon = std::atan2(v.y, v.x);
  if (f == 0) {
    return {std::atan2(v.z, p), lon, std::sqrt(p * p + v.z * v.z) - a};
  }
  const long double b = a * (1 - f);
  const long double e2 = f * (2 - f);
  const long double ep2 = (a * a - b * b) / (b * b);
  const long double z = v.z;
  const long double F = 54 * b * b * z * z;
  const long double G = p * p + (1 - e2) * z * z - e2 * (a * a - b * b);
  const long double c = e2 * e2 * F * p * p / (G * G * G);
  const long double s = std::cbrt(1 + c + std::sqrt(c * c + 2 * c));
  const long double k = s + 1 + 1 / s;
  const long double P = F / (3 * k * k * G * G);
  const long double Q = std::sqrt(1 + 2 * e2 * e2 * P);
  const long double r0 = -P * e2 * p / (1 + Q) +
                         std::sqrt(a * a / 2 * (1 + 1 / Q) - P * (1 - e2) * z * z / (Q * (1 + Q)) - P * p * p / 2);
  const long double t = p - e2 * r0;
  const long double U = std::sqrt(t * t + z * z);
  const long double V = std::sqrt(t * t + (1 - e2) * z * z);
  const long double z0 = b * b * z / (a * V);
  return {std::atan2(z + ep2 * z0, p), lon, U * (1 - b * b / (a * V))};
}

// Local frame at geodetic latitude/longitude: up is the ellipsoid normal,
// east is the polar axis crossed with up, north is up crossed with east.
struct Frame {
  Vec n, e, u;
};
inline Frame LocalFrame(long double lat, long double lon) {
  const Vec up = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  Vec east = Cross({0, 0, 1}, up);
  if (Dot(east, east) < 1e-30L) east = {-std::sin(lon), std::cos(lon), 0};  // at a pole
  east = Unit(east);
  return {Cross(up, east), east, up};
}

}  // namespace ref
