// rFreqChannel: the GLONASS frequency-channel table of a channel file: for
// each record a satellite, its validity period and its channel number,
// answering which channel a satellite had at a given epoch.
//
// Data line (columns from 1): satellite 1-3; FROM epoch year 11-14, month
// 16-17, day 19-20, hour 22-23, minute 25-26, second 28-29; TO epoch in the
// same form in 32-50 (a blank column 32 leaves the period open); channel
// from column 52. Lines that are empty or begin with "#" or a blank are
// skipped.
#pragma once

#include <ostream>

#include "gdata/mjd.h"
#include "gdata/myList.h"
#include "gdata/rSat.h"
#include "gdata/ymdhms.h"

class InputFile;

class rFreqChannel {
 public:
  enum { FROM = 0, TO = 1 };  // columns of eph

  char file[256];                 // the channel file's name
  long nsat;                      // number of records (data lines)
  myList<rSat> sat;               // nsat x 1: satellite of each record
  myList<mjd> eph;                // nsat x 2: first and last epoch of validity
  myList<long double> FreqChannel;  // nsat x 1: channel number as read
  ymdhms dm;                      // work value for each date read
  mjd lastEph;                    // open end: 2099-12-31 23:59:59

  rFreqChannel();
  ~rFreqChannel() {}

  // Names the file; a file that cannot be opened for reading ends the run.
  void SetFile(const char* infile);
  // Counts the records, sizes the lists once and reads the records.
  void ReadFile();
  long GetNSat() const { return nsat; }
  // The channel of rs at epoch e from the first record of rs whose period
  // holds e (both ends included); found tells whether one did; 0 otherwise.
  long double GetFreqChannel(rSat& rs, mjd& e, bool& found);

  // The summary table on standard output, or into the named file.
  void PrintSummary();
  void PrintSummary(const char* fout);

 private:
  // The two passes over the held file.
  void CountGNSSats(InputFile& f);
  void ReadGLNFreqChan(InputFile& f);
  void PrintSumm_All(std::ostream& os);
};
