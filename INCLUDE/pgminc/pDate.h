// Command-line epoch parameter ("-ts", "-te"): a calendar date and time read
// at fixed offsets of the option's value.
#pragma once

#include <iosfwd>

#include "gdata/mjd.h"
#include "gdata/ymdhms.h"

class pDate {
 public:
  bool isSet = false;  // the option appeared and was read in a known layout
  int DFormat;         // layout of the value: ymdhmsns::YMDHMS, YMD or HMS
  mjd Rec;             // the epoch as Modified Julian Day and second of day
  ymdhms dRec;         // the same epoch as read, calendar form

  // Unset, 2000-01-01 00:00:00 (MJD 51544, second 0), layout YMDHMS.
  pDate();

  // Reads the value line + pos in the layout Format: YMDHMS takes year,
  // month, day, hour, minute and second at offsets 0, 5, 8, 11, 14 and 17;
  // YMD the date part; HMS hour, minute and (whole) second at 0, 3 and 6.
  // Separators are not examined. A field out of range ends the run. A value
  // too short to hold every field reads the missing ones as 0 when that gives
  // a valid epoch and is refused with a warning otherwise. Another Format is
  // refused with a warning.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt, int Format);
  // Echo line: the label, then the epoch in the layout DFormat, or " ---".
  void Print(const char* desc, std::ostream& out);
  // Set to the epoch inmjd, layout YMDHMS.
  void SetManually(const mjd& inmjd);
  // Back to the constructed state.
  void Reset();
};
