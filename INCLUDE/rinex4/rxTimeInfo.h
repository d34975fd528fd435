// rxTimeInfo: the time records of a RINEX header: "TIME OF FIRST OBS",
// "TIME OF LAST OBS", "INTERVAL", "LEAP SECONDS" and "TIME SYSTEM CORR".
#pragma once

#include <cstdint>
#include <iostream>

#include "gdata/mjd.h"

class rxTimeInfo {
 public:
  enum { RINEX = 0, SUM = 1 };  // print forms

  // Which of INTERVAL, TIME OF FIRST OBS, TIME OF LAST OBS, LEAP SECONDS was read.
  bool bIsSetInterval, bIsSetFirst, bIsSetLast, bIsLeapSecond;
  // Which time-system correction was read: GAUT, GPUT, SBUT, GLUT, GPGA,
  // GAGP, GLGP, QZGP, QZUT, BDUT, IRUT, IRGP.
  bool isbEU, isbGU, isbSU, isbRU, isbGE, isbEG, isbRG, isbJG, isbJU, isbCU, isbIU, isbIG;
  double Interval;      // observation interval [s]
  double LeapSecond;    // current number of leap seconds
  double fpLeapSecond;  // future or past number of leap seconds
  char SysFirst[4];     // time system of the first epoch, columns 49-51
  char SysLast[4];      // time system of the last epoch, columns 49-51
  mjd eFirst, eLast;    // first and last epoch
  int16_t PrintType;
  // Correction coefficients a0 [s] and a1 [s/s] of the eleven sets (GAGP is
  // kept in the GE set, which GPGA uses too).
  double a0_EU, a1_EU, a0_GU, a1_GU, a0_SU, a1_SU, a0_RU, a1_RU, a0_GE, a1_GE, a0_RG, a1_RG,
      a0_JG, a1_JG, a0_JU, a1_JU, a0_CU, a1_CU, a0_IU, a1_IU, a0_IG, a1_IG;
  // Reference time of week [s] and reference week number of each set.
  int32_t ts_EU, tw_EU, ts_GU, tw_GU, ts_SU, tw_SU, ts_RU, tw_RU, ts_GE, tw_GE, ts_RG, tw_RG,
      ts_JG, tw_JG, ts_JU, tw_JU, ts_CU, tw_CU, ts_IU, tw_IU, ts_IG, tw_IG;

  rxTimeInfo();

  // Reads one of the five lines; the first label found in the line decides.
  void Set(char* line);
  // Epoch (columns 1-43) and time system (columns 49-51) of a TIME OF
  // FIRST/LAST OBS line.
  void ParseEph(char* line, mjd& eph, char* sys);
  // a0, a1, reference time and week of a TIME SYSTEM CORR line.
  void ReadTimeSysCorrs(double& a0, double& a1, long& ts, long& tw, char* line);
  bool GetIsSetInterval() const { return bIsSetInterval; }

  friend std::ostream& operator<<(std::ostream& out, rxTimeInfo& r);
};

std::ostream& operator<<(std::ostream& out, rxTimeInfo& r);
