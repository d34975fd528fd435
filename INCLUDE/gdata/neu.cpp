// neu: arithmetic and the stream printer and reader.
#include "gdata/neu.h"

#include <cmath>
#include <iomanip>
#include <iostream>

namespace neuns {
uint16_t NDecNE = 4;
uint16_t NDecU = 4;
uint16_t NDecT = 6;
uint16_t WidthNE = 14;
uint16_t WidthU = 14;
uint16_t WidthT = 10;
uint32_t Unit = 1;
uint32_t UnitT = 1;
uint16_t PrintType = NORINEX;
bool PrintTime = false;
bool ReadTime = false;
}  // namespace neuns

namespace {
const long double kEqualTol = static_cast<long double>(1e-14);

// Width and decimals of the RINEX layout (F14.4 per component).
const int kRinexWidth = 14;
const int kRinexDec = 4;

// Metres to the printed unit: 100 and 1000 multiply (cm, mm), others divide.
long double ToUnit(long double q, uint32_t unit) {
  return (unit == 100 || unit == 1000) ? q * unit : q / static_cast<long double>(unit);
}
long double FromUnit(long double q, uint32_t unit) {
  return (unit == 100 || unit == 1000) ? q / unit : q * static_cast<long double>(unit);
}
}  // namespace

long double neu::GetLength() const { return std::sqrt(n * n + e * e + u * u); }

neu& neu::operator+=(const neu& v) {
  n += v.n;
  e += v.e;
  u += v.u;
  t += v.t;
  return *this;
}

neu& neu::operator-=(const neu& v) {
  n -= v.n;
  e -= v.e;
  u -= v.u;
  t -= v.t;
  return *this;
}

neu& neu::operator/=(long double k) {
  n /= k;
  e /= k;
  u /= k;
  t /= k;
  return *this;
}

bool neu::operator==(const neu& v) const {
  if (this == &v) return true;
  return std::fabs(n - v.n) < kEqualTol && std::fabs(e - v.e) < kEqualTol &&
         std::fabs(u - v.u) < kEqualTol && std::fabs(t - v.t) < kEqualTol;
}

neu operator+(const neu& a, const neu& b) {
  neu r(a);
  r += b;
  return r;
}

neu operator-(const neu& a, const neu& b) {
  neu r(a);
  r -= b;
  return r;
}

neu operator*(const neu& v, long double k) {
  return neu(v.GetN() * k, v.GetE() * k, v.GetU() * k, v.GetT() * k);
}

neu operator*(long double k, const neu& v) { return v * k; }

neu ElementP(const neu& a, const neu& b) {
  return neu(a.GetN() * b.GetN(), a.GetE() * b.GetE(), a.GetU() * b.GetU(), a.GetT() * b.GetT());
}

neu sqrt(const neu& v) {
  return neu(std::sqrt(v.GetN()), std::sqrt(v.GetE()), std::sqrt(v.GetU()), std::sqrt(v.GetT()));
}

// RINEX layout: u, e, n in F14.4 each, unit not applied. Otherwise n and e in
// WidthNE/NDecNE and u in WidthU/NDecU, in neuns::Unit. Then t when
// neuns::PrintTime is set. No separator, no line end.
std::ostream& operator<<(std::ostream& os, const neu& v) {
  os << std::fixed;
  if (neuns::PrintType == neuns::RINEX) {
    os << std::setprecision(kRinexDec) << std::setw(kRinexWidth) << v.GetU() << std::setw(kRinexWidth)
       << v.GetE() << std::setw(kRinexWidth) << v.GetN();
  } else {
    os << std::setprecision(neuns::NDecNE) << std::setw(neuns::WidthNE) << ToUnit(v.GetN(), neuns::Unit)
       << std::setw(neuns::WidthNE) << ToUnit(v.GetE(), neuns::Unit) << std::setprecision(neuns::NDecU)
       << std::setw(neuns::WidthU) << ToUnit(v.GetU(), neuns::Unit);
  }
  if (neuns::PrintTime)
    os << std::setw(neuns::WidthT) << std::setprecision(neuns::NDecT)
       << v.GetT() * static_cast<long double>(neuns::UnitT);
  return os;
}

// Three numbers into n, e, u (undoing the unit), then t when neuns::ReadTime
// is set. A failed extraction leaves the stream failed.
std::istream& operator>>(std::istream& is, neu& v) {
  is >> v.n >> v.e >> v.u;
  v.n = FromUnit(v.n, neuns::Unit);
  v.e = FromUnit(v.e, neuns::Unit);
  v.u = FromUnit(v.u, neuns::Unit);
  v.t = 0;
  if (neuns::ReadTime) {
    is >> v.t;
    v.t /= static_cast<long double>(neuns::UnitT);
  }
  return is;
}
