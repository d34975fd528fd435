// fPrintObs: the per-system observation writer of the run and its section of
// the run report. For each system G, R, E, C, S, J, I with an output file, a
// header type list and data, one text file of rows (epoch, satellite,
// elevation and azimuth with an orbit file, the chosen observations), one
// block of rows per chosen satellite.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/myList.h"
#include "gdata/rSat.h"

class Velkarn;
class pObsG;
class rxObsType;

// The driver: settles the satellites and the types of every system and
// writes each qualifying system's file and report section.
void PrintObs(Velkarn& rp);

// The writer of one system (Sys one of G R E C S J I): Obs the chosen types,
// rObsType the header's types, lSat the system's satellites in the data,
// uSat the chosen satellites, oFile the output file, sDesc the system's text
// of the report, DescS and DescO the descriptions of the two availability
// reports.
void PrintObs(Velkarn& rp, pObsG& Obs, rxObsType& rObsType, myList<rSat>& lSat,
              myList<rSat>& uSat, char* oFile, char Sys, const char* sDesc, char* DescS,
              char* DescO);

namespace fpo {

// Appends one observation field of 18 characters: the value fixed with 3
// decimals in 14, then the loss-of-lock and signal-strength indicators in 2
// each; the empty field "*.*** * *" when the magnitude is 0.00001 or less.
// Returns the end of the field, or nullptr when the value does not fit its
// 14 columns, is not a finite number, or an indicator needs more than 2.
char* PutObsField(char* p, const long double& value, unsigned lli, unsigned ss);

// The epoch filter: an epoch at sod seconds of the day is kept when its
// distance to the nearest whole multiple of interval (on either side) is
// below eRound. An interval or a threshold of 0 or less keeps nothing.
bool KeepEpoch(long double sod, long double interval, long double eRound);

// Pieces of the writer's report section on standard output.
// The carrier lines of system sys; for GLONASS the table of the available
// chosen satellites (isSat flag set) of uSat.
void PrintCarrierLines(char sys, myList<rSat>& uSat, myList<bool>& isSat, std::ostream& out);
// Share of null fields [%]; 0 when nothing was written.
double NullShare(int nNull, int nWritten);

}  // namespace fpo
