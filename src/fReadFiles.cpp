// fReadFiles: loads the input files into the settings object and reports on
// each (headings and summaries on standard output, counts in the verbose log).

#include "fReadFiles.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

#include "Velkarn.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"

namespace {

// Fills the observation, orbit and GLONASS channel members of the settings object, one input after
// another. Each input goes through the same steps: set the file name, read, log the counts when
// verbose, print the summary. The log lines share one text buffer, which is written and logged
// before it is used again.
const char* const kPgm = "Velkarn";
const char* const kFun = "ReadFiles()";

// Names of the systems in the order G, R, E, C, S, J, I, as the log gives them.
const char* const kSysName[7] = {"GPS", "GLONASS", "GALILEO", "BDS", "SBAS", "QZSS", "IRNSS"};

void LogItem(const char* text) { ProgramCerrPrintItem(kPgm, kFun, text, "", 0, 0); }

// One log line per system whose count is not zero: 23 blanks, ":   ", the
// count and the system's name.
void LogPerSystem(char* buf, size_t size, const long long (&n)[7]) {
  // Systems with a count of 0 get no line: counts 8, 0, 5, 0, 0, 0, 0 give one line for GPS and
  // one for GALILEO. The buffer is overwritten, so the caller has to log its own text first.
  for (int k = 0; k < 7; ++k) {
    if (n[k] == 0) continue;
    std::snprintf(buf, size, "                       :   %lld %s", n[k], kSysName[k]);
    LogItem(buf);
  }
}

}  // namespace

void ReadFiles(Velkarn& rp) {
  // Governs only the log; headings, reading and summaries happen either way.
  const bool V = rp.Verbose.IsSet();
  char buf[2048];

  if (V) ProgramCerrPrint(kPgm, kFun, "READING INPUT RINEX [3|4].XX FILE", '-');
  ProgramSubTitle("INPUT RINEX [3|4].XX HEADER AND DATA INFORMATION:", 0);
  std::cout << '\n';

  rxO& ro = rp.rObs;
  // The name has to be set before ReadFile, and the counts below are asked for only after it.
  ro.SetFile(rp.rName.Rec);
  if (V) LogItem("Setting RINEX [3|4].XX file name");
  ro.ReadFile();
  if (V) {
    std::snprintf(buf, sizeof buf, "Reading RINEX [3|4].XX file: %lld ephs",
                  static_cast<long long>(ro.GetNEpoch()));
    LogItem(buf);
    std::snprintf(buf, sizeof buf, "                       : %ld satellites",
                  static_cast<long>(ro.GetNSats()));
    LogItem(buf);
    // The order has to match kSysName, since LogPerSystem pairs counts and names by position
    // alone. The same holds for the observation counts below.
    const long long nSats[7] = {ro.GetNSatsG(), ro.GetNSatsR(), ro.GetNSatsE(), ro.GetNSatsC(),
                                ro.GetNSatsS(), ro.GetNSatsJ(), ro.GetNSatsI()};
    LogPerSystem(buf, sizeof buf, nSats);
    std::snprintf(buf, sizeof buf, "                       : %lld observation lines",
                  static_cast<long long>(ro.GetNObs()));
    LogItem(buf);
    const long long nObs[7] = {ro.GetNObsG(), ro.GetNObsR(), ro.GetNObsE(), ro.GetNObsC(),
                               ro.GetNObsS(), ro.GetNObsJ(), ro.GetNObsI()};
    LogPerSystem(buf, sizeof buf, nObs);
    LogItem("Printing summary of RINEX [3|4].XX file");
  }
  ro.PrintSummary();

  // An optional input: without a name there is no heading, no reading and no summary, and peData
  // is left untouched.
  if (rp.peFileName.IsSet()) {
    ProgramSubSubTitle("READING INPUT PRECISE EPHEMERIS FILE:", 0);
    if (V) LogItem("PRECISE EPHEMERIS FILE");
    rp.peData.SetFile(rp.peFileName.Rec);
    if (V) LogItem("  Setting PRECISE EPHEMERIS file name");
    rp.peData.ReadFile();
    if (V) {
      std::snprintf(buf, sizeof buf, "  Reading PRECISE EPHEMERIS file: %d sats",
                    static_cast<int>(rp.peData.GetNSat()));
      LogItem(buf);
      // These counts are int, and LogPerSystem accepts only an array of seven long long, so the
      // loop is written out here with the same rule of skipping zeros.
      const int nSat[7] = {rp.peData.GetNSatG(), rp.peData.GetNSatR(), rp.peData.GetNSatE(),
                           rp.peData.GetNSatC(), rp.peData.GetNSatS(), rp.peData.GetNSatJ(),
                           rp.peData.GetNSatI()};
      for (int k = 0; k < 7; ++k) {
        if (nSat[k] == 0) continue;
        std::snprintf(buf, sizeof buf, "                       :   %d %s", nSat[k], kSysName[k]);
        LogItem(buf);
      }
    }
    rp.peData.PrintSummary();
  }

  // Also optional and independent of the orbit file: either can be given without the other.
  if (rp.gfcName.IsSet()) {
    ProgramSubSubTitle("READING INPUT GLONASS FREQUENCY CHANNEL FILE:", 0);
    if (V) LogItem("GLONASS FREQUENCY CHANNEL FILE");
    rp.rGC.SetFile(rp.gfcName.Rec);
    if (V) LogItem("  Setting GLONASS frequency channel file name");
    rp.rGC.ReadFile();
    if (V) {
      std::snprintf(buf, sizeof buf, "  Reading GLONASS frequency channel file: %ld sats",
                    static_cast<long>(rp.rGC.GetNSat()));
      LogItem(buf);
    }
    rp.rGC.PrintSummary();
  }

  // Closes the verbose section opened at the top, after whichever inputs were read.
  if (V) ProgramCerrPrint(kPgm, kFun, "++-", '-');
}
