// Epoch limits, the leap-year rule, stand-alone validity tests and the
// conversions between calendar epochs (ymdhms), Modified Julian Dates (mjd)
// and GPS week and second (GPSws). Plain calendar arithmetic: no leap seconds
// and no time-system offsets are applied by any conversion.
#pragma once

#include <cstdint>

class mjd;
class ymdhms;
class GPSws;

// Read-only limits of every epoch type.
namespace tcns {
inline constexpr int32_t JAN61980 = 44244;        // MJD of 1980-01-06, GPS week 0
inline constexpr int32_t JAN11901 = 15385;        // MJD of 1901-01-01
inline constexpr long double SECDAY = 86400.0L;   // seconds of a day
inline constexpr long double SECWEEK = 604800.0L; // seconds of a week
inline constexpr uint16_t MAX_GPS_WEEK = 12000;   // GPS weeks lie below it
inline constexpr int32_t MAX_MJD_DAY = 200000;    // MJ day numbers lie below it
inline constexpr uint16_t MinYear = 1900;         // years lie above it
inline constexpr uint16_t MaxYear = 2200;         // years lie below it
inline constexpr uint16_t MaxMonth = 12;          // last month
inline constexpr uint16_t MaxHour = 24;           // hours lie below it
inline constexpr uint16_t MaxMinute = 60;         // minutes lie below it
inline constexpr uint16_t MaxDOY = 366;           // last day of a leap year
inline constexpr long double MinSecond = 0.0L;    // lowest second of a minute (allowed)
inline constexpr long double MaxSecond = 60.0L;   // seconds of a minute lie below it

// Days of the year before the first day of month m (entries 1 to 12) and the
// length of the year (entry 13); row 0 common years, row 1 leap years.
inline constexpr uint16_t MonthTable[2][14] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
}  // namespace tcns

// Gregorian rule: divisible by 4, and not by 100 unless by 400. Year 0 is
// not a leap year; the signed form gives 0 for every year <= 0.
bool LeapYear(uint16_t year);
int32_t LeapYear(int32_t year);

// Validity tests; each returns the verdict and reports nothing.
bool TestYear(uint16_t year);                             // 1900 < year < 2200
bool TestMonth(uint16_t month);                           // 1 .. 12
bool TestDay(uint16_t day, uint16_t month, uint16_t year); // 1 .. length of the month
bool TestHour(uint16_t hour);                             // < 24
bool TestMinute(uint16_t minute);                         // < 60
bool TestSecond(long double second);                      // 0 <= second < 60
bool TestDOY(uint16_t doy, uint16_t year);                // 1 .. 365 (366)
bool TestMJDay(uint32_t day);                             // < 200000

// Days of the month (28 to 31); months outside 1..12 take the February rule.
uint16_t DaysInMonth(uint16_t month, uint16_t year);

// MJ day number of a calendar date by the full Gregorian rule (1901-01-01 is
// 15385, 2000-01-01 is 51544, 2199-12-31 is 124592). Any year and month
// 1..12; days beyond the month count on into the next.
int64_t CalendarDayNumber(int64_t year, uint16_t month, uint16_t day);

// Calendar date of an MJ day number by the full Gregorian rule (any day).
void DayNumberCalendar(int64_t mjday, int64_t& year, uint16_t& month, uint16_t& day);

// Calendar epoch <-> Modified Julian Date. A second of day within 1e-10 of
// 86400 belongs to 0 s of the next day. Both results are validated: an epoch
// that has no valid form ends the run with the frame of the type's test.
mjd ymdhms2mjd(const ymdhms& e);
ymdhms mjd2ymdhms(const mjd& e);

// GPS week and second <-> calendar epoch and Modified Julian Date; the
// results are validated (weeks from 1980-01-06, below week 12000).
GPSws ymdhms2GPSws(const ymdhms& e);
ymdhms GPSws2ymdhms(const GPSws& e);
GPSws mjd2GPSws(const mjd& e);
mjd GPSws2mjd(const GPSws& e);

// GPS - UTC in seconds for the day of e (the leap-second table, 1972-01-01
// to 2017-01-01): -9 before 1972, 18 from 2017-01-01 on. Nothing in the
// conversions consults it.
int32_t LeapSecond(const mjd& e);

// Rounding as the printers round. RoundUnits gives the number of units of
// 10^-ndec that printf("%.*Lf", ndec, x) shows for x (half-way cases decided
// on the exact binary value, as printf decides them). It returns false, and
// leaves units alone, when x is negative, not finite, ndec > 15 or
// x * 10^ndec >= 9e15 (2^53).
bool RoundUnits(long double x, unsigned ndec, int64_t& units);

// 10^n for n = 0 .. 18, exact.
int64_t Pow10i(unsigned n);

// Splits a non-negative number of seconds into hours, minutes and seconds
// after rounding it to ndec decimals, so that the parts printed with ndec
// decimals never show 60 s or 60 minutes (59.96 s with one decimal gives
// 0 h 1 m 0.0 s). Hours are not wrapped. Outside the range of RoundUnits the
// plain split of Sec2HMS is used.
void RoundHMS(long double second, unsigned ndec, uint16_t& h, uint16_t& m, long double& s);

#include "gdata/GPSws.h"
#include "gdata/mjd.h"
#include "gdata/ymdhms.h"
