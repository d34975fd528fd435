// Radii of curvature of an ellipsoid.
#pragma once

#include <cmath>

// Prime-vertical radius of curvature a / sqrt((1 + e sin B)(1 - e sin B)) at
// latitude B [rad] for semi-major axis a [m] and first eccentricity e.
template <class T>
T PolmerN(T B, T a, T e) {
  const T es = e * std::sin(B);
  return a / std::sqrt((1 + es) * (1 - es));
}
