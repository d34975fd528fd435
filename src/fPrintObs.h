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

// Pieces of the writer's report section on standard output.
// The carrier lines of system sys; for GLONASS the table of the available
// chosen satellites (isSat flag set) of uSat.
void PrintCarrierLines(char sys, myList<rSat>& uSat, myList<bool>& isSat, std::ostream& out);
// Share of null fields [%]; 0 when nothing was written.
double NullShare(int nNull, int nWritten);

// The worker threads that format rows beside the calling thread, which
// formats too: n of them, whatever the machine or its limits (fewer only
// where a system's rows have n parts or fewer, or the system gives no more
// threads). 0, the default: one per core up to 16, and none under a limit
// of the address space (ulimit -v), where the rows are formatted on the
// calling thread alone. The output does not depend on it.
void SetRowThreads(unsigned n);

}  // namespace fpo
