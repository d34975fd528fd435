// GPSws: GPS time as week number since 1980-01-06 and seconds of that week.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/TimeConverse.h"

// Print settings of the GPSws stream output (process-wide).
namespace gpswsns {
enum { GPSWS = 0, GPSWDS = 1, GPSWDHMS = 2, GPSWD = 3, SP3 = 4 };
extern uint16_t NDecSecond;   // decimals of the second; 1
extern uint16_t PrintFormat;  // layout; GPSWS at start
}  // namespace gpswsns

class GPSws {
 public:
  // Week 0, second 0; not tested.
  GPSws() : week(0), second(0.0L) {}
  GPSws(uint16_t w, long double s);
  GPSws(const GPSws& src);
  GPSws& operator=(const GPSws& src);
  void Set(uint16_t w, long double s);

  // Advance by signed seconds; not tested.
  GPSws& operator+=(long double s);
  GPSws& operator+=(double s) { return *this += static_cast<long double>(s); }
  // Advance by whole weeks; not tested.
  GPSws& operator+=(uint16_t weeks);

  uint16_t GetWeek() const { return week; }
  long double GetSecond() const { return second; }
  // 0 for Sunday
  uint16_t GetWeekDay() const;
  long double GetDaySecond() const;

  bool TestWeek() const;    // week < 12000
  bool TestSecond() const;  // 0 <= second < 604800
  void TestDatum() const;   // ends the run on the first failing field

 private:
  uint16_t week;       // GPS week
  long double second;  // seconds since Sunday 00:00
};

bool TestGPSWeek(uint16_t week);         // week < 12000
bool TestGPSDayOfWeek(uint16_t dow);     // dow < 7

std::istream& operator>>(std::istream& is, GPSws& e);
std::ostream& operator<<(std::ostream& os, const GPSws& e);
