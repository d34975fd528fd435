// elipsoid: a reference ellipsoid chosen by name (semi-major axis and
// flattening). The system uses GRS80; WGS84, PZ90, BESSEL and SPHERE are
// offered as well.
#pragma once

namespace elipsoidns {
enum { GRS80 = 0, WGS84 = 1, PZ90 = 2, BESSEL = 3, SPHERE = 4 };
}  // namespace elipsoidns

class elipsoid {
 public:
  // Until Set is called the axis and flattening are NaN, so that an ellipsoid
  // used unset yields NaN positions instead of plausible wrong ones.
  elipsoid();
  elipsoid(const elipsoid&) = default;
  elipsoid& operator=(const elipsoid&) = default;

  // Chooses the ellipsoid by its elipsoidns id; any other id ends the run.
  void Set(int id);

  long double GetA() const { return a; }  // semi-major axis, metres
  long double GetF() const { return f; }  // flattening
  // First eccentricity sqrt(2f - f^2).
  long double GetE() const;

 private:
  long double a;  // semi-major axis, metres
  long double f;  // flattening
};
