// flh: validation, arithmetic, and the printer and reader in the angle units
// of flhns.
#include "gdata/flh.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"
#include "pgminc/ProgramError.h"

namespace flhns {
uint16_t NDecFL = 8;
uint16_t NDecH = 4;
uint16_t NDecT = 6;
uint16_t WidthFL = 14;
uint16_t WidthH = 14;
uint16_t WidthT = 12;
bool PrintTime = false;
bool ReadTime = false;
uint16_t Unit = RAD;
uint32_t UnitT = 1;
}  // namespace flhns

namespace {
const long double kEqualTol = static_cast<long double>(1e-14);

// SINEX site layout: packed text with one decimal of seconds (11 characters),
// height in 7 characters with 1 decimal.
const int kSinexDec = 1;
const int kSinexWidthFL = 11;
const int kSinexWidthH = 7;
const int kSinexDecH = 1;

// Reads one DMSV angle: integer degrees, integer minutes, seconds. The sign
// is taken from the degree field's text, so that "-0 30 0" stays negative.
// Returns radians; a failed extraction leaves the stream failed.
long double ReadDmsvAngle(std::istream& is) {
  long d = 0, m = 0;
  double s = 0;
  is >> std::ws;
  const bool negative = is.peek() == '-';
  is >> d >> m >> s;
  return deg2rad(static_cast<long double>(DmsDegrees(negative, d, m, s)));
}
}  // namespace

flh::flh(long double f_, long double l_, long double h_) : f(f_), l(l_), h(h_), t(0) { TestPos(); }

flh::flh(const flh& g) : f(g.f), l(g.l), h(g.h), t(g.t) { TestPos(); }

flh& flh::operator=(const flh& g) {
  if (this == &g) return *this;
  f = g.f;
  l = g.l;
  h = g.h;
  t = g.t;
  TestPos();
  return *this;
}

flh& flh::operator+=(const flh& g) {
  f += g.f;
  l += g.l;
  h += g.h;
  t += g.t;
  TestPos();
  return *this;
}

flh& flh::operator-=(const flh& g) {
  f -= g.f;
  l -= g.l;
  h -= g.h;
  t -= g.t;
  TestPos();
  return *this;
}

bool flh::operator==(const flh& g) const {
  if (this == &g) return true;
  return std::fabs(f - g.f) < kEqualTol && std::fabs(l - g.l) < kEqualTol &&
         std::fabs(h - g.h) < kEqualTol && std::fabs(t - g.t) < kEqualTol;
}

bool flh::TestFi() const {
  const long double bound = HalfPiBound();
  return f >= -bound && f <= bound;
}

bool flh::TestLa() const {
  const long double p = pi;
  return l >= -p && l <= p;
}

void flh::TestPos() const {
  if (!TestFi()) ProgramError("Function:   flh::TestPos()", "Input LATITUDE not valid", false);
  if (!TestLa()) ProgramError("Function:   flh::TestPos()", "Input LONGITUDE not valid", false);
}

flh operator+(const flh& a, const flh& b) {
  flh r;
  r = a;
  r += b;
  return r;
}

flh operator-(const flh& a, const flh& b) {
  flh r;
  r = a;
  r -= b;
  return r;
}

std::ostream& operator<<(std::ostream& os, const flh& g) {
  os << std::fixed;
  const long double f = g.GetF(), l = g.GetL();
  switch (flhns::Unit) {
    case flhns::RAD:
    case flhns::DEG:
    case flhns::GON:
    case flhns::DMS: {
      long double pf = f, pl = l;
      if (flhns::Unit == flhns::DEG) {
        pf = rad2deg(f);
        pl = rad2deg(l);
      } else if (flhns::Unit == flhns::GON) {
        pf = rad2gon(f);
        pl = rad2gon(l);
      } else if (flhns::Unit == flhns::DMS) {
        pf = rad2dms(f);
        pl = rad2dms(l);
      }
      os << std::setprecision(flhns::NDecFL) << std::setw(flhns::WidthFL) << pf << std::setw(flhns::WidthFL) << pl
         << std::setprecision(flhns::NDecH) << std::setw(flhns::WidthH) << g.GetH();
      break;
    }
    case flhns::DMSV:
      os << std::setw(flhns::WidthFL) << dms2dms(rad2dms(f), flhns::NDecFL) << std::setw(flhns::WidthFL)
         << dms2dms(rad2dms(l), flhns::NDecFL) << std::setprecision(flhns::NDecH) << std::setw(flhns::WidthH)
         << g.GetH();
      break;
    case flhns::SINEX:
      os << std::setw(kSinexWidthFL) << dms2dms(rad2dms(l), kSinexDec) << " " << std::setw(kSinexWidthFL)
         << dms2dms(rad2dms(f), kSinexDec) << " " << std::setprecision(kSinexDecH) << std::setw(kSinexWidthH)
         << g.GetH();
      break;
    default:
      break;
  }
  if (flhns::PrintTime)
    os << std::setw(flhns::WidthT) << std::setprecision(flhns::NDecT)
       << g.GetT() * static_cast<long double>(flhns::UnitT);
  return os;
}

// Latitude, longitude and height in the unit of flhns::Unit, then t when
// flhns::ReadTime is set; the result is validated. GON and SINEX are print
// units only: reading in them changes nothing and fails the stream.
std::istream& operator>>(std::istream& is, flh& g) {
  switch (flhns::Unit) {
    case flhns::RAD:
      is >> g.f >> g.l >> g.h;
      break;
    case flhns::DEG:
      is >> g.f >> g.l >> g.h;
      g.f = deg2rad(g.f);
      g.l = deg2rad(g.l);
      break;
    case flhns::DMS:
      is >> g.f >> g.l >> g.h;
      g.f = dms2rad(g.f);
      g.l = dms2rad(g.l);
      break;
    case flhns::DMSV:
      g.f = ReadDmsvAngle(is);
      g.l = ReadDmsvAngle(is);
      is >> g.h;
      break;
    default:
      is.setstate(std::ios::failbit);
      return is;
  }
  g.t = 0;
  if (flhns::ReadTime) {
    is >> g.t;
    g.t /= static_cast<long double>(flhns::UnitT);
  }
  g.TestPos();
  return is;
}
