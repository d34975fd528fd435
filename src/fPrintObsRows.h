// The rows of the observation writer: the epochs' texts and filter, the
// output columns, the occurrences of the chosen satellites, and the
// formatting of a run of one satellite's rows into memory. Formatting reads
// the observation file, the orbit file and the settings and writes nothing
// but its buffer and counters, so that parts of rows may be formatted on
// several threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdata/SatAzimuthZenit.h"
#include "gdata/myList.h"
#include "gdata/mjd.h"
#include "gdata/rObs.h"
#include "gdata/rSat.h"

class Velkarn;
class rxEObsData;
class sp3;

namespace fpo {

// Layout of the output file.
extern const char kFileHead[];        // "#          Time(datum)       Time(MJD)  SAT"
extern const char kFileHeadAngles[];  // "   ELEVATION     AZIMUTH"
constexpr int kFileRuleBase = 42;     // dashes after "#" without any column
constexpr int kObsFieldLen = 18;      // one observation field
constexpr int kObsValueWidth = 14;    // value part of the field
constexpr int kAngleWidth = 12;       // elevation, azimuth [deg]

// Appends one observation field of 18 characters: the value fixed with 3
// decimals in 14, then the loss-of-lock and signal-strength indicators in 2
// each; the empty field "*.*** * *" when the magnitude is not above
// 0.00001, which holds for NaN too (it has no magnitude above anything).
// Returns the end of the field, or nullptr when the value does not fit its
// 14 columns, is infinite, or an indicator needs more than 2.
char* PutObsField(char* p, const long double& value, unsigned lli, unsigned ss);

// The epoch filter: an epoch at sod seconds of the day is kept when its
// distance to the nearest whole multiple of interval (on either side) is
// below eRound. An interval or a threshold of 0 or less keeps nothing.
bool KeepEpoch(long double sod, long double interval, long double eRound);

// Epoch texts and filter flags of the observation file, built once per run
// for all systems.
struct EpochTable {
  int32_t nOnGrid = 0;            // epochs within the threshold of the interval grid
  int32_t nKept = 0;              // epochs that pass the filters (their texts are in text)
  std::vector<mjd> eph;           // the epochs
  std::vector<char> keep;         // the epoch passes the filters
  std::vector<uint32_t> textPos;  // start of the epoch's text in text
  std::string text;               // date and time, two blanks, MJD form, two blanks
};
void BuildEpochTable(Velkarn& rp, EpochTable& et);

// One output column: a chosen type that the header holds.
struct Column {
  int index;                       // position in the chosen list
  int code;
  bool phase;                      // kind L
  myList<rObs> rxEObsData::*list;  // nullptr: not one of the system's codes
  char name[8];
};

// One occurrence of a chosen satellite: the epoch and its position in the
// epoch's list of the system.
struct Occurrence {
  int32_t iE;
  int32_t iS;
};

// The occurrences of the available chosen satellites in the kept epochs,
// grouped by satellite: those of chosen satellite j are occ[First(j)] ..
// occ[End(j) - 1], in epoch order.
struct Occurrences {
  std::vector<int32_t> owner;  // a satellite chosen twice: its first place
  std::vector<int32_t> start;
  std::vector<Occurrence> occ;
  int32_t First(int32_t j) const;
  int32_t End(int32_t j) const;
};

// What the rows of one system read: settled by the writer before the rows,
// unchanged while they are formatted.
struct RowSetup {
  const EpochTable* et = nullptr;
  const rxEObsData* epochs = nullptr;  // the observation file's epochs
  const myList<rSat>* uSat = nullptr;  // the chosen satellites
  myList<bool> isSat;                  // which of them the data hold
  std::vector<Column> cols;
  int32_t nType = 0;                   // chosen types (counters per type)
  const char* word = "";               // the system word of the warnings
  bool orbit = false;                  // angle columns
  bool angles = false;                 // and a receiver position to compute them from
  bool meter = false;                  // phase in metres
  ReceiverFrame frame;
  const sp3* orbitData = nullptr;
  Occurrences oc;
  // METER mode: the wavelength of satellite j and column ci at
  // [j * cols + ci], where it is found without a word; elsewhere each row
  // asks for it (and says what the asking says).
  std::vector<long double> wLen;
  std::vector<char> wKnown;
};

// The occurrences of the setup's satellites in the kept epochs, found in
// one pass over the epochs' lists of the system (the two members name the
// epoch's satellites of the system and their count). With angles it also
// says, occurrence by occurrence, what the orbit's position of each will
// say; the rows then compute the positions without a word.
void FindOccurrences(Velkarn& rp, RowSetup& rs, myList<rSat> rxEObsData::*epochSat,
                     int16_t rxEObsData::*epochNSat);

// In METER mode, the wavelengths that the rows may take without asking.
void SettleWaveLengths(RowSetup& rs);

// Bytes of occurrences k0 .. k1 - 1 of chosen satellite j as rows, and the
// empty line after them when last is set.
size_t RowBytes(const RowSetup& rs, int32_t k0, int32_t k1, bool last);
// Room that formatting needs beyond those bytes: a number is formatted in
// place, at its field in the row, and its formatter may write up to its
// width and 40 more characters there before the width is checked.
constexpr size_t kRowSlack = 64;

// Formats the rows of occurrences k0 .. k1 - 1 of chosen satellite j at p
// (room for RowBytes and kRowSlack), then the empty line when last is set, counting per
// type the written and the null fields; returns the end. A value that does
// not fit its column ends the run (ProgramError), naming the row.
char* FormatRows(const RowSetup& rs, int32_t j, int32_t k0, int32_t k1, bool last, char* p,
                 int* nObs, int* nNull);

}  // namespace fpo
