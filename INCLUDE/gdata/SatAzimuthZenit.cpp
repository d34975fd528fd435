// Elevation and azimuth from the unit vector receiver -> satellite rotated
// into the receiver's north, east, up frame.
#include "gdata/SatAzimuthZenit.h"

#include <cmath>
#include <limits>

#include "functions/Azimut.h"
#include "functions/FunConst.h"
#include "gdata/g_lg.h"
#include "gdata/xyz_flh.h"

namespace {
// Elevation and azimuth; the sine of the elevation is held within [-1, 1] so
// that rounding never takes asin out of its domain.
void Direction(const ReceiverFrame& f, const xyz& sat, long double& E, long double& A) {
  xyz v = sat - f.rec;
  v /= v.GetLength();
  const neu n = g2lg(v, f.Q, 0);
  long double s = n.GetU() / n.GetLength();
  if (s > 1) s = 1;
  if (s < -1) s = -1;
  E = std::asin(s);
  if (std::isnan(E)) {
    A = std::numeric_limits<long double>::quiet_NaN();  // no direction, no azimuth
    return;
  }
  A = Azimuth(0, 0, n.GetE(), n.GetN());
}

void Direction(const xyz& rec, const xyz& sat, const elipsoid& el, long double& E, long double& A) {
  ReceiverFrame f;
  SetReceiverFrame(rec, el, f);
  Direction(f, sat, E, A);
}
}  // namespace

void SetReceiverFrame(const xyz& rec, const elipsoid& el, ReceiverFrame& f) {
  f.rec = rec;
  LocalFrame(xyz2flh(rec, el), f.Q);
}

void SatelliteAzimuthElevation(const ReceiverFrame& f, const xyz& sat, long double& E,
                               long double& A) {
  Direction(f, sat, E, A);
}

void SatelliteAzimuthElevation(const xyz& rec, const xyz& sat, const elipsoid& el, long double& E,
                               long double& A) {
  Direction(rec, sat, el, E, A);
}

void SatelliteAzimuthZenith(const xyz& rec, const xyz& sat, const elipsoid& el, long double& Z,
                            long double& A) {
  long double E;
  Direction(rec, sat, el, E, A);
  Z = static_cast<long double>(pi) / 2 - E;
}
