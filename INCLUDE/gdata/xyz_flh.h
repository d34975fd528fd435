// Conversions between Cartesian (xyz) and geodetic (flh) positions on an
// ellipsoid.
#pragma once

#include "gdata/elipsoid.h"
#include "gdata/flh.h"
#include "gdata/xyz.h"

// Geodetic position of p on el (not validated); its t is p's t. A point on
// the polar axis gets longitude 0 and the pole's latitude; the centre of the
// Earth has no latitude (NaN).
flh xyz2flh(const xyz& p, const elipsoid& el);
// Cartesian position of g on el; its t is g's t.
xyz flh2xyz(const flh& g, const elipsoid& el);
