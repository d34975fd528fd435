// CppCas: the calendar clock (local time for the report, UTC for the RINEX
// run-date record) and a stopwatch with millisecond resolution.
#pragma once

#include <cstdint>
#include <ctime>

class CppCas {
 public:
  CppCas();                     // reads the local time; stopwatch stopped
  CppCas(const CppCas& src);    // copies the whole state
  CppCas& operator=(const CppCas& src) = default;
  ~CppCas();                    // marks the stopwatch stopped

  // Local "YYYY-MM-DD  hh:mm:ss" (20 characters). The text lives in the
  // clock's own buffer and is overwritten by the next call.
  const char* Ascii();
  // UTC "YYYYMMDD hhmmss UTC" (19 characters), the RINEX run-date form.
  const char* rxAscii();
  // Local "YYYY-MM-DD" (10 characters).
  const char* AsciiDate();

  // Each reads the local time first: calendar year, month 0..11 (January is
  // 0), day of month, hour, minute, second.
  int LetoDt();
  int MesecDt();
  int DanDt();
  int Ura();
  int Min();
  int Sec();

  // Starts (or restarts) the stopwatch.
  void Start();
  // Stops the stopwatch and returns the elapsed seconds (millisecond
  // resolution); 0.0 when it was not running.
  double Stop();
  // Waits s whole seconds.
  void Pocakaj(int s);

 private:
  void Update();    // rawtime := now, timeinfo := its local broken-down form
  void rxUpdate();  // rawtime := now, timeinfo := its UTC broken-down form
  static int32_t Ticks();  // milliseconds of a monotonic clock, wrapping

  int64_t rawtime;     // calendar time of the last reading, seconds
  int32_t startUra;    // tick count at Start, ms
  int32_t stopUra;     // tick count at Stop, ms
  std::tm* timeinfo;   // broken-down last reading (the time library's record)
  bool casTece;        // the stopwatch is running
  char ascii[25];      // the last date text returned
};
