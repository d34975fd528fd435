// mjd: an epoch as Modified Julian Day number and seconds of that day, the
// internal time scale in which epochs are stored, compared, subtracted and
// advanced. Day 0 is 1858-11-17.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/TimeConverse.h"

// Print settings of the mjd stream output (process-wide).
namespace mjdns {
enum { MJDSEC = 0, MJDDEC = 1, MJDHMS = 2, MJD = 3, SP3 = 4 };
extern uint16_t NDecSecond;   // decimals of the second; 1
extern uint16_t PrintFormat;  // layout; MJDSEC at start
}  // namespace mjdns

class mjd {
 public:
  // Day 0, second 0; not tested.
  mjd() : mjday(0), second(0.0L) {}
  // Sets both fields and tests them.
  mjd(uint32_t day, long double sec);
  mjd(const mjd& src);
  mjd& operator=(const mjd& src);
  // Decimal day number: whole part the day, fraction times 86400 the second.
  mjd& operator=(long double decday);

  void Set(uint32_t day, long double sec);

  // Advance by signed seconds (whole days go to the day number, the second
  // stays within the day); not tested.
  mjd& operator+=(long double s);
  mjd& operator-=(long double s);
  mjd& operator+=(double s) { return *this += static_cast<long double>(s); }
  mjd& operator-=(double s) { return *this -= static_cast<long double>(s); }
  // Advance by whole days (day number only); not tested.
  mjd& operator+=(int32_t days);
  mjd& operator-=(int32_t days);

  // Equal within 1e-13 s; >= and <= within 1e-14 s; > and < exact.
  bool operator==(const mjd& o) const;
  bool operator>(const mjd& o) const;
  bool operator<(const mjd& o) const;
  bool operator>=(const mjd& o) const;
  bool operator<=(const mjd& o) const;

  uint32_t GetMJDay() const { return mjday; }
  long double GetSecond() const { return second; }
  // Day number plus fraction of the day.
  long double GetMJDDec() const { return static_cast<long double>(mjday) + second / tcns::SECDAY; }

  bool TestMJDay() const;   // day < 200000
  bool TestSecond() const;  // 0 <= second < 86400
  // Ends the run with the frame of the first failing field.
  void TestDatum() const;

 private:
  uint32_t mjday;      // Modified Julian Day number
  long double second;  // seconds since 00:00 of that day
};

// a - b in seconds (negative when a is earlier).
long double operator-(const mjd& a, const mjd& b);

// Reads the day number and the second (white-space separated), then tests.
std::istream& operator>>(std::istream& is, mjd& e);
// Writes the epoch in the layout of mjdns::PrintFormat; nothing else.
std::ostream& operator<<(std::ostream& os, const mjd& e);
