// fPrintObs: per-system observation files and the writer's report section.
// One writer serves all seven systems through a table of per-system facts.
//
// The systems are written one after the other, G R E C S J I. A system's
// file is opened (and emptied) only at its turn, and its heading, rows and
// statistics are written before the next system's file is opened: an error
// leaves the files of the systems before it complete, its own file a clean
// prefix (or as it was, when the error comes before its rows), and the
// files of the systems after it as they were, since they were never
// opened.
//
// Within a system, parts of its rows are formatted into memory on a pool of
// threads (fPrintObsRows, PartsInOrder). This thread alone writes: each part
// to the file in the order of the parts, its warnings to standard error and
// its satellites' lines to the report at its place. So every file, the
// report and standard error are the same with one thread or many.

#include "fPrintObs.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "PartsInOrder.h"
#include "Velkarn.h"
#include "fPrintObsRows.h"
#include "gdata/GNSSc.h"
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

const SysRow* FindSys(char sys) {
  for (const SysRow& s : kSys)
    if (s.letter == sys) return &s;
  return nullptr;
}

// Kind of an observation code: C 0, L 1, D 2, S 3.
int CodeKind(int code) { return (code / 100) % 10; }

// Worker threads that format rows at most, beside this thread, which
// formats too (fewer on a machine of fewer cores), the bytes of rows that
// one part holds about, and the parts formatted ahead of the one written
// per thread: what is in flight stays a few megabytes, whatever the size
// of the file.
constexpr unsigned kMaxThreads = 16;
constexpr size_t kPartBytes = 64 * 1024;
constexpr size_t kAheadPerThread = 2;

unsigned gRowThreads = 0;  // 0: the default of RowThreads; else the workers exactly

// The worker threads of the rows: those set by SetRowThreads, else one per
// core up to kMaxThreads, and none under a limit of the address space
// (ulimit -v): there the rows are formatted on this thread alone, since
// every further thread takes the address space of its stack and of its own
// allocation arena, tens of megabytes, so that a run with threads would
// fail for want of memory where one thread completes.
unsigned RowThreads() {
  if (gRowThreads > 0) return gRowThreads;
  struct rlimit lim;
  if (::getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) return 0;
  const unsigned hw = std::thread::hardware_concurrency();
  return std::max(1u, std::min(hw, kMaxThreads));
}

// The system's output file, opened as an output file stream opens it
// (created with mode 0666 less the umask, or emptied), and what has been
// written to it. Written in order only, so that after any failure the
// file is a prefix of what it was to hold.
//
// An older file is not emptied at the open but later, on a thread of its
// own, while the rows are being formatted (BeginEmptying), and the first
// write waits for that (FinishEmptying): freeing the blocks of a large
// file takes milliseconds that the run need not wait for. Emptying is one
// step for the file system (its size is 0 at once), so the older file is
// whole or empty at any moment, as with O_TRUNC. Whatever fails on the
// way, no byte is written before the file is empty: a file whose kind or
// size is not known is emptied as if it held bytes, a thread that the
// system does not give (std::system_error) leaves the emptying to this
// thread, and a write that finds the emptying not begun empties the file
// itself; an emptying that fails fails the first write, the older file
// whole. A failed allocation while the thread is made is thrown on, the
// emptying not begun. Until BeginEmptying the older file is untouched, so
// a frame or a failed allocation that ends the run before it leaves the
// file as it was.
class OutFile {
 public:
  explicit OutFile(const char* name) : name_(name) {}
  ~OutFile() {
    // An exception on its way to main's frame: an emptying under way ends
    // first, one not begun is not begun now.
    if (emptying_.joinable()) emptying_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  // Opens the file; an older file keeps its bytes for now.
  bool Open() {
    fd_ = ::open(name_, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    struct stat st;
    const bool known = ::fstat(fd_, &st) == 0;
    regular_ = !known || S_ISREG(st.st_mode);
    // Only a regular file holds bytes to remove (O_TRUNC does nothing to a
    // device or a pipe either).
    toEmpty_ = regular_ && (!known || st.st_size != 0);
    return true;
  }
  // Starts emptying an older file on a thread of its own.
  void BeginEmptying() {
    if (!toEmpty_) return;
    const int fd = fd_;
    int* failed = &emptyErr_;
    try {
      emptying_ = std::thread([fd, failed] {
        if (::ftruncate(fd, 0) != 0) *failed = errno;
      });
    } catch (const std::system_error&) {  // no thread to be had: emptied here
      EmptyHere();
    }
    toEmpty_ = false;
  }
  // All n bytes, or false (the file then holds what the system took).
  bool Write(const char* s, size_t n) {
    if (!FinishEmptying()) return false;
    while (n > 0) {
      const ssize_t k = ::write(fd_, s, n);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return false;
      s += k;
      n -= static_cast<size_t>(k);
      size_ += k;
    }
    return true;
  }
  // Back to its first `at` bytes (a regular file only; never longer).
  void CutTo(off_t at) {
    if (regular_ && at < size_ && ::ftruncate(fd_, at) == 0) size_ = at;
  }
  bool Close() {
    const bool emptied = FinishEmptying();
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 && emptied;
  }
  off_t Size() const { return size_; }
  const char* Name() const { return name_; }

 private:
  void EmptyHere() {
    if (::ftruncate(fd_, 0) != 0) emptyErr_ = errno;
  }
  // Ends the emptying of an older file: empties it here when it was not
  // begun, else waits for its thread. False when the file could not be
  // emptied.
  bool FinishEmptying() {
    if (toEmpty_) {
      toEmpty_ = false;
      EmptyHere();
    }
    if (emptying_.joinable()) emptying_.join();
    return emptyErr_ == 0;
  }

  const char* name_;
  int fd_ = -1;
  bool regular_ = false;
  bool toEmpty_ = false;  // an older file whose emptying is not begun
  off_t size_ = 0;
  std::thread emptying_;
  int emptyErr_ = 0;
};

// A write that failed (a full disk, a file-size limit, a device error):
// the file is closed and the run ends naming it.
[[noreturn]] void WriteFailed(OutFile& file) {
  file.Close();
  char msg[512];
  std::snprintf(msg, sizeof msg, "Output observation file >%s< could not be written!",
                file.Name());
  ProgramError(kPgm, msg);
}

// One system's writing: its facts and the inputs the driver settled.
struct SysJob {
  SysRow sr;
  pObsG* obs = nullptr;
  rxObsType* oType = nullptr;
  myList<rSat>* lSat = nullptr;
  myList<rSat>* uSat = nullptr;
  const char* oFile = nullptr;
};

void StatCell(std::ostream& out, int written, int nulls) {
  out << std::setw(7) << written << "[" << std::fixed << std::setprecision(1) << std::setw(5)
      << fpo::NullShare(nulls, written) << "]";
}

void SatelliteLabel(std::ostream& out, const rSat& rs) {
  char desc[32];
  std::snprintf(desc, sizeof desc, "%9c%02u  ", rs.GetISys(), rs.GetSPrn());
  out << desc;
}

// Statistics: one satellite's cells and the end of its line.
void SatelliteStatistics(std::ostream& out, const fpo::RowSetup& rs, const int* nObsSat,
                         const int* nNullObsSat) {
  for (const fpo::Column& c : rs.cols) StatCell(out, nObsSat[c.index], nNullObsSat[c.index]);
  out << '\n';
}

// Step 1, the heading: the report's subtitle, availability and carrier
// lines; the file opened; the columns; the file's heading and rule lines
// and the heading of the report's statistics.
void WriteHead(Velkarn& rp, const SysJob& jb, const char* DescS, const char* DescO,
               OutFile& file, fpo::RowSetup& rs, std::string& head) {
  char desc[512];
  char warn[512];
  std::ostream& out = std::cout;
  const SysRow& sr = jb.sr;
  pObsG& Obs = *jb.obs;

  std::snprintf(desc, sizeof desc, "Printing observations: %s", sr.desc);
  if (rp.Verbose.IsSet()) ProgramCerrPrintItem(kPgm, "PrintObsG()", desc, "", 0, 0);
  std::snprintf(desc, sizeof desc, "PRINTING OBSERVATIONS: %s", sr.desc);
  ProgramSubSubTitle(out, desc, 0);

  // Availability of the chosen satellites and types.
  rp.Sat.Check(*jb.lSat, rs.isSat, sr.letter);
  rp.Sat.PrintAvailable(DescS, rs.isSat, sr.letter, out);
  myList<bool> isObs;
  Obs.Check(*jb.oType, isObs);
  Obs.PrintAvailable(DescO, isObs, sr.letter, out);

  fpo::PrintCarrierLines(sr.letter, *jb.uSat, rs.isSat, out);

  rs.nType = Obs.ObsT.nType;
  if (!file.Open()) {
    std::snprintf(warn, sizeof warn, "Output observation file >%s< can not be opened!", jb.oFile);
    ProgramError(kPgm, warn);
  }

  rs.orbit = rp.peFileName.IsSet();
  // A receiver position is needed for the angles; without one they are
  // written as missing.
  const xyz& rec = rp.rObs.rMarker.aprX;
  const bool hasRec =
      rp.rObs.rMarker.bIsSetPosition && !(rec.GetX() == 0 && rec.GetY() == 0 && rec.GetZ() == 0);
  if (rs.orbit && !hasRec) {
    std::snprintf(warn, sizeof warn,
                  "No receiver position (APPROX POSITION XYZ) in RINEX file - ELEVATION and "
                  "AZIMUTH of %s satellites not computed!",
                  sr.desc);
    ProgramWarning(kPgm, warn);
  }
  if (rp.rObs.rDSum.nEpoch > 0 && rs.et->nOnGrid == 0) {
    std::snprintf(warn, sizeof warn,
                  "No epoch of RINEX file within the rounding error of the observation epoch "
                  "(-tr) >%Lg< s of the interval of results (-ti) >%Lg< s - no %s observations "
                  "written!",
                  static_cast<long double>(rp.eRound.Rec), static_cast<long double>(rp.Interval.Rec),
                  sr.desc);
    ProgramWarning(kPgm, warn);
  }
  rs.angles = rs.orbit && hasRec;
  if (rs.angles) SetReceiverFrame(rec, rp.eGRS80, rs.frame);
  rs.orbitData = &rp.peData;
  rs.epochs = rp.rObs.rEOData.v;
  rs.uSat = jb.uSat;
  rs.word = sr.word;
  rs.meter = rp.oUnit.TestParse("METER");

  // Headings of the report's statistics and of the file (written to it with
  // the first rows).
  head = fpo::kFileHead;
  if (rs.orbit) head += fpo::kFileHeadAngles;
  out << "  SATELLITE  ";
  for (int32_t i = 0; i < rs.nType; ++i) {
    if (!isObs(i)) continue;
    fpo::Column c;
    c.index = i;
    c.code = Obs.ObsT.Type(i);
    c.phase = CodeKind(c.code) == 1;
    c.list = rxEObsData::ListMember(sr.letter, c.code);
    std::memset(c.name, 0, sizeof c.name);
    rxObsType::GetObsDescription(c.code, c.name);
    rs.cols.push_back(c);
    out << std::setw(7) << c.name << "  %NULL";
    char title[32];
    std::snprintf(title, sizeof title, "%14s    ", c.name);
    head += title;
  }
  const int nObs = static_cast<int>(rs.cols.size());
  out << '\n';
  PrintChar('-', 14 * nObs + 11, out, 2);
  const int nDash = fpo::kFileRuleBase + fpo::kObsFieldLen * nObs +
                    (rs.orbit ? 2 * fpo::kAngleWidth : 0);
  head += "\n#";
  head.append(static_cast<size_t>(nDash), '-');
  head += '\n';
}

// A run of one satellite's rows that one task formats: occurrences k0 ..
// k1 - 1 of chosen satellite j; the first part of a satellite opens its
// line of the report, the last one adds the empty line to the file and
// ends the report's line.
struct RowPart {
  int32_t j, k0, k1;
  bool first, last;
};

// A part formatted: its bytes and its counters per type.
struct PartText {
  std::unique_ptr<char[]> data;
  size_t room = 0, size = 0;
  std::vector<int> nObs, nNull;
};

// The parts of the rows, satellite by satellite in the order of the chosen
// list, each of about kPartBytes.
std::vector<RowPart> PlanParts(const fpo::RowSetup& rs) {
  std::vector<RowPart> parts;
  const int32_t nU = std::min(rs.uSat->Length(), rs.isSat.Length());
  const size_t kept = static_cast<size_t>(rs.et->nKept);
  const size_t rowBytes = (kept ? rs.et->text.size() / kept : 0) + 3 +
                          (rs.orbit ? 2 * fpo::kAngleWidth : 0) +
                          fpo::kObsFieldLen * rs.cols.size() + 1;
  const int32_t perPart = static_cast<int32_t>(std::max<size_t>(1, kPartBytes / rowBytes));
  for (int32_t j = 0; j < nU; ++j) {
    if (!rs.isSat(j)) continue;
    const int32_t b = rs.oc.First(j), e = rs.oc.End(j);
    int32_t k = b;
    do {
      const int32_t k1 = std::min(e, k + perPart);
      parts.push_back({j, k, k1, k == b, k1 == e});
      k = k1;
    } while (k < e);
  }
  return parts;
}

// Step 3, the rows: the parts formatted on the pool and written here in
// order, each satellite's line of the report around its rows. An error
// frame of a row ends the run after the satellites before it: the file
// then ends where the failed satellite's block begins.
void WriteRows(const fpo::RowSetup& rs, const std::string& head, OutFile& file) {
  const std::vector<RowPart> parts = PlanParts(rs);
  if (parts.empty() && !file.Write(head.data(), head.size())) WriteFailed(file);
  const unsigned threads = RowThreads();
  const size_t window = kAheadPerThread * (threads + 1);
  std::vector<PartText> slots(window);
  const size_t nT = static_cast<size_t>(rs.nType > 0 ? rs.nType : 0);
  std::vector<int> nObsSat(nT, 0), nNullObsSat(nT, 0);
  off_t satAt = 0;  // where the current satellite's block begins
  bool writeFailed = false;

  auto format = [&](size_t i, size_t slot) {
    const RowPart& pt = parts[i];
    PartText& t = slots[slot];
    const size_t need = fpo::RowBytes(rs, pt.k0, pt.k1, pt.last) + fpo::kRowSlack;
    if (t.room < need) {
      t.data.reset();
      t.room = 0;
      t.data.reset(new char[need]);
      t.room = need;
    }
    t.nObs.assign(nT, 0);
    t.nNull.assign(nT, 0);
    char* end = fpo::FormatRows(rs, pt.j, pt.k0, pt.k1, pt.last, t.data.get(), t.nObs.data(),
                                t.nNull.data());
    t.size = static_cast<size_t>(end - t.data.get());
  };
  auto consume = [&](size_t i, size_t slot, const PartOutcome& o) {
    const RowPart& pt = parts[i];
    const PartText& t = slots[slot];
    if (i == 0 && !file.Write(head.data(), head.size())) {
      writeFailed = true;
      return false;
    }
    if (pt.first) {
      SatelliteLabel(std::cout, (*rs.uSat)(pt.j));
      std::fill(nObsSat.begin(), nObsSat.end(), 0);
      std::fill(nNullObsSat.begin(), nNullObsSat.end(), 0);
      satAt = file.Size();
    }
    if (!o.messages.empty()) ErrStream() << o.messages;
    if (o.ended) return false;
    if (!file.Write(t.data.get(), t.size)) {
      writeFailed = true;
      return false;
    }
    for (size_t k = 0; k < nT; ++k) {
      nObsSat[k] += t.nObs[k];
      nNullObsSat[k] += t.nNull[k];
    }
    if (pt.last) SatelliteStatistics(std::cout, rs, nObsSat.data(), nNullObsSat.data());
    return true;
  };
  // The older file is emptied once the workers are started, while the
  // first parts are formatted: from there on only the rows' formatting and
  // writing can fail. No frame can end the run between this and the first
  // write: a frame of the rows' formatting is kept with its part, and the
  // first part's is written out after the heading; what else can fail
  // there throws (a failed allocation), and the file's destructor waits
  // for the emptying before main writes the frame, so the file is then
  // empty. Every step before, which may end the run with a frame or a
  // failed allocation, the making of the workers included, leaves the
  // older file as it was.
  auto started = [&file] { file.BeginEmptying(); };
  if (PartsInOrder(parts.size(), window, threads, format, consume, started) == parts.size())
    return;
  // The workers have stopped.
  if (writeFailed) WriteFailed(file);
  file.CutTo(satAt);
  file.Close();
  EndRun();
}

// Step 4, the end of the statistics: the closing rule, and the file closed.
void EndStatistics(const fpo::RowSetup& rs, OutFile& file) {
  PrintChar('-', 14 * static_cast<int>(rs.cols.size()) + 11, std::cout, 2);
  std::cout << "\n\n";
  if (!file.Close()) WriteFailed(file);
}

// The writer of one system, its steps in order: the heading opens the file
// (only now, at the system's turn); the occurrences and the wavelengths
// settle what the rows read; the rows empty an older file and, with the
// end of the statistics, complete the file and close it. Nothing of a
// later system is touched before this returns.
void WriteSystem(Velkarn& rp, const SysJob& jb, const char* DescS, const char* DescO,
                 const fpo::EpochTable& et) {
  OutFile file(jb.oFile);
  fpo::RowSetup rs;
  rs.et = &et;
  std::string head;
  WriteHead(rp, jb, DescS, DescO, file, rs, head);
  fpo::FindOccurrences(rp, rs, jb.sr.epochSat, jb.sr.epochNSat);
  fpo::SettleWaveLengths(rs);
  WriteRows(rs, head, file);
  EndStatistics(rs, file);
}

}  // namespace

// ---------------------------------------------------------------------------
// Pieces of the report
// ---------------------------------------------------------------------------

namespace fpo {

double NullShare(int nNull, int nWritten) {
  if (nWritten == 0) return 0.0;
  return static_cast<double>(nNull) / static_cast<double>(nWritten) * 100;
}

void SetRowThreads(unsigned n) { gRowThreads = n; }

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
  fpo::EpochTable et;
  fpo::BuildEpochTable(rp, et);
  SysJob jb;
  jb.sr = *s;
  jb.sr.desc = sDesc;
  jb.obs = &Obs;
  jb.oType = &rObsType;
  jb.lSat = &lSat;
  jb.uSat = &uSat;
  jb.oFile = oFile;
  WriteSystem(rp, jb, DescS, DescO, et);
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

  // The epochs' texts, made at the first system written, serve them all.
  fpo::EpochTable et;
  bool haveEpochs = false;
  for (const SysRow& s : kSys) {
    pChars& oFile = rp.*s.oFile;
    rxObsType& oType = rp.rObs.*s.oType;
    if (!oFile.IsSet() || !oType.IsSet() || rp.rObs.rDSum.*s.nLines == 0) continue;
    pObsG& obs = rp.*s.obs;
    const char* descO = " User defined list";
    if (!obs.IsSet()) {
      obs.SetManually(oType);
      descO = " Default - all sistem observations in RINEX file";
    }
    if (!haveEpochs) fpo::BuildEpochTable(rp, et);
    haveEpochs = true;
    SysJob jb;
    jb.sr = s;
    jb.obs = &obs;
    jb.oType = &oType;
    jb.lSat = &(rp.rObs.rDSum.*s.lSat);
    jb.uSat = &(rp.Sat.*s.rec);
    jb.oFile = oFile.Rec;
    WriteSystem(rp, jb, DescSAT, descO, et);
  }

  if (V) ProgramCerrPrint(kPgm, "PrintObs()", "++-", '-');
}
