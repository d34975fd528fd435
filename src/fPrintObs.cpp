// fPrintObs: per-system observation files and the writer's report section.
// One writer serves all seven systems through a table of per-system facts.
// The heading steps run one after the other on the calling thread; the rows
// run on a small pool of threads (the systems at once, a system's
// satellites in parts), and each system's report section and warnings are
// kept until the systems before it are written out, so that standard output,
// standard error and every file read as if the systems ran one by one.

#include "fPrintObs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Velkarn.h"
#include "functions/FormatFixed.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/GNSSc.h"
#include "gdata/SatAzimuthZenit.h"
#include "gdata/TimeConverse.h"
#include "gdata/eaPos.h"
#include "gdata/mjd.h"
#include "gdata/rObs.h"
#include "gdata/ymdhms.h"
#include "igsforms/sp3.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"
#include "rinex4/rxEObsData.h"

namespace {

const char* const kPgm = "Velkarn";

// ---------------------------------------------------------------------------
// Per-system facts
// ---------------------------------------------------------------------------

constexpr int kMaxBands = 6;

struct SysRow {
  char letter;        // RINEX system letter
  const char* desc;   // text of the report subtitle
  const char* word;   // system word of the warnings
  // The epoch's satellites of the system and their count.
  myList<rSat> rxEObsData::*epochSat;
  int16_t rxEObsData::*epochNSat;
  // Carrier lines of the report: label length (colon included), band
  // names and GNSSc band identifiers (unused for GLONASS, whose table is
  // per satellite).
  int labelLen;
  int nBands;
  const char* bandName[kMaxBands];
  int band[kMaxBands];
  // Members of the settings and of the observation file the driver reads.
  pChars Velkarn::*oFile;
  pObsG Velkarn::*obs;
  myList<rSat> pSats::*rec;
  rxObsType rxO::*oType;
  int64_t rxDataSum::*nLines;
  myList<rSat> rxDataSum::*lSat;
};

#define FPO_N_(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

// The seven systems in the order of writing.
const SysRow kSys[] = {
    {'G', "GPS", "GPS", &rxEObsData::SatG, &rxEObsData::nSatG, 27, 3,
     {"L1", "L2", "L5"}, {GNSSc::G1, GNSSc::G2, GNSSc::G5}, &Velkarn::oFileG, &Velkarn::ObsG,
     &pSats::RecG, &rxO::oTypeG, &rxDataSum::nSatG, &rxDataSum::lSatG},
    {'R', "GLONASS", "GLONASS", &rxEObsData::SatR, &rxEObsData::nSatR,
     0, 5, {"L1", "L2", "L3", "L4", "L6"},
     {GNSSc::R1, GNSSc::R2, GNSSc::R3, GNSSc::R4, GNSSc::R6}, &Velkarn::oFileR, &Velkarn::ObsR,
     &pSats::RecR, &rxO::oTypeR, &rxDataSum::nSatR, &rxDataSum::lSatR},
    {'E', "GALILEO", "GALILEO", &rxEObsData::SatE, &rxEObsData::nSatE,
     31, 5, {"L1", "L5", "L6", "L7", "L8"},
     {GNSSc::E1, GNSSc::E5, GNSSc::E6, GNSSc::E7, GNSSc::E8}, &Velkarn::oFileE, &Velkarn::ObsE,
     &pSats::RecE, &rxO::oTypeE, &rxDataSum::nSatE, &rxDataSum::lSatE},
    {'C', "BDS", "BDS", &rxEObsData::SatC, &rxEObsData::nSatC, 27, 6,
     {"L1", "L2", "L5", "L6", "L7", "L8"},
     {GNSSc::C1, GNSSc::C2, GNSSc::C5, GNSSc::C6, GNSSc::C7, GNSSc::C8}, &Velkarn::oFileC,
     &Velkarn::ObsC, &pSats::RecC, &rxO::oTypeC, &rxDataSum::nSatC, &rxDataSum::lSatC},
    {'S', "SBAS", "SBAS", &rxEObsData::SatS, &rxEObsData::nSatS, 28, 2,
     {"L1", "L5"}, {GNSSc::S1, GNSSc::S5}, &Velkarn::oFileS, &Velkarn::ObsS, &pSats::RecS,
     &rxO::oTypeS, &rxDataSum::nSatS, &rxDataSum::lSatS},
    {'J', "QZSS", "QZSS", &rxEObsData::SatJ, &rxEObsData::nSatJ, 28, 4,
     {"L1", "L2", "L5", "L6"}, {GNSSc::J1, GNSSc::J2, GNSSc::J5, GNSSc::J6}, &Velkarn::oFileJ,
     &Velkarn::ObsJ, &pSats::RecJ, &rxO::oTypeJ, &rxDataSum::nSatJ, &rxDataSum::lSatJ},
    {'I', "NavIC", "NavIC/IRNSS", &rxEObsData::SatI, &rxEObsData::nSatI,
     29, 3, {"L1", "L5", "L9"}, {GNSSc::I1, GNSSc::I5, GNSSc::I9}, &Velkarn::oFileI,
     &Velkarn::ObsI, &pSats::RecI, &rxO::oTypeI, &rxDataSum::nSatI, &rxDataSum::lSatI},
};
constexpr int kNSys = FPO_N_(kSys);
#undef FPO_N_

const SysRow* FindSys(char sys) {
  for (const SysRow& s : kSys)
    if (s.letter == sys) return &s;
  return nullptr;
}

// Kind of an observation code: C 0, L 1, D 2, S 3.
int CodeKind(int code) { return (code / 100) % 10; }

// ---------------------------------------------------------------------------
// Layout of the output file
// ---------------------------------------------------------------------------

const char kFileHead[] = "#          Time(datum)       Time(MJD)  SAT";  // 43 characters
const char kFileHeadAngles[] = "   ELEVATION     AZIMUTH";                  // 24 characters
constexpr int kFileRuleBase = 42;     // dashes after "#" without any column
constexpr int kObsFieldLen = 18;      // one observation field
constexpr int kObsValueWidth = 14;    // value part of the field
constexpr int kObsValueDec = 3;
constexpr int kAngleWidth = 12;       // elevation, azimuth [deg]
constexpr int kAngleDec = 4;
const char kEmptyField[] = "         *.*** * *";  // "*.***" in 14, then " * *"
const char kNoAngle[] = "      *.****";          // "*.****" in 12

// An observation is shown when its magnitude exceeds this (the value of the
// observation printer: the double 1e-5 widened).
const long double kShowLimit = static_cast<long double>(1e-5);
// A wavelength below this is missing [m].
const long double kMinWaveLength = 0.0001L;

// Report and warning text that a system waiting for its turn keeps at most;
// beyond it its writing waits for the systems before it.
constexpr size_t kHoldLimit = 1 << 18;
// Threads of the writer at most (fewer on a machine of fewer cores), parts
// of one system's rows at most, and rows of a part at least.
constexpr unsigned kMaxThreads = 16;
constexpr size_t kPartsPerSystem = 6;
constexpr size_t kPartRowsMin = 4096;

// The output file: a descriptor opened as an output file stream opens it
// (created with mode 0666 less the umask, or emptied), and whether a write
// to it has failed.
struct OutFile {
  int fd = -1;
  std::atomic<bool> bad{false};  // set by any of the threads writing parts
  bool seekable = false;  // a regular file: parts may be written at their offsets
  dev_t dev = 0;          // the file's identity
  ino_t ino = 0;
};

// Writes n bytes of s at offset at (at < 0: at the file's position).
void WriteAll(OutFile& f, const char* s, size_t n, off_t at) {
  while (n > 0 && !f.bad) {
    const ssize_t k = at < 0 ? ::write(f.fd, s, n) : ::pwrite(f.fd, s, n, at);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      f.bad = true;
      return;
    }
    s += k;
    n -= static_cast<size_t>(k);
    if (at >= 0) at += k;
  }
}

// Buffered output to the file: rows are formatted in place at the end of
// one block, which is written whenever it fills, and once more at the end;
// at the file's position, or from a given offset on.
class RowSink {
 public:
  explicit RowSink(OutFile& f, off_t at = -1) : out_(f), at_(at), buf_(kBlock + kRowMax) {}
  // Room for one row of up to kRowMax characters; End takes its end.
  char* Row() { return buf_.data() + used_; }
  void End(const char* p) {
    used_ = static_cast<size_t>(p - buf_.data());
    if (used_ >= kBlock) Flush();
  }
  void Put(const char* s, size_t n) {
    if (used_ + n > buf_.size()) Flush();
    if (n > buf_.size()) {
      Write(s, n);
      return;
    }
    std::memcpy(buf_.data() + used_, s, n);
    End(buf_.data() + used_ + n);
  }
  void Put(const char* s) { Put(s, std::strlen(s)); }
  // The file offset of the next byte (for a sink that writes at offsets).
  off_t Offset() const { return at_ + static_cast<off_t>(used_); }
  // Bytes put into the sink so far, written or not.
  size_t Total() const { return written_ + used_; }
  void Flush() {
    if (used_ > 0) Write(buf_.data(), used_);
    used_ = 0;
  }

  static constexpr size_t kBlock = 1 << 17;
  static constexpr size_t kRowMax = 8192;

 private:
  void Write(const char* s, size_t n) {
    WriteAll(out_, s, n, at_);
    if (at_ >= 0) at_ += static_cast<off_t>(n);
    written_ += n;
  }
  OutFile& out_;
  off_t at_;
  std::vector<char> buf_;
  size_t used_ = 0;
  size_t written_ = 0;
};

// Appends an unsigned indicator right-aligned in 2 (0 shows as " 0").
char* PutIndicator(char* p, unsigned v) {
  if (v < 10) {
    *p++ = ' ';
    *p++ = static_cast<char>('0' + v);
    return p;
  }
  return p + std::snprintf(p, 8, "%2u", v);
}

// Epoch texts and filter flags of the observation file, built once per run
// for all systems.
struct EpochTable {
  int32_t nOnGrid = 0;             // epochs within the threshold of the interval grid
  std::vector<mjd> eph;            // the epochs
  std::vector<char> keep;          // the epoch passes the filters
  std::vector<uint32_t> textPos;   // start of the epoch's text in text
  std::string text;                // date and time, two blanks, MJD form
};

void BuildEpochTable(Velkarn& rp, EpochTable& et) {
  rxO& ro = rp.rObs;
  const int32_t nE = ro.rDSum.nEpoch;
  et.keep.assign(static_cast<size_t>(nE > 0 ? nE : 0), 0);
  et.eph.assign(static_cast<size_t>(nE > 0 ? nE : 0), mjd());
  et.textPos.assign(static_cast<size_t>(nE > 0 ? nE : 0) + 1, 0);
  et.text.clear();

  ymdhmsns::PrintType = ymdhmsns::NORINEX;
  ymdhmsns::PrintFormat = ymdhmsns::YMDHMS;
  ymdhmsns::NDecSecond = 1;
  mjdns::PrintFormat = mjdns::MJDSEC;
  mjdns::NDecSecond = 1;

  const long double interval = rp.Interval.Rec;
  const long double round = rp.eRound.Rec;
  std::ostringstream os;
  for (int32_t iE = 0; iE < nE; ++iE) {
    et.textPos[static_cast<size_t>(iE)] = static_cast<uint32_t>(et.text.size());
    const mjd& eph = ro.rEOData(iE).eph;
    et.eph[static_cast<size_t>(iE)] = eph;
    bool keep = fpo::KeepEpoch(eph.GetSecond(), interval, round);
    if (keep) ++et.nOnGrid;
    if (keep && rp.eStart.isSet && eph < rp.eStart.Rec) keep = false;
    if (keep && rp.eEnd.isSet && eph > rp.eEnd.Rec) keep = false;
    if (!keep) continue;
    et.keep[static_cast<size_t>(iE)] = 1;
    ymdhms dt = mjd2ymdhms(eph);
    os.str("");
    os << dt << "  " << eph << "  ";
    et.text += os.str();
  }
  et.textPos[static_cast<size_t>(nE > 0 ? nE : 0)] = static_cast<uint32_t>(et.text.size());
}

// One output column: a chosen type that the header holds.
struct Column {
  int index;   // position in the chosen list
  int code;
  bool phase;  // kind L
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
// grouped by satellite (start[j] .. start[j + 1] - 1 are those of
// satellite j, each in epoch order).
struct Occurrences {
  std::vector<int32_t> owner;  // a satellite chosen twice: its first place
  std::vector<int32_t> start;
  std::vector<Occurrence> occ;
};

// A run of satellites whose rows one task writes at their place in the file.
struct RowPart {
  int32_t j0 = 0, j1 = 0;  // satellites j0 .. j1 - 1 of the chosen list
  off_t at = 0;            // offset of the block of j0
  int32_t failedSat = -1;  // the satellite an error frame ended
  off_t failedAt = 0;      // where its block begins
  pcap::Record rec;        // that frame
};

// One system's writing: what the heading step settles for the rows, the
// open file, and the system's part of the report and of standard error,
// kept until its turn.
struct SysJob {
  SysRow sr;
  pObsG* obs = nullptr;
  rxObsType* oType = nullptr;
  myList<rSat>* lSat = nullptr;
  myList<rSat>* uSat = nullptr;
  const char* oFile = nullptr;
  bool existed = false;  // the output file's name was there before the run opened it
  int after = -1;        // the system before it whose file is the same file
  // A later system's older file stays as it is until the system's turn: its
  // rows go to this file beside it and are copied in then (empty: none).
  std::string stage;

  pcap::Record rec;
  OutFile file;
  std::unique_ptr<RowSink> sink;
  myList<bool> isSat;
  std::vector<Column> cols;
  int32_t nType = 0;
  bool orbit = false;   // angle columns
  bool angles = false;  // and a receiver position to compute them from
  bool meter = false;
  ReceiverFrame frame;
  const sp3* orbitData = nullptr;
  const rxEObsData* epochs = nullptr;  // the observation file's epochs

  // The rows' step.
  Occurrences oc;
  bool quiet = false;  // no row can draw a warning: parts written at their places
  std::vector<long double> wCache;  // [j * columns + ci]: wavelength, METER mode
  std::vector<std::unique_ptr<RowPart>> parts;
  std::atomic<int> partsLeft{0};
  std::vector<int> nObs, nNull;  // [j * types + type]: written and null fields
};

void StatCell(std::ostream& out, int written, int nulls) {
  out << std::setw(7) << written << "[" << std::fixed << std::setprecision(1) << std::setw(5)
      << fpo::NullShare(nulls, written) << "]";
}

// Columns and headings: the report's subtitle, availability and carrier
// lines, the file opened, the column list, the file's heading and rule
// lines and the heading of the report's statistics.
void WriteHead(Velkarn& rp, SysJob& jb, const char* DescS, const char* DescO,
               const EpochTable& et) {
  char desc[512];
  char warn[512];
  std::ostream& out = jb.rec.Out();
  const SysRow& sr = jb.sr;
  pObsG& Obs = *jb.obs;

  std::snprintf(desc, sizeof desc, "Printing observations: %s", sr.desc);
  if (rp.Verbose.IsSet()) ProgramCerrPrintItem(kPgm, "PrintObsG()", desc, "", 0, 0);
  std::snprintf(desc, sizeof desc, "PRINTING OBSERVATIONS: %s", sr.desc);
  ProgramSubSubTitle(out, desc, 0);

  // Availability of the chosen satellites and types.
  rp.Sat.Check(*jb.lSat, jb.isSat, sr.letter);
  rp.Sat.PrintAvailable(DescS, jb.isSat, sr.letter, out);
  myList<bool> isObs;
  Obs.Check(*jb.oType, isObs);
  Obs.PrintAvailable(DescO, isObs, sr.letter, out);

  fpo::PrintCarrierLines(sr.letter, *jb.uSat, jb.isSat, out);

  jb.nType = Obs.ObsT.nType;

  struct stat st;
  jb.existed = ::lstat(jb.oFile, &st) == 0;  // the name, a link included
  jb.file.fd = ::open(jb.stage.empty() ? jb.oFile : jb.stage.c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (jb.file.fd >= 0 && ::fstat(jb.file.fd, &st) == 0) {
    jb.file.seekable = S_ISREG(st.st_mode);
    jb.file.dev = st.st_dev;
    jb.file.ino = st.st_ino;
  }
  if (jb.file.fd < 0) {
    std::snprintf(warn, sizeof warn, "Output observation file >%s< can not be opened!", jb.oFile);
    ProgramError(kPgm, warn);
  }
  eaPosns::NDec = kAngleDec;
  eaPosns::Width = kAngleWidth;
  jb.sink.reset(new RowSink(jb.file));
  RowSink& sink = *jb.sink;

  jb.orbit = rp.peFileName.IsSet();
  // A receiver position is needed for the angles; without one they are
  // written as missing.
  const xyz& rec = rp.rObs.rMarker.aprX;
  const bool hasRec =
      rp.rObs.rMarker.bIsSetPosition && !(rec.GetX() == 0 && rec.GetY() == 0 && rec.GetZ() == 0);
  if (jb.orbit && !hasRec) {
    std::snprintf(warn, sizeof warn,
                  "No receiver position (APPROX POSITION XYZ) in RINEX file - ELEVATION and "
                  "AZIMUTH of %s satellites not computed!",
                  sr.desc);
    ProgramWarning(kPgm, warn);
  }
  if (rp.rObs.rDSum.nEpoch > 0 && et.nOnGrid == 0) {
    std::snprintf(warn, sizeof warn,
                  "No epoch of RINEX file within the rounding error of the observation epoch "
                  "(-tr) >%Lg< s of the interval of results (-ti) >%Lg< s - no %s observations "
                  "written!",
                  static_cast<long double>(rp.eRound.Rec), static_cast<long double>(rp.Interval.Rec),
                  sr.desc);
    ProgramWarning(kPgm, warn);
  }
  jb.angles = jb.orbit && hasRec;
  if (jb.angles) SetReceiverFrame(rec, rp.eGRS80, jb.frame);
  jb.orbitData = &rp.peData;
  jb.epochs = rp.rObs.rEOData.v;
  jb.meter = rp.oUnit.TestParse("METER");

  // Headings of the report's statistics and of the file.
  out << "  SATELLITE  ";
  sink.Put(kFileHead);
  if (jb.orbit) sink.Put(kFileHeadAngles);
  for (int32_t i = 0; i < jb.nType; ++i) {
    if (!isObs(i)) continue;
    Column c;
    c.index = i;
    c.code = Obs.ObsT.Type(i);
    c.phase = CodeKind(c.code) == 1;
    c.list = rxEObsData::ListMember(sr.letter, c.code);
    std::memset(c.name, 0, sizeof c.name);
    rxObsType::GetObsDescription(c.code, c.name);
    jb.cols.push_back(c);
    out << std::setw(7) << c.name << "  %NULL";
    char* p = sink.Row();
    p += std::snprintf(p, 32, "%14s    ", c.name);
    sink.End(p);
  }
  const int nObs = static_cast<int>(jb.cols.size());
  out << '\n';
  sink.Put("\n", 1);
  PrintChar('-', 14 * nObs + 11, out, 2);
  const int nDash = kFileRuleBase + kObsFieldLen * nObs + (jb.orbit ? 2 * kAngleWidth : 0);
  std::string rule(static_cast<size_t>(nDash) + 2, '-');
  rule[0] = '#';
  rule.back() = '\n';
  sink.Put(rule.data(), rule.size());
}

// One pass over the epochs' satellite lists of the system finds every
// occurrence (first counted, then stored in satellite order). With an orbit
// file it also reports, occurrence by occurrence, what the orbit's position
// of each will report; the rows compute the positions themselves.
void FindOccurrences(Velkarn& rp, const SysJob& jb, const EpochTable& et, Occurrences& oc) {
  const myList<rSat>& uSat = *jb.uSat;
  const int32_t nU = uSat.Length();
  const int32_t nE = rp.rObs.rDSum.nEpoch;
  int32_t firstOf[100];  // first available chosen satellite of each number
  for (int32_t& f : firstOf) f = -1;
  oc.owner.assign(static_cast<size_t>(nU > 0 ? nU : 0), -1);
  for (int32_t j = 0; j < nU && j < jb.isSat.Length(); ++j) {
    if (!jb.isSat(j)) continue;
    const unsigned prn = uSat(j).GetSPrn();
    if (prn >= 100) continue;
    if (firstOf[prn] < 0) firstOf[prn] = j;
    oc.owner[static_cast<size_t>(j)] = firstOf[prn];
  }

  std::vector<int32_t>& start = oc.start;
  start.assign(static_cast<size_t>(nU > 0 ? nU : 0) + 1, 0);
  std::vector<int32_t> fill;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (size_t j = 0; j + 1 < start.size(); ++j) start[j + 1] += start[j];
      oc.occ.resize(static_cast<size_t>(start.back()));
      fill.assign(start.begin(), start.end() - 1);
    }
    for (int32_t iE = 0; iE < nE; ++iE) {
      if (!et.keep[static_cast<size_t>(iE)]) continue;
      const rxEObsData& ep = rp.rObs.rEOData(iE);
      const myList<rSat>& sats = ep.*jb.sr.epochSat;
      const int32_t n = ep.*jb.sr.epochNSat;
      for (int32_t iS = 0; iS < n && iS < sats.Length(); ++iS) {
        const rSat& s = sats(iS);
        const unsigned prn = s.GetSPrn();
        if (prn >= 100) continue;
        const int32_t j = firstOf[prn];
        if (j < 0 || !(s == uSat(j))) continue;
        if (pass == 0) {
          ++start[static_cast<size_t>(j) + 1];
          continue;
        }
        const int32_t k = fill[static_cast<size_t>(j)]++;
        oc.occ[static_cast<size_t>(k)] = {iE, iS};
        if (jb.angles) rp.peData.BeyondMargin(s, ep.eph);
      }
    }
  }
}


// A value wider than its column (or not a number) would shift the columns
// after it under the wrong headings: the run ends, naming the row.
[[noreturn]] void FieldTooWide(const EpochTable& et, int32_t iE, const char* sat,
                               const char* code, const long double& value) {
  const char* t = et.text.data() + et.textPos[static_cast<size_t>(iE)];
  while (*t == ' ') ++t;
  const char* end = std::strstr(t, "  ");
  const std::string epoch(t, end ? static_cast<size_t>(end - t) : std::strlen(t));
  char text[80];
  std::snprintf(text, sizeof text, "%.3Lf", value);
  char msg[512];
  std::snprintf(msg, sizeof msg,
                "Observation type >%s< of satellite >%s< at epoch >%s<: value >%s< does not fit "
                "its %d columns!",
                code, sat, epoch.c_str(), text, kObsValueWidth);
  ProgramError(kPgm, msg);
}

// The rows of satellite j (one per occurrence) into sink, then its empty
// line, counting the written and the null fields of each type. wLen, when
// given, holds the wavelength of each column for the satellite, found once
// without a warning; otherwise each row of METER mode asks for it.
void WriteSatelliteRows(const SysJob& jb, int32_t j, const Occurrences& oc,
                        const EpochTable& et, RowSink& sink, const long double* wCache,
                        int* nObsSat, int* nNullObsSat) {
  char warn[512];
  char satText[8];
  const rSat rsi = (*jb.uSat)(j);
  std::snprintf(satText, sizeof satText, "%c%02u", rsi.GetISys(), rsi.GetSPrn());
  const rObs blank;
  const size_t nC = jb.cols.size();
  constexpr int32_t kAhead = 4;  // rows whose values are fetched ahead
  sp3::PositionWeights weights;
  eaPos ea;
  xyz xs;

  const int32_t o = oc.owner[static_cast<size_t>(j)];
  const int32_t b = o >= 0 ? oc.start[static_cast<size_t>(o)] : 0;
  const int32_t e = o >= 0 ? oc.start[static_cast<size_t>(o) + 1] : 0;
  for (int32_t k = b; k < e; ++k) {
    const Occurrence& ok = oc.occ[static_cast<size_t>(k)];
    // The list heads of the rows two steps ahead, then the values of the
    // rows one step ahead, are fetched early.
    if (k + 2 * kAhead < e) {
      const rxEObsData& eh = jb.epochs[oc.occ[static_cast<size_t>(k + 2 * kAhead)].iE];
      for (size_t ci = 0; ci < nC; ++ci)
        if (jb.cols[ci].list) __builtin_prefetch(&(eh.*jb.cols[ci].list));
    }
    if (k + kAhead < e) {
      const Occurrence& oa = oc.occ[static_cast<size_t>(k + kAhead)];
      const rxEObsData& ed = jb.epochs[oa.iE];
      for (size_t ci = 0; ci < nC; ++ci) {
        if (!jb.cols[ci].list) continue;
        const myList<rObs>& L = ed.*jb.cols[ci].list;
        if (oa.iS < L.Length()) __builtin_prefetch(L.v + oa.iS);
      }
    }
    const rxEObsData& ep = jb.epochs[ok.iE];
    char* p = sink.Row();
    const uint32_t t0 = et.textPos[static_cast<size_t>(ok.iE)];
    const uint32_t t1 = et.textPos[static_cast<size_t>(ok.iE) + 1];
    std::memcpy(p, et.text.data() + t0, t1 - t0);
    p += t1 - t0;
    std::memcpy(p, satText, 3);
    p += 3;

    if (jb.orbit) {
      if (jb.angles && jb.orbitData->PositionAt(rsi, et.eph[static_cast<size_t>(ok.iE)], xs,
                                                weights, false)) {
        long double el, az;
        SatelliteAzimuthElevation(jb.frame, xs, el, az);
        ea.Set(el, az);
        const long double e = rad2deg(ea.GetE());
        const long double a = rad2deg(ea.GetA());
        p += FormatFixed(p, e, kAngleWidth, kAngleDec);
        p += FormatFixed(p, a, kAngleWidth, kAngleDec);
      } else {
        std::memcpy(p, kNoAngle, kAngleWidth);
        p += kAngleWidth;
        std::memcpy(p, kNoAngle, kAngleWidth);
        p += kAngleWidth;
      }
    }

    for (size_t ci = 0; ci < nC; ++ci) {
      const Column& c = jb.cols[ci];
      ++nObsSat[static_cast<size_t>(c.index)];
      long double wLen = 1;
      if (jb.meter && c.phase) {
        if (wCache) {
          wLen = wCache[ci];
        } else {
          rSat rw = rsi;
          wLen = rxObsType::GetWaveLength(c.code, rw);
        }
        if (std::fabs(wLen) < kMinWaveLength) {
          std::snprintf(warn, sizeof warn,
                        "Wavelength for %s satellite >%c%02u< and observation type >%s< NOT "
                        "DEFINED - aborting this satellite/observation pair!",
                        jb.sr.word, rsi.GetISys(), rsi.GetSPrn(), c.name);
          ProgramWarning(kPgm, warn);
          ++nNullObsSat[static_cast<size_t>(c.index)];
          std::memcpy(p, kEmptyField, kObsFieldLen);
          p += kObsFieldLen;
          continue;
        }
      }
      if (!c.list) {
        std::snprintf(warn, sizeof warn, "%s Observation type: %d UNDEFINED!", jb.sr.word, c.code);
        ProgramWarning(kPgm, warn);
        ++nNullObsSat[static_cast<size_t>(c.index)];
        std::memcpy(p, kEmptyField, kObsFieldLen);
        p += kObsFieldLen;
        continue;
      }
      const myList<rObs>& L = ep.*c.list;
      const rObs& ob = ok.iS < L.Length() ? L.v[ok.iS] : blank;
      if (ob.IsNull()) ++nNullObsSat[static_cast<size_t>(c.index)];
      char* q;
      if (jb.meter && c.phase) {
        const long double value = ob.obs * wLen;
        q = fpo::PutObsField(p, value, ob.lli, ob.ss);
        if (!q) FieldTooWide(et, ok.iE, satText, c.name, value);
      } else {
        q = fpo::PutObsField(p, ob.obs, ob.lli, ob.ss);  // read in place
        if (!q) FieldTooWide(et, ok.iE, satText, c.name, ob.obs);
      }
      p = q;
    }
    *p++ = '\n';
    sink.End(p);
  }
  sink.Put("\n", 1);
}

// Bytes of satellite j's block in the file: its rows and the empty line.
// Every field has its fixed width (a value that does not fit ends the run),
// so a row is the epoch's text, the satellite, the angles and 18 per column.
off_t BlockBytes(const SysJob& jb, int32_t j, const Occurrences& oc, const EpochTable& et) {
  const off_t fixed = 3 + (jb.orbit ? 2 * kAngleWidth : 0) +
                      kObsFieldLen * static_cast<off_t>(jb.cols.size()) + 1;
  const int32_t o = oc.owner[static_cast<size_t>(j)];
  const int32_t b = o >= 0 ? oc.start[static_cast<size_t>(o)] : 0;
  const int32_t e = o >= 0 ? oc.start[static_cast<size_t>(o) + 1] : 0;
  off_t n = 1;
  for (int32_t k = b; k < e; ++k) {
    const int32_t iE = oc.occ[static_cast<size_t>(k)].iE;
    n += fixed + et.textPos[static_cast<size_t>(iE) + 1] - et.textPos[static_cast<size_t>(iE)];
  }
  return n;
}

void CloseFile(SysJob& jb) {
  char warn[512];
  if (jb.file.fd >= 0 && ::close(jb.file.fd) != 0) jb.file.bad = true;
  jb.file.fd = -1;
  if (jb.file.bad) {
    std::snprintf(warn, sizeof warn, "Output observation file >%s< could not be written!",
                  jb.oFile);
    ProgramError(kPgm, warn);
  }
}

void SatelliteLabel(std::ostream& out, const rSat& rs) {
  char desc[32];
  std::snprintf(desc, sizeof desc, "%9c%02u  ", rs.GetISys(), rs.GetSPrn());
  out << desc;
}

// Statistics: one satellite's cells and the end of its line.
void SatelliteStatistics(std::ostream& out, const SysJob& jb, const int* nObsSat,
                         const int* nNullObsSat) {
  for (const Column& c : jb.cols)
    StatCell(out, nObsSat[static_cast<size_t>(c.index)], nNullObsSat[static_cast<size_t>(c.index)]);
  out << '\n';
}

// The closing rule of the statistics and the file closed; the tables of the
// rows are given back at once, while other systems still write.
void EndStatistics(SysJob& jb) {
  std::vector<int32_t>().swap(jb.oc.owner);
  std::vector<int32_t>().swap(jb.oc.start);
  std::vector<Occurrence>().swap(jb.oc.occ);
  std::vector<long double>().swap(jb.wCache);
  PrintChar('-', 14 * static_cast<int>(jb.cols.size()) + 11, jb.rec.Out(), 2);
  jb.rec.Out() << "\n\n";
  jb.sink->Flush();
  CloseFile(jb);
}

// Rows in the order of the file, satellite by satellite, each satellite's
// line of the report's statistics after its rows.
void WriteRowsInOrder(SysJob& jb, const EpochTable& et) {
  std::ostream& out = jb.rec.Out();
  std::vector<int> nObsSat(static_cast<size_t>(jb.nType > 0 ? jb.nType : 0), 0);
  std::vector<int> nNullObsSat(nObsSat.size(), 0);
  const myList<rSat>& uSat = *jb.uSat;
  RowSink& sink = *jb.sink;
  size_t satAt = 0;  // bytes of the file before the current satellite's block
  try {
    for (int32_t j = 0; j < uSat.Length() && j < jb.isSat.Length(); ++j) {
      if (!jb.isSat(j)) continue;
      satAt = sink.Total();
      SatelliteLabel(out, uSat(j));
      std::fill(nObsSat.begin(), nObsSat.end(), 0);
      std::fill(nNullObsSat.begin(), nNullObsSat.end(), 0);
      WriteSatelliteRows(jb, j, jb.oc, et, sink, nullptr, nObsSat.data(), nNullObsSat.data());
      SatelliteStatistics(out, jb, nObsSat.data(), nNullObsSat.data());
    }
  } catch (const pcap::Ended&) {
    // As the parts do: the file ends where the failed satellite's block
    // would begin.
    sink.Flush();
    if (jb.file.seekable && ::ftruncate(jb.file.fd, static_cast<off_t>(satAt)) != 0)
      jb.file.bad = true;
    throw;
  }
  EndStatistics(jb);
}

// Tasks of the writing, taken by the pool's threads lowest key first: the
// systems' tasks in system order, each system's parts right after it.
class TaskPool {
 public:
  void Push(int key, std::function<void()> f) {
    std::lock_guard<std::mutex> lk(m_);
    tasks_.push_back({key, seq_++, std::move(f)});
    ++pending_;
    cv_.notify_one();
  }
  // Runs tasks until none is left or pending (a task may push more).
  void Run() {
    for (;;) {
      std::function<void()> f;
      {
        std::unique_lock<std::mutex> lk(m_);
        cv_.wait(lk, [this] { return !tasks_.empty() || pending_ == 0; });
        if (tasks_.empty()) return;
        size_t best = 0;
        for (size_t i = 1; i < tasks_.size(); ++i)
          if (tasks_[i].key < tasks_[best].key ||
              (tasks_[i].key == tasks_[best].key && tasks_[i].seq < tasks_[best].seq))
            best = i;
        f = std::move(tasks_[best].f);
        tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(best));
      }
      f();
      std::lock_guard<std::mutex> lk(m_);
      if (--pending_ == 0) cv_.notify_all();
    }
  }

 private:
  struct Task {
    int key;
    long seq;
    std::function<void()> f;
  };
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<Task> tasks_;
  long seq_ = 0;
  int pending_ = 0;
};

// The statistics of the parts in satellite order, the end of the report
// section and the file closed; an error frame of a part ends the system
// after the statistics of the satellites before it and its label.
void FinishParts(SysJob& jb) {
  std::ostream& out = jb.rec.Out();
  const myList<rSat>& uSat = *jb.uSat;
  const size_t nT = static_cast<size_t>(jb.nType > 0 ? jb.nType : 0);
  for (const std::unique_ptr<RowPart>& part : jb.parts) {
    for (int32_t j = part->j0; j < part->j1; ++j) {
      if (!jb.isSat(j)) continue;
      SatelliteLabel(out, uSat(j));
      if (j == part->failedSat) {
        // The file ends where the failed satellite's block would begin, as
        // after the satellites before it.
        if (::ftruncate(jb.file.fd, part->failedAt) != 0) jb.file.bad = true;
        part->rec.CopyTo(jb.rec);
        jb.rec.SetFailed();
        return;
      }
      SatelliteStatistics(out, jb, jb.nObs.data() + static_cast<size_t>(j) * nT,
                          jb.nNull.data() + static_cast<size_t>(j) * nT);
    }
  }
  EndStatistics(jb);
}

// One part's rows, each satellite's block from its planned offset on.
void WritePart(SysJob& jb, RowPart& part, const EpochTable& et) {
  const size_t nT = static_cast<size_t>(jb.nType > 0 ? jb.nType : 0);
  const size_t nC = jb.cols.size();
  RowSink sink(jb.file, part.at);
  pcap::Scope scope(part.rec);
  int32_t j = part.j0;
  off_t satAt = part.at;
  try {
    for (; j < part.j1; ++j) {
      if (!jb.isSat(j)) continue;
      satAt = sink.Offset();
      WriteSatelliteRows(jb, j, jb.oc, et, sink, jb.wCache.data() + static_cast<size_t>(j) * nC,
                         jb.nObs.data() + static_cast<size_t>(j) * nT,
                         jb.nNull.data() + static_cast<size_t>(j) * nT);
    }
    sink.Flush();
  } catch (const pcap::Ended&) {
    sink.Flush();
    part.failedSat = j;
    part.failedAt = satAt;
  }
}

// Rows of the kept epochs: the occurrences, then the rows in file order, or,
// when no row can draw a warning and the file is a regular one, in parts
// written at their places by the pool's threads (FinishParts ends the
// system when the last part is done). done is called once the system is
// finished.
void WriteRows(Velkarn& rp, SysJob& jb, const EpochTable& et, TaskPool& pool, int key,
               const std::function<void()>& done) {
  {
    pcap::Scope scope(jb.rec);
    try {
      FindOccurrences(rp, jb, et, jb.oc);
      if (!jb.quiet) {
        WriteRowsInOrder(jb, et);
        done();
        return;
      }
      jb.sink->Flush();  // the headings, at the start of the file
    } catch (const pcap::Ended&) {
      done();
      return;
    }
  }
  off_t at = ::lseek(jb.file.fd, 0, SEEK_CUR);
  const myList<rSat>& uSat = *jb.uSat;
  const int32_t nU = std::min(uSat.Length(), jb.isSat.Length());
  const size_t nT = static_cast<size_t>(jb.nType > 0 ? jb.nType : 0);
  jb.nObs.assign(static_cast<size_t>(nU > 0 ? nU : 0) * nT, 0);
  jb.nNull.assign(jb.nObs.size(), 0);
  // Parts of about an equal number of rows.
  const size_t perPart = std::max<size_t>(jb.oc.occ.size() / kPartsPerSystem, kPartRowsMin);
  size_t rows = 0;
  for (int32_t j = 0; j < nU; ++j) {
    if (jb.parts.empty() || rows >= perPart) {
      if (!jb.parts.empty()) jb.parts.back()->j1 = j;
      jb.parts.emplace_back(new RowPart);
      jb.parts.back()->j0 = j;
      jb.parts.back()->at = at;
      rows = 0;
    }
    if (!jb.isSat(j)) continue;
    const int32_t o = jb.oc.owner[static_cast<size_t>(j)];
    if (o >= 0)
      rows += static_cast<size_t>(jb.oc.start[static_cast<size_t>(o) + 1] -
                                  jb.oc.start[static_cast<size_t>(o)]);
    at += BlockBytes(jb, j, jb.oc, et);
  }
  if (jb.parts.empty()) {
    pcap::Scope scope(jb.rec);
    try {
      FinishParts(jb);
    } catch (const pcap::Ended&) {
    }
    done();
    return;
  }
  jb.parts.back()->j1 = nU;
  jb.partsLeft = static_cast<int>(jb.parts.size());
  for (const std::unique_ptr<RowPart>& part : jb.parts) {
    RowPart* pp = part.get();
    pool.Push(key, [&jb, pp, &et, done] {
      WritePart(jb, *pp, et);
      if (--jb.partsLeft != 0) return;
      {
        pcap::Scope scope(jb.rec);
        try {
          FinishParts(jb);
        } catch (const pcap::Ended&) {
        }
      }
      done();
    });
  }
}

// Whether no row of the system can draw a warning (every chosen type is one
// of the system's codes and, in METER mode, every phase type has its
// wavelength for every available satellite without a word), with those
// wavelengths kept per satellite and column.
void SettleQuiet(SysJob& jb) {
  const myList<rSat>& uSat = *jb.uSat;
  const int32_t nU = std::min(uSat.Length(), jb.isSat.Length());
  const size_t nC = jb.cols.size();
  jb.quiet = jb.file.seekable;
  for (const Column& c : jb.cols)
    if (!c.list) jb.quiet = false;
  if (!jb.quiet) return;
  jb.wCache.assign(static_cast<size_t>(nU > 0 ? nU : 0) * nC, 1.0L);
  if (!jb.meter) return;
  for (int32_t j = 0; j < nU && jb.quiet; ++j) {
    if (!jb.isSat(j)) continue;
    for (size_t ci = 0; ci < nC && jb.quiet; ++ci) {
      const Column& c = jb.cols[ci];
      if (!c.phase) continue;
      pcap::Record probe;
      long double w = 0;
      {
        pcap::Scope scope(probe);
        try {
          rSat rs = uSat(j);
          w = rxObsType::GetWaveLength(c.code, rs);
        } catch (const pcap::Ended&) {
        }
      }
      if (!probe.Empty() || probe.Failed() || !(std::fabs(w) >= kMinWaveLength)) jb.quiet = false;
      jb.wCache[static_cast<size_t>(j) * nC + ci] = w;
    }
  }
}

// The staged rows of a system copied into its own file, emptied only now
// (as the writing of the system in its turn would have emptied it), and the
// staged file removed; false when the copy failed.
bool CommitStage(SysJob& jb) {
  if (jb.stage.empty()) return true;
  bool ok = false;
  const int in = ::open(jb.stage.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(jb.oFile, O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (in >= 0 && out >= 0) {
    OutFile dst;
    dst.fd = out;
    static char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) dst.bad = true;
      if (n <= 0 || dst.bad) break;
      WriteAll(dst, buf, static_cast<size_t>(n), -1);
    }
    ok = !dst.bad;
  }
  if (in >= 0) ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  ::unlink(jb.stage.c_str());
  jb.stage.clear();
  return ok;
}

// A staged file that is not to be copied in: removed.
void DropStage(SysJob& jb) {
  if (!jb.stage.empty()) ::unlink(jb.stage.c_str());
  jb.stage.clear();
}

// Writes the systems of jobs in order: the heading steps here, one after
// the other; the rows of the systems whose heading step passed on a pool of
// threads, each system's report and warnings written out in the order of
// the systems as soon as the systems before it are done. An error ends the
// run after what the systems before it wrote; the files that later systems
// began (and that were not there before) are removed again.
void WriteSystems(Velkarn& rp, std::vector<std::unique_ptr<SysJob>>& jobs, const char* DescS,
                  const char* const* DescO, const EpochTable& et) {
  const size_t nJob = jobs.size();
  size_t nHead = 0;  // jobs whose heading step passed
  bool failed = false;
  for (; nHead < nJob; ++nHead) {
    SysJob& jb = *jobs[nHead];
    pcap::Scope scope(jb.rec);
    try {
      WriteHead(rp, jb, DescS, DescO[nHead], et);
    } catch (const pcap::Ended&) {
      failed = true;
      break;
    }
    SettleQuiet(jb);
  }

  std::mutex m;
  std::condition_variable cv;
  std::vector<char> done(nHead, 0);
  std::atomic<bool> stop{false};
  // The tasks run on the pool's threads (a system's kept text then waits
  // for its turn beyond a limit); false when they run on this thread.
  std::atomic<bool> onPool{true};
  TaskPool pool;
  // A system whose output file is the file of a system before it (two names
  // of one file) begins its rows when that system is done, on the file
  // emptied again, as if it had been opened only then.
  std::function<void(size_t)> launch = [&](size_t i) {
    const int key = static_cast<int>(i);
    pool.Push(key, [&, i, key] {
      SysJob& jb = *jobs[i];
      auto finished = [&m, &cv, &done, &jobs, &launch, i, nHead] {
        {
          std::lock_guard<std::mutex> lk(m);
          done[i] = 1;
        }
        cv.notify_all();
        for (size_t k = i + 1; k < nHead; ++k)
          if (jobs[k]->after == static_cast<int>(i)) launch(k);
      };
      if (stop) {
        finished();
        return;
      }
      if (jb.after >= 0 && ::ftruncate(jb.file.fd, 0) != 0) jb.file.bad = true;
      if (onPool) jb.rec.Hold(kHoldLimit);
      WriteRows(rp, jb, et, pool, key, finished);
    });
  };
  for (size_t i = 0; i < nHead; ++i) {
    for (size_t k = 0; k < i; ++k)
      if (jobs[k]->file.dev == jobs[i]->file.dev && jobs[k]->file.ino == jobs[i]->file.ino)
        jobs[i]->after = static_cast<int>(k);
    if (jobs[i]->after < 0) launch(i);
  }
  unsigned hw = std::thread::hardware_concurrency();
  if (hw == 0) hw = 1;
  const size_t nThread = nHead == 0 ? 0 : std::min<size_t>(hw, kMaxThreads);
  std::vector<std::thread> threads;
  try {
    for (size_t t = 0; t < nThread; ++t) threads.emplace_back([&pool] { pool.Run(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for will do; without any, the tasks run here,
    // one after the other, before their output is written out.
  }
  if (threads.empty() && nHead > 0) {
    onPool = false;
    pool.Run();
  }

  size_t last = nJob;  // the last job written out
  bool copyFailed = false;
  for (size_t i = 0; i < nHead; ++i) {
    jobs[i]->rec.GoLive();
    {
      std::unique_lock<std::mutex> lk(m);
      cv.wait(lk, [&] { return done[i] != 0; });
    }
    last = i;
    // A write failure of the copy is said as a failure of the writing.
    if (!CommitStage(*jobs[i]) && !jobs[i]->rec.Failed()) copyFailed = true;
    if (jobs[i]->rec.Failed() || copyFailed) {
      failed = true;
      stop = true;
      for (size_t j = i + 1; j < nHead; ++j) jobs[j]->rec.Discard();
      break;
    }
  }
  for (std::thread& t : threads) t.join();
  for (auto& jb : jobs) DropStage(*jb);
  if (copyFailed) {
    char warn[512];
    std::snprintf(warn, sizeof warn, "Output observation file >%s< could not be written!",
                  jobs[last]->oFile);
    for (size_t i = last + 1; i < nHead; ++i)
      if (jobs[i]->file.fd >= 0) ::close(jobs[i]->file.fd);
    ProgramError(kPgm, warn);
  }
  if (failed && (last == nJob || !jobs[last]->rec.Failed())) {
    last = nHead;  // the heading step of this job failed
    jobs[last]->rec.GoLive();
  }
  if (last < nJob) jobs[last]->rec.HandFormatOn();
  if (!failed) return;
  for (size_t i = last + 1; i < nHead; ++i) {
    SysJob& jb = *jobs[i];
    if (jb.file.fd >= 0) ::close(jb.file.fd);
    jb.file.fd = -1;
    if (!jb.existed && jb.after < 0) std::remove(jb.oFile);
  }
  pcap::EndRun();
}

}  // namespace

// ---------------------------------------------------------------------------
// Formatting and the epoch filter
// ---------------------------------------------------------------------------

namespace fpo {

char* PutObsField(char* p, const long double& value, unsigned lli, unsigned ss) {
  if (std::fabs(value) > kShowLimit) {
    const int n = FormatFixed(p, value, kObsValueWidth, kObsValueDec);
    // The indicators are single digits as read; more than two would widen
    // the field as well.
    if (n != kObsValueWidth || !std::isfinite(value) || lli > 99 || ss > 99) return nullptr;
    p += n;
    p = PutIndicator(p, lli);
    return PutIndicator(p, ss);
  }
  std::memcpy(p, kEmptyField, kObsFieldLen);
  return p + kObsFieldLen;
}

bool KeepEpoch(long double sod, long double interval, long double eRound) {
  if (!(interval > 0) || !(eRound > 0)) return false;
  const long double r = std::fabs(std::fmod(sod, interval));
  const long double d = r < interval - r ? r : interval - r;
  return d < eRound;
}

double NullShare(int nNull, int nWritten) {
  if (nWritten == 0) return 0.0;
  return static_cast<double>(nNull) / static_cast<double>(nWritten) * 100;
}

void PrintCarrierLines(char sys, myList<rSat>& uSat, myList<bool>& isSat, std::ostream& out) {
  const SysRow* s = FindSys(sys);
  if (!s) return;
  out << std::fixed;
  if (sys != 'R') {
    for (int k = 0; k < s->nBands; ++k) {
      std::string label = std::string("  Signal ") + s->bandName[k];
      label.resize(static_cast<size_t>(s->labelLen - 1), ' ');
      label += ':';
      out << label << std::setw(7) << std::setprecision(2)
          << gConst.GetWaveLength(s->band[k]) * 100 << " cm /" << std::setw(10)
          << std::setprecision(3) << gConst.GetFrequency(s->band[k]) * 0.000001L << " MHz\n";
    }
    out << '\n';
    return;
  }
  out << "  SAT\\Signal  ";
  for (int k = 0; k < s->nBands; ++k) {
    std::string title = std::string(s->bandName[k]) + std::string(13, ' ');
    out << std::setw(30) << title;
  }
  out << '\n';
  PrintChar('-', 162, out, 2);
  for (int32_t j = 0; j < uSat.Length() && j < isSat.Length(); ++j) {
    if (!isSat(j)) continue;
    rSat& rs = uSat(j);
    char id[8];
    std::snprintf(id, sizeof id, "%c%02u", rs.GetISys(), rs.GetSPrn());
    out << "  " << id << "         ";
    for (int k = 0; k < s->nBands; ++k) {
      out << std::setw(11) << std::setprecision(2) << gConst.GetWaveLength(s->band[k], rs) * 100
          << " cm /" << std::setw(10) << std::setprecision(3)
          << gConst.GetFrequency(s->band[k], rs) * 0.000001L << " MHz";
    }
    out << '\n';
  }
  PrintChar('-', 162, out, 2);
  out << '\n';
}

}  // namespace fpo

// ---------------------------------------------------------------------------
// The writer and the driver
// ---------------------------------------------------------------------------

void PrintObs(Velkarn& rp, pObsG& Obs, rxObsType& rObsType, myList<rSat>& lSat,
              myList<rSat>& uSat, char* oFile, char Sys, const char* sDesc, char* DescS,
              char* DescO) {
  const SysRow* s = FindSys(Sys);
  if (!s) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "Satellite system identificator >%c< UNDEFINED!", Sys);
    ProgramError(kPgm, msg);
  }
  EpochTable et;
  BuildEpochTable(rp, et);
  std::vector<std::unique_ptr<SysJob>> jobs;
  jobs.emplace_back(new SysJob);
  SysJob& jb = *jobs.back();
  jb.sr = *s;
  jb.sr.desc = sDesc;
  jb.obs = &Obs;
  jb.oType = &rObsType;
  jb.lSat = &lSat;
  jb.uSat = &uSat;
  jb.oFile = oFile;
  const char* descO[1] = {DescO};
  WriteSystems(rp, jobs, DescS, descO, et);
}

void PrintObs(Velkarn& rp) {
  const bool V = rp.Verbose.IsSet();
  if (V) ProgramCerrPrint(kPgm, "PrintObs()", "PRINTING GNSS OBSERVATIONS FROM RINEX [3|4].XX FILE",
                          '-');
  ProgramSubTitle("PRINTING RINEX [3|4].XX OBSERVATIONS:", 0);
  std::cout << '\n';

  char DescSAT[512];
  if (rp.Sat.IsSet()) {
    std::snprintf(DescSAT, sizeof DescSAT, " User defined list");
  } else {
    rp.Sat.SetManually(rp.rObs.rDSum.lSat);
    std::snprintf(DescSAT, sizeof DescSAT, " Default - all sistem satellites in RINEX file");
  }

  EpochTable et;
  std::vector<std::unique_ptr<SysJob>> jobs;
  const char* descO[kNSys];
  for (int k = 0; k < kNSys; ++k) {
    const SysRow& s = kSys[k];
    pChars& oFile = rp.*s.oFile;
    rxObsType& oType = rp.rObs.*s.oType;
    if (!oFile.IsSet() || !oType.IsSet() || rp.rObs.rDSum.*s.nLines == 0) continue;
    pObsG& obs = rp.*s.obs;
    if (obs.IsSet()) {
      descO[jobs.size()] = " User defined list";
    } else {
      obs.SetManually(oType);
      descO[jobs.size()] = " Default - all sistem observations in RINEX file";
    }
    if (jobs.empty()) BuildEpochTable(rp, et);
    jobs.emplace_back(new SysJob);
    SysJob& jb = *jobs.back();
    jb.sr = s;
    jb.obs = &obs;
    jb.oType = &oType;
    jb.lSat = &(rp.rObs.rDSum.*s.lSat);
    jb.uSat = &(rp.Sat.*s.rec);
    jb.oFile = oFile.Rec;
  }
  // The systems' files are written at the same time only when no system
  // after the first would replace a file that is there before the run: an
  // error while writing one system must leave the files of the systems
  // after it as they were, and a file that a later system began could not
  // be given back. Otherwise the systems are written one after the other,
  // each (its parts still on the pool) only when the one before it is done.
  // An older regular file that the run may write is kept as it is by
  // staging the system's rows beside it until its turn; any other older
  // output (a device, a pipe) makes the systems be written in turn.
  bool later = false;
  struct stat st;
  for (size_t i = 1; i < jobs.size() && !later; ++i)
    if (::lstat(jobs[i]->oFile, &st) == 0)
      later = ::stat(jobs[i]->oFile, &st) != 0 || !S_ISREG(st.st_mode) ||
              ::access(jobs[i]->oFile, W_OK) != 0;
  for (size_t i = 1; i < jobs.size() && !later; ++i) {
    if (::lstat(jobs[i]->oFile, &st) != 0) continue;
    char* real = ::realpath(jobs[i]->oFile, nullptr);
    if (!real) {
      later = true;
      break;
    }
    std::string tmp(real);
    std::free(real);
    const size_t slash = tmp.rfind('/');
    tmp.insert(slash + 1, ".");
    tmp += ".XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
      later = true;
      break;
    }
    ::close(fd);
    jobs[i]->stage = name.data();
  }
  if (later)
    for (auto& jb : jobs) DropStage(*jb);
  if (!later) {
    WriteSystems(rp, jobs, DescSAT, descO, et);
  } else {
    for (size_t i = 0; i < jobs.size(); ++i) {
      std::vector<std::unique_ptr<SysJob>> one;
      one.push_back(std::move(jobs[i]));
      WriteSystems(rp, one, DescSAT, descO + i, et);
    }
  }

  if (V) ProgramCerrPrint(kPgm, "PrintObs()", "++-", '-');
}
