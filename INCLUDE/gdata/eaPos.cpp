// eaPos: validation and the printer.
#include "gdata/eaPos.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/SatAzimuthZenit.h"
#include "pgminc/ProgramError.h"

namespace eaPosns {
uint16_t NDec = 6;
uint16_t Width = 14;
uint16_t Unit = DEG;
}  // namespace eaPosns

namespace {
// Shared by both failure reports, so a value refused in SetE or SetA is also reported under
// TestPos.
const char kPlace[] = "Function:   eaPos::TestPos()";
}  // namespace

eaPos::eaPos(long double e_, long double a_) : e(e_), a(a_) { TestPos(); }

eaPos::eaPos(const xyz& rec, const xyz& sat, const elipsoid& el) : e(0), a(0) { Set(rec, sat, el); }

eaPos::eaPos(const eaPos& p) : e(p.e), a(p.a) { TestPos(); }

eaPos& eaPos::operator=(const eaPos& p) {
  if (this == &p) return *this;
  e = p.e;
  a = p.a;
  TestPos();
  return *this;
}

void eaPos::Set(long double e_, long double a_) {
  e = e_;
  a = a_;
  TestPos();
}

void eaPos::Set(const xyz& rec, const xyz& sat, const elipsoid& el) {
  // Writes straight into the members. An undefined direction arrives as NaN in both, and TestPos
  // then reports the elevation, which it tests first.
  SatelliteAzimuthElevation(rec, sat, el, e, a);
  TestPos();
}

// The azimuth is neither changed nor tested here.
void eaPos::SetE(long double e_) {
  e = e_;
  if (!TestE()) FailE();
}

void eaPos::SetA(long double a_) {
  a = a_;
  if (!TestA()) FailA();
}

bool eaPos::TestE() const {
  const long double bound = HalfPiBound();
  // Written as two accepting comparisons so that NaN, for which both are false, fails.
  return e >= -bound && e <= bound;
}

// Both ends are accepted, so north may be held as 0 or as 2 pi.
bool eaPos::TestA() const { return a >= 0 && a <= 2 * static_cast<long double>(pi); }

void eaPos::TestPos() const {
  if (!TestE()) FailE();
  if (!TestA()) FailA();
}

void eaPos::FailE() const { ProgramError(kPlace, "Input ELEVATION ANGLE not valid", false); }

void eaPos::FailA() const { ProgramError(kPlace, "Input AZIMUTH not valid", false); }

std::ostream& operator<<(std::ostream& os, const eaPos& p) {
  // The fixed notation, and any precision set below, stay on the stream after the call.
  os << std::fixed;
  const long double v[2] = {p.GetE(), p.GetA()};
  // The width lasts for one output only, so each pass sets it again. With the starting settings an
  // elevation of pi/2 prints as 90.000000 behind five blanks.
  for (long double q : v) {
    switch (eaPosns::Unit) {
      case eaPosns::RAD:
        os << std::setprecision(eaPosns::NDec) << std::setw(eaPosns::Width) << q;
        break;
      case eaPosns::DEG:
        os << std::setprecision(eaPosns::NDec) << std::setw(eaPosns::Width) << rad2deg(q);
        break;
      case eaPosns::DMS:
        os << std::setprecision(eaPosns::NDec) << std::setw(eaPosns::Width) << rad2dms(q);
        break;
      case eaPosns::DMSV:
        // The number of decimals goes to dms2dms as an argument, so the stream precision is not
        // set in this case.
        os << std::setw(eaPosns::Width) << dms2dms(rad2dms(q), eaPosns::NDec);
        break;
      // An unknown unit prints nothing for either angle and leaves the stream state good.
      default:
        break;
    }
  }
  return os;
}
