// Plane azimuth of a coordinate difference, counted from the second axis
// (north) towards the first (east), in radians within [0, 2 pi).
#pragma once

// Azimuth of point 2 seen from point 1.
long double Azimuth(long double x1, long double y1, long double x2, long double y2);
// Azimuth of the difference (dx, dy). Components below 1e-14 in magnitude
// count as 0; two coincident points give 0. A NaN component has no azimuth
// and ends the run.
long double Azimuth(long double dx, long double dy);
