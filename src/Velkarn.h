// The run settings: every command-line parameter and every input that the run
// loads, with the reference ellipsoid of the elevation and azimuth. main
// creates the one instance and hands it by reference to each step.
#pragma once

#include "gdata/elipsoid.h"
#include "gdata/rFreqChannel.h"
#include "igsforms/sp3.h"
#include "pgminc/pBool.h"
#include "pgminc/pChars.h"
#include "pgminc/pDate.h"
#include "pgminc/pEnum.h"
#include "pgminc/pFloat.h"
#include "pgminc/pObsG.h"
#include "pgminc/pSats.h"
#include "rinex4/rxO.h"

class Velkarn {
 public:
  // Defaults of the parameters that the steps read while unset [s].
  static constexpr long double kDefaultInterval = 1.0L;
  static constexpr double kDefaultRound = 0.01;  // widened as "-tr0.01" is

  pChars rName;       // "-r": observation file
  rxO rObs;           // the observation file, loaded by the reading step
  pChars peFileName;  // "-e": SP3 orbit file
  sp3 peData;         // the orbit file, loaded by the reading step
  pChars gfcName;     // "-c": GLONASS frequency-channel file
  rFreqChannel rGC;   // the channel table, loaded by the reading step
  elipsoid eGRS80;    // GRS80, for elevation and azimuth
  pSats Sat;          // "-p": satellites
  pObsG ObsG, ObsR, ObsE, ObsC, ObsS, ObsJ, ObsI;  // "-og" to "-oi"
  pDate eStart, eEnd;                              // "-ts", "-te"
  pFloat<long double> Interval;                    // "-ti" [s]
  pFloat<long double> eRound;                      // "-tr" [s]
  pEnum oUnit;                                     // "-u": METER or CYCLE
  pChars oFileG, oFileR, oFileE, oFileC, oFileS, oFileJ, oFileI;  // "-fg" to "-fi"
  pBool Verbose;  // "-v"
  pBool Help;     // "-h"

  // Unit keywords METER (0) and CYCLE (1) with CYCLE chosen, the interval and
  // rounding-threshold defaults, the orbit file's default interpolation (12
  // points for positions, 4 for clocks), the GRS80 ellipsoid; nothing marked
  // set.
  Velkarn();
  Velkarn(const Velkarn&) = delete;
  Velkarn& operator=(const Velkarn&) = delete;
};
