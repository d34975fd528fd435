// neu: a local (topocentric) vector: north, east and up components in metres,
// with a fourth value t carried along. Used for vectors rotated into the
// local frame of a point and for the antenna eccentricity of a RINEX header.
// Stream output and input follow the process-wide settings of neuns.
#pragma once

#include <cstdint>
#include <iosfwd>

// Print and read settings of neu (process-wide).
namespace neuns {
enum : long {
  MM = 1000,
  CM = 100,
  M = 1,
  KM = 1000,
  S = 1,
  MS = 1000,
  NS = 1000000000,
  RINEX = 0,   // up, east, north as in "ANTENNA: DELTA H/E/N"
  NORINEX = 1  // north, east, up
};
extern uint16_t NDecNE;    // decimals of n and e
extern uint16_t NDecU;     // decimals of u
extern uint16_t NDecT;     // decimals of t
extern uint16_t WidthNE;   // field width of n and e
extern uint16_t WidthU;    // field width of u
extern uint16_t WidthT;    // field width of t
// The unit factors are 32-bit so that every named factor (NS included) fits.
extern uint32_t Unit;      // length unit factor (100 or 1000: cm or mm; else divides)
extern uint32_t UnitT;     // time unit factor
extern uint16_t PrintType; // RINEX or NORINEX
extern bool PrintTime;     // t is printed
extern bool ReadTime;      // t is read
}  // namespace neuns

class neu {
 public:
  neu() : n(0), e(0), u(0), t(0) {}
  neu(long double n_, long double e_, long double u_) : n(n_), e(e_), u(u_), t(0) {}
  neu(long double n_, long double e_, long double u_, long double t_) : n(n_), e(e_), u(u_), t(t_) {}
  neu(const neu&) = default;
  neu& operator=(const neu& v) {
    if (this != &v) {
      n = v.n;
      e = v.e;
      u = v.u;
      t = v.t;
    }
    return *this;
  }

  void SetN(long double v) { n = v; }
  void SetE(long double v) { e = v; }
  void SetU(long double v) { u = v; }
  void SetT(long double v) { t = v; }
  long double GetN() const { return n; }
  long double GetE() const { return e; }
  long double GetU() const { return u; }
  long double GetT() const { return t; }

  // sqrt(n^2 + e^2 + u^2), unscaled; t ignored.
  long double GetLength() const;

  neu& operator+=(const neu& v);
  neu& operator-=(const neu& v);
  neu& operator/=(long double k);
  // Equal when each of the four members differs by less than 1e-14.
  bool operator==(const neu& v) const;

  friend std::istream& operator>>(std::istream& is, neu& v);

 private:
  long double n;  // north, metres
  long double e;  // east, metres
  long double u;  // up, metres
  long double t;  // value carried along
};

neu operator+(const neu& a, const neu& b);
neu operator-(const neu& a, const neu& b);
neu operator*(const neu& v, long double k);
neu operator*(long double k, const neu& v);
// Element-wise product of all four members (t included).
neu ElementP(const neu& a, const neu& b);
// Element-wise square roots of all four members (t included).
neu sqrt(const neu& v);

std::ostream& operator<<(std::ostream& os, const neu& v);
