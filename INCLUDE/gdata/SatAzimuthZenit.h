// Direction of a satellite seen from a receiver on an ellipsoid: elevation
// (or zenith distance) and azimuth, in radians.
#pragma once

#include "gdata/elipsoid.h"
#include "gdata/xyz.h"

// Elevation E above the receiver's horizon and azimuth A from north towards
// east of the satellite at sat seen from rec (Earth-centred positions, m).
// When the direction is undefined (receiver at the Earth's centre, or both
// positions equal) E and A are NaN; the caller's validation refuses them.
void SatelliteAzimuthElevation(const xyz& rec, const xyz& sat, const elipsoid& el, long double& E,
                               long double& A);
// The receiver's side of the computation, prepared once for many satellites:
// its position and the rotation into its local frame on el.
struct ReceiverFrame {
  xyz rec;
  long double Q[3][3];
};
void SetReceiverFrame(const xyz& rec, const elipsoid& el, ReceiverFrame& f);
// Elevation and azimuth of the satellite at sat seen from the prepared
// receiver; the same values as the call with the receiver's position.
void SatelliteAzimuthElevation(const ReceiverFrame& f, const xyz& sat, long double& E,
                               long double& A);
// The same with the zenith distance pi/2 - elevation in Z.
void SatelliteAzimuthZenith(const xyz& rec, const xyz& sat, const elipsoid& el, long double& Z,
                            long double& A);
