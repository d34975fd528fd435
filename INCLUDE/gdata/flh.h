// flh: a geodetic position: latitude f and longitude l in radians (east
// positive) and ellipsoidal height h in metres, with a fourth value t carried
// along. Every way of giving it values except the default constructor and
// Set validates the angles; stream output and input follow flhns.
#pragma once

#include <cstdint>
#include <iosfwd>

// Print and read settings of flh (process-wide).
namespace flhns {
enum : long {
  RAD = 0,   // radians
  DEG = 1,   // degrees
  GON = 2,   // gon (printing only)
  DMS = 3,   // packed degrees.minutes seconds number
  DMSV = 4,  // degrees, minutes, seconds as separate fields
  SINEX = 5, // longitude and latitude as in a SINEX site block (printing only)
  S = 1,
  MS = 1000,
  NS = 1000000000
};
extern uint16_t NDecFL;   // decimals of latitude and longitude
extern uint16_t NDecH;    // decimals of height
extern uint16_t NDecT;    // decimals of t
extern uint16_t WidthFL;  // field width of latitude and longitude
extern uint16_t WidthH;   // field width of height
extern uint16_t WidthT;   // field width of t
extern bool PrintTime;    // t is printed
extern bool ReadTime;     // t is read
extern uint16_t Unit;     // angle unit: RAD, DEG, GON, DMS, DMSV or SINEX
// 32-bit so that every named time factor (NS included) fits.
extern uint32_t UnitT;    // time unit factor
}  // namespace flhns

class flh {
 public:
  flh() : f(0), l(0), h(0), t(0) {}
  // Latitude [rad], longitude [rad], height [m]; t = 0; validated.
  flh(long double f_, long double l_, long double h_);
  flh(const flh& g);  // copies, then validates
  flh& operator=(const flh& g);  // copies, then validates

  // Sets all four members without validation.
  void Set(long double f_, long double l_, long double h_, long double t_) {
    f = f_;
    l = l_;
    h = h_;
    t = t_;
  }
  long double GetF() const { return f; }  // latitude, radians
  long double GetL() const { return l; }  // longitude, radians
  long double GetH() const { return h; }  // height, metres
  long double GetT() const { return t; }

  flh& operator+=(const flh& g);  // all four members, then validates
  flh& operator-=(const flh& g);  // all four members, then validates
  // Equal when each of the four members differs by less than 1e-14.
  bool operator==(const flh& g) const;

  // Latitude within [-pi/2, pi/2]; a pole latitude computed in extended
  // precision (asin(1), a little beyond pi/2 of the double pi) counts as
  // within. NaN fails.
  bool TestFi() const;
  // Longitude within [-pi, pi]; NaN fails.
  bool TestLa() const;
  // Latitude test, then longitude test; a failure ends the run.
  void TestPos() const;

  friend std::istream& operator>>(std::istream& is, flh& g);

 private:
  long double f;  // latitude, radians
  long double l;  // longitude, radians
  long double h;  // ellipsoidal height, metres
  long double t;  // value carried along
};

flh operator+(const flh& a, const flh& b);
flh operator-(const flh& a, const flh& b);

std::ostream& operator<<(std::ostream& os, const flh& g);
