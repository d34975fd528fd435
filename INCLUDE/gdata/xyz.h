// xyz: a Cartesian vector in metres (an Earth-centred, Earth-fixed position
// or a difference of positions) with a fourth value t carried along (a time
// or clock value in seconds, such as the satellite clock of an orbit epoch).
// Stream output and input follow the process-wide settings of xyzns.
#pragma once

#include <cstdint>
#include <iosfwd>

// Print and read settings of xyz (process-wide).
namespace xyzns {
// Unit factors by name. A factor of 1000 always acts as millimetres.
enum : long {
  MM = 1000,
  CM = 100,
  M = 1,
  KM = 1000,
  S = 1,
  MS = 1000,
  MCS = 1000000,
  NS = 1000000000
};
extern uint16_t NDec;     // decimals of x, y, z
extern uint16_t NDecT;    // decimals of t
extern uint16_t Width;    // field width of x, y, z
extern uint16_t WidthT;   // field width of t
extern bool PrintTime;    // t is printed after x, y, z
extern bool ReadTime;     // t is read after x, y, z
extern long double Unit;  // length unit factor (100 or 1000: cm or mm; else metres divided by it)
extern long double UnitT; // time unit factor (t is printed multiplied by it)
}  // namespace xyzns

class xyz {
 public:
  xyz() : x(0), y(0), z(0), t(0) {}
  xyz(long double x_, long double y_, long double z_) : x(x_), y(y_), z(z_), t(0) {}
  xyz(long double x_, long double y_, long double z_, long double t_) : x(x_), y(y_), z(z_), t(t_) {}
  xyz(const xyz&) = default;
  xyz& operator=(const xyz& v) {
    if (this != &v) {
      x = v.x;
      y = v.y;
      z = v.z;
      t = v.t;
    }
    return *this;
  }

  // Sets the three components; t goes back to 0.
  void Set(long double x_, long double y_, long double z_) {
    x = x_;
    y = y_;
    z = z_;
    t = 0;
  }
  void SetX(long double v) { x = v; }
  void SetY(long double v) { y = v; }
  void SetZ(long double v) { z = v; }
  void SetT(long double v) { t = v; }
  long double GetX() const { return x; }
  long double GetY() const { return y; }
  long double GetZ() const { return z; }
  long double GetT() const { return t; }

  // Euclidean length of (x, y, z), scaled by the largest magnitude so that
  // the squares neither overflow nor underflow; t is ignored. The zero
  // vector has no direction and gives NaN.
  long double GetLength() const;
  // Vector of length k in the direction of (x, y, z); t = 0.
  xyz GetUnitVector(long double k) const;
  // Rotations by angle a [rad] about one axis, counter-clockwise seen from
  // the axis' positive end; t is copied.
  xyz RotateX(long double a) const;
  xyz RotateY(long double a) const;
  xyz RotateZ(long double a) const;

  xyz& operator+=(const xyz& v);
  xyz& operator-=(const xyz& v);
  xyz& operator*=(long double k);
  xyz& operator/=(long double k);
  // Equal when each of the four members differs by less than 1e-14.
  bool operator==(const xyz& v) const;

  friend std::istream& operator>>(std::istream& is, xyz& v);

 private:
  long double x;  // metres
  long double y;  // metres
  long double z;  // metres, towards the north pole
  long double t;  // seconds (or another value carried along)
};

xyz operator+(const xyz& a, const xyz& b);
xyz operator-(const xyz& a, const xyz& b);
xyz operator*(const xyz& v, long double k);
xyz operator*(long double k, const xyz& v);
// Scalar product of (x, y, z); t ignored.
long double operator*(const xyz& a, const xyz& b);
// Vector product; t = 0.
xyz CrossP(const xyz& a, const xyz& b);
// Element-wise product of x, y, z; t = 0.
xyz ElementP(const xyz& a, const xyz& b);
// Element-wise square roots of x, y, z; t = 0.
xyz sqrt(const xyz& v);

std::ostream& operator<<(std::ostream& os, const xyz& v);
