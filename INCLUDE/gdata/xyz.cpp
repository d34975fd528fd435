// xyz: arithmetic, lengths, rotations and the stream printer and reader.
#include "gdata/xyz.h"

#include <cmath>
#include <iomanip>
#include <iostream>

namespace xyzns {
uint16_t NDec = 4;
uint16_t NDecT = 6;
uint16_t Width = 14;
uint16_t WidthT = 12;
bool PrintTime = false;
bool ReadTime = false;
long double Unit = 1;
long double UnitT = 1;
}  // namespace xyzns

namespace {
// Tolerance of the equality test: the double value of 1e-14.
const long double kEqualTol = static_cast<long double>(1e-14);

// A factor of 100 or 1000 turns metres into cm or mm (multiply when printing);
// any other factor divides metres when printing.
bool MultipliesOnPrint(long double unit) { return unit == 100 || unit == 1000; }
}  // namespace

long double xyz::GetLength() const {
  long double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  long double m = ax > ay ? ax : ay;
  if (az > m) m = az;
  long double qx = x / m, qy = y / m, qz = z / m;
  return m * std::sqrt(qx * qx + qy * qy + qz * qz);
}

xyz xyz::GetUnitVector(long double k) const {
  long double len = GetLength();
  return xyz(x * k / len, y * k / len, z * k / len);
}

xyz xyz::RotateX(long double a) const {
  long double c = std::cos(a), s = std::sin(a);
  return xyz(x, c * y - s * z, s * y + c * z, t);
}

xyz xyz::RotateY(long double a) const {
  long double c = std::cos(a), s = std::sin(a);
  return xyz(c * x + s * z, y, -s * x + c * z, t);
}

xyz xyz::RotateZ(long double a) const {
  long double c = std::cos(a), s = std::sin(a);
  return xyz(c * x - s * y, s * x + c * y, z, t);
}

xyz& xyz::operator+=(const xyz& v) {
  x += v.x;
  y += v.y;
  z += v.z;
  t += v.t;
  return *this;
}

xyz& xyz::operator-=(const xyz& v) {
  x -= v.x;
  y -= v.y;
  z -= v.z;
  t -= v.t;
  return *this;
}

xyz& xyz::operator*=(long double k) {
  x *= k;
  y *= k;
  z *= k;
  t *= k;
  return *this;
}

xyz& xyz::operator/=(long double k) {
  x /= k;
  y /= k;
  z /= k;
  t /= k;
  return *this;
}

bool xyz::operator==(const xyz& v) const {
  if (this == &v) return true;
  return std::fabs(x - v.x) < kEqualTol && std::fabs(y - v.y) < kEqualTol &&
         std::fabs(z - v.z) < kEqualTol && std::fabs(t - v.t) < kEqualTol;
}

xyz operator+(const xyz& a, const xyz& b) {
  xyz r(a);
  r += b;
  return r;
}

xyz operator-(const xyz& a, const xyz& b) {
  xyz r(a);
  r -= b;
  return r;
}

xyz operator*(const xyz& v, long double k) {
  xyz r(v);
  r *= k;
  return r;
}

xyz operator*(long double k, const xyz& v) { return v * k; }

long double operator*(const xyz& a, const xyz& b) {
  return a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
}

xyz CrossP(const xyz& a, const xyz& b) {
  return xyz(a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
             a.GetX() * b.GetY() - a.GetY() * b.GetX());
}

xyz ElementP(const xyz& a, const xyz& b) {
  return xyz(a.GetX() * b.GetX(), a.GetY() * b.GetY(), a.GetZ() * b.GetZ());
}

xyz sqrt(const xyz& v) { return xyz(std::sqrt(v.GetX()), std::sqrt(v.GetY()), std::sqrt(v.GetZ())); }

// x, y, z in fields of xyzns::Width with xyzns::NDec decimals, then t when
// xyzns::PrintTime is set; no separator, no line end.
std::ostream& operator<<(std::ostream& os, const xyz& v) {
  os << std::fixed;
  const long double u = xyzns::Unit;
  const bool mul = MultipliesOnPrint(u);
  const long double c[3] = {v.GetX(), v.GetY(), v.GetZ()};
  os << std::setprecision(xyzns::NDec);
  for (long double q : c) os << std::setw(xyzns::Width) << (mul ? q * u : q / u);
  if (xyzns::PrintTime)
    os << std::setw(xyzns::WidthT) << std::setprecision(xyzns::NDecT) << v.GetT() * xyzns::UnitT;
  return os;
}

// Three numbers into x, y, z (undoing the printer's unit), then t when
// xyzns::ReadTime is set. A failed extraction leaves the stream failed.
std::istream& operator>>(std::istream& is, xyz& v) {
  is >> v.x >> v.y >> v.z;
  const long double u = xyzns::Unit;
  if (MultipliesOnPrint(u)) {
    v.x /= u;
    v.y /= u;
    v.z /= u;
  } else {
    v.x *= u;
    v.y *= u;
    v.z *= u;
  }
  v.t = 0;
  if (xyzns::ReadTime) {
    is >> v.t;
    v.t /= xyzns::UnitT;
  }
  return is;
}
