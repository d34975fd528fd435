// ymdhms: a calendar epoch (year, month, day, hour, minute, second), the form
// in which epochs are read from text and printed. Valid from 1901-01-01 to
// 2199-12-31; every setter tests what it sets.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/TimeConverse.h"

// Print settings of the ymdhms stream output (process-wide).
namespace ymdhmsns {
enum {
  RINEXHEADER = 0,
  RINEXDATA = 1,
  RINEXDATA3 = 2,
  RINEXNAV3 = 3,
  RINEXCLK3 = 4,
  SP3 = 5,
  SINEX = 6,
  GNSSLOG = 7,
  BERNSTA = 8,
  NORINEX = 9,
  RENSTA = 10
};
enum { YMDHMS = 0, YDHMS = 1, YDSEC = 2, YMD = 3, YDEC = 4, YD = 5, HMS = 6, APRCRD = 7 };
extern uint16_t NDecSecond;   // decimals of the second in the PrintFormat layouts; 1
extern uint16_t PrintType;    // layout family; NORINEX at start
extern uint16_t PrintFormat;  // layout of NORINEX; YMDHMS at start
}  // namespace ymdhmsns

class ymdhms {
 public:
  // 1980-01-01 00:00:00; not tested.
  ymdhms() : year(1980), month(1), day(1), hour(0), minute(0), second(0.0L) {}
  // Sets all six fields and tests them all.
  ymdhms(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s);
  ymdhms(const ymdhms& src);
  ymdhms& operator=(const ymdhms& src);

  void Set(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s);
  // One field each, tested alone (the day against the month and year held).
  void SetYear(uint16_t y);
  void SetMonth(uint16_t mo);
  void SetDay(uint16_t d);
  void SetHour(uint16_t h);
  void SetMinute(uint16_t mi);
  void SetSecond(long double s);
  void SetHMS(uint16_t h, uint16_t mi, long double s);
  // Year and day of year (1 January is 1); the time becomes 00:00:00.
  void SetDayOfYear(uint16_t y, uint16_t doy);
  // Decimal year.
  void SetYDec(double ydec);
  // Second of day split into hour, minute, second; not tested.
  void SetDaySecond(long double sod);

  uint16_t GetYear() const { return year; }
  uint16_t GetMonth() const { return month; }
  uint16_t GetDay() const { return day; }
  uint16_t GetHour() const { return hour; }
  uint16_t GetMinute() const { return minute; }
  long double GetSecond() const { return second; }
  // hour * 3600 + minute * 60 + second
  long double GetDaySecond() const;
  // 1 for 1 January
  uint16_t GetDayOfYear() const;
  // year + (day of year - 1 + second of day / 86400) / length of the year
  long double GetYearDec() const;
  // " yyyy-mm-dd/hh:mm:ss.s..." with n decimals of the second (the second is
  // rounded to them and carried into the minute, hour and date). The buffer
  // must hold 22 + n characters (21 for n <= 0, which prints no decimals).
  void GetDateString(char* buf, int n) const;

  static bool LeapYear(uint16_t y) { return ::LeapYear(y); }

  bool TestYear() const;
  bool TestMonth() const;
  bool TestDay() const;
  bool TestHour() const;
  bool TestMinute() const;
  bool TestSecond() const;
  // Ends the run with the frame of the first failing field.
  void TestDatum() const;
  // Name of the first field that TestDatum would refuse ("YEAR", "MONTH",
  // "DAY", "HOUR", "MINUTE", "SECOND"), or nullptr when all are valid: for
  // readers that name the line of a bad date in their own frame.
  static const char* InvalidField(uint16_t y, uint16_t mo, uint16_t d, uint16_t h,
                                  uint16_t mi, long double s);

 private:
  uint16_t year;
  uint16_t month;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  long double second;  // seconds of the minute
};

// Reads year, month, day, hour, minute, second (white-space separated); a
// year below 100 is 1980..1999 (80..99) or 2000..2079 (0..79); then tests.
std::istream& operator>>(std::istream& is, ymdhms& e);
// Writes the epoch in the layout of ymdhmsns::PrintType / PrintFormat.
std::ostream& operator<<(std::ostream& os, const ymdhms& e);
