// eaPos: the direction of a satellite: elevation e above the horizon and
// azimuth a from north towards east, both in radians. Every way of giving it
// values except the default constructor validates both angles; a failed
// validation ends the run. Printed in the unit of eaPosns.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/elipsoid.h"
#include "gdata/xyz.h"

// Print settings of eaPos (process-wide).
namespace eaPosns {
enum : long { RAD = 0, DEG = 1, DMS = 2, DMSV = 3 };
extern uint16_t NDec;   // decimals of each angle (of the seconds for DMSV)
extern uint16_t Width;  // field width of each angle
extern uint16_t Unit;   // RAD, DEG, DMS or DMSV
}  // namespace eaPosns

class eaPos {
 public:
  eaPos() : e(0), a(0) {}
  eaPos(long double e_, long double a_);
  // Direction of the satellite at sat seen from rec on el.
  eaPos(const xyz& rec, const xyz& sat, const elipsoid& el);
  eaPos(const eaPos& p);
  eaPos& operator=(const eaPos& p);

  void Set(long double e_, long double a_);
  void Set(const xyz& rec, const xyz& sat, const elipsoid& el);
  void SetE(long double e_);  // then the elevation test alone
  void SetA(long double a_);  // then the azimuth test alone
  long double GetE() const { return e; }
  long double GetA() const { return a; }

  // -pi/2 <= e <= pi/2. The zenith and nadir as the extended arc sine gives
  // them (asin(+-1), about 6e-17 beyond pi/2 of the double pi) are accepted.
  // NaN fails.
  bool TestE() const;
  // 0 <= a <= 2 pi; NaN fails.
  bool TestA() const;
  // Elevation test, then azimuth test; the first failure ends the run.
  void TestPos() const;

 private:
  long double e;  // elevation, radians
  long double a;  // azimuth, radians

  void FailE() const;
  void FailA() const;
};

// e, then a, each in eaPosns::Width characters; no separator, no line end.
std::ostream& operator<<(std::ostream& os, const eaPos& p);
