// fPrintObs: per-system observation files and the writer's report section.
// One writer serves all seven systems through a table of per-system facts.

#include "fPrintObs.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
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
  int32_t rxDataSum::*nLines;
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

// Buffered output to the file: rows are formatted in place at the end of
// one block, which is written whenever it fills, and once more at the end.
class RowSink {
 public:
  explicit RowSink(std::ofstream& os) : out_(os), buf_(kBlock + kRowMax) {}
  // Room for one row of up to kRowMax characters; End takes its end.
  char* Row() { return buf_.data() + used_; }
  void End(const char* p) {
    used_ = static_cast<size_t>(p - buf_.data());
    if (used_ >= kBlock) Flush();
  }
  void Put(const char* s, size_t n) {
    if (used_ + n > buf_.size()) Flush();
    if (n > buf_.size()) {
      out_.write(s, static_cast<std::streamsize>(n));
      return;
    }
    std::memcpy(buf_.data() + used_, s, n);
    End(buf_.data() + used_ + n);
  }
  void Put(const char* s) { Put(s, std::strlen(s)); }
  void Flush() {
    if (used_ > 0) out_.write(buf_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

  static constexpr size_t kBlock = 1 << 20;
  static constexpr size_t kRowMax = 8192;

 private:
  std::ofstream& out_;
  std::vector<char> buf_;
  size_t used_ = 0;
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

// Appends one observation field of 18 characters (NORINEX observation
// layout): value in 14 with 3 decimals, LLI and SS in 2 each, or the empty
// field when the value is not shown.
char* PutObsField(char* p, const long double& value, unsigned lli, unsigned ss) {
  if (std::fabs(value) > kShowLimit) {
    p += FormatFixed(p, value, kObsValueWidth, kObsValueDec);
    p = PutIndicator(p, lli);
    return PutIndicator(p, ss);
  }
  std::memcpy(p, kEmptyField, kObsFieldLen);
  return p + kObsFieldLen;
}

// Epoch texts and filter flags of the observation file, built once per run
// for all systems.
struct EpochTable {
  std::vector<char> keep;          // the epoch passes the filters
  std::vector<uint32_t> textPos;   // start of the epoch's text in text
  std::string text;                // date and time, two blanks, MJD form
};

void BuildEpochTable(Velkarn& rp, EpochTable& et) {
  rxO& ro = rp.rObs;
  const int32_t nE = ro.rDSum.nEpoch;
  et.keep.assign(static_cast<size_t>(nE > 0 ? nE : 0), 0);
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
    bool keep = fpo::KeepEpoch(eph.GetSecond(), interval, round);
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

// One occurrence of a chosen satellite: the epoch and its position in the
// epoch's list of the system.
struct Occurrence {
  int32_t iE;
  int32_t iS;
};

// One output column: a chosen type that the header holds.
struct Column {
  int index;   // position in the chosen list
  int code;
  bool phase;  // kind L
  myList<rObs> rxEObsData::*list;  // nullptr: not one of the system's codes
  char name[8];
};

void StatCell(int written, int nulls) {
  std::cout << std::setw(7) << written << "[" << std::fixed << std::setprecision(1)
            << std::setw(5) << fpo::NullShare(nulls, written) << "]";
}

void WriteSystem(Velkarn& rp, pObsG& Obs, rxObsType& rObsType, myList<rSat>& lSat,
                 myList<rSat>& uSat, const char* oFile, const SysRow& sr, const char* DescS,
                 const char* DescO, const EpochTable& et) {
  char desc[512];
  char warn[512];
  std::ostream& cout = std::cout;

  std::snprintf(desc, sizeof desc, "Printing observations: %s", sr.desc);
  if (rp.Verbose.IsSet()) ProgramCerrPrintItem(kPgm, "PrintObsG()", desc, "", 0, 0);
  std::snprintf(desc, sizeof desc, "PRINTING OBSERVATIONS: %s", sr.desc);
  ProgramSubSubTitle(desc, 0);

  // Availability of the chosen satellites and types.
  myList<bool> isSat;
  rp.Sat.Check(lSat, isSat, sr.letter);
  rp.Sat.PrintAvailable(DescS, isSat, sr.letter, cout);
  myList<bool> isObs;
  Obs.Check(rObsType, isObs);
  Obs.PrintAvailable(DescO, isObs, sr.letter, cout);

  fpo::PrintCarrierLines(sr.letter, uSat, isSat, cout);

  const int32_t nType = Obs.ObsT.nType;

  std::ofstream oStr(oFile, std::ios::out | std::ios::trunc);
  if (!oStr.is_open()) {
    std::snprintf(warn, sizeof warn, "Output observation file >%s< can not be opened!", oFile);
    ProgramError(kPgm, warn);
  }
  eaPosns::NDec = kAngleDec;
  eaPosns::Width = kAngleWidth;
  RowSink sink(oStr);

  const bool orbit = rp.peFileName.IsSet();
  // A receiver position is needed for the angles; without one they are
  // written as missing.
  const xyz& rec = rp.rObs.rMarker.aprX;
  const bool hasRec =
      rp.rObs.rMarker.bIsSetPosition && !(rec.GetX() == 0 && rec.GetY() == 0 && rec.GetZ() == 0);
  if (orbit && !hasRec) {
    std::snprintf(warn, sizeof warn,
                  "No receiver position (APPROX POSITION XYZ) in RINEX file - ELEVATION and "
                  "AZIMUTH of %s satellites not computed!",
                  sr.desc);
    ProgramWarning(kPgm, warn);
  }

  // Headings of the report's statistics and of the file.
  std::vector<Column> cols;
  cout << "  SATELLITE  ";
  sink.Put(kFileHead);
  if (orbit) sink.Put(kFileHeadAngles);
  for (int32_t i = 0; i < nType; ++i) {
    if (!isObs(i)) continue;
    Column c;
    c.index = i;
    c.code = Obs.ObsT.Type(i);
    c.phase = CodeKind(c.code) == 1;
    c.list = rxEObsData::ListMember(sr.letter, c.code);
    std::memset(c.name, 0, sizeof c.name);
    rxObsType::GetObsDescription(c.code, c.name);
    cols.push_back(c);
    cout << std::setw(7) << c.name << "  %NULL";
    char* p = sink.Row();
    p += std::snprintf(p, 32, "%14s    ", c.name);
    sink.End(p);
  }
  const int nObs = static_cast<int>(cols.size());
  cout << '\n';
  sink.Put("\n", 1);
  PrintChar('-', 14 * nObs + 11, 2);
  {
    const int nDash = kFileRuleBase + kObsFieldLen * nObs + (orbit ? 2 * kAngleWidth : 0);
    std::string rule(static_cast<size_t>(nDash) + 2, '-');
    rule[0] = '#';
    rule.back() = '\n';
    sink.Put(rule.data(), rule.size());
  }

  // Rows, satellite by satellite. One pass over the epochs' satellite lists
  // of the system finds every occurrence of the available chosen
  // satellites (first counted, then stored in satellite order) and, with an
  // orbit file, computes its elevation and azimuth epoch by epoch, so that
  // the orbit's interpolation weights of an epoch serve all its satellites.
  const int32_t nU = uSat.Length();
  const int32_t nE = rp.rObs.rDSum.nEpoch;
  const size_t nC = cols.size();
  int32_t firstOf[100];  // first available chosen satellite of each number
  for (int32_t& f : firstOf) f = -1;
  std::vector<int32_t> owner(static_cast<size_t>(nU > 0 ? nU : 0), -1);
  for (int32_t j = 0; j < nU && j < isSat.Length(); ++j) {
    if (!isSat(j)) continue;
    const unsigned prn = uSat(j).GetSPrn();
    if (prn >= 100) continue;
    if (firstOf[prn] < 0) firstOf[prn] = j;
    owner[static_cast<size_t>(j)] = firstOf[prn];  // a satellite chosen twice: its first place
  }

  const bool angles = orbit && hasRec;
  ReceiverFrame frame;
  if (angles) SetReceiverFrame(rec, rp.eGRS80, frame);
  eaPos ea;
  xyz xs;
  std::vector<long double> angE, angA;  // [deg]
  std::vector<char> angOK;

  // start[j] .. start[j + 1] - 1: the occurrences of satellite j.
  std::vector<int32_t> start(static_cast<size_t>(nU > 0 ? nU : 0) + 1, 0);
  std::vector<Occurrence> occ;
  std::vector<int32_t> fill;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (size_t j = 0; j + 1 < start.size(); ++j) start[j + 1] += start[j];
      occ.resize(static_cast<size_t>(start.back()));
      fill.assign(start.begin(), start.end() - 1);
      if (angles) {
        angE.resize(occ.size());
        angA.resize(occ.size());
        angOK.assign(occ.size(), 0);
      }
    }
    for (int32_t iE = 0; iE < nE; ++iE) {
      if (!et.keep[static_cast<size_t>(iE)]) continue;
      rxEObsData& ep = rp.rObs.rEOData(iE);
      const myList<rSat>& sats = ep.*sr.epochSat;
      const int32_t n = ep.*sr.epochNSat;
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
        occ[static_cast<size_t>(k)] = {iE, iS};
        if (!angles) continue;
        rSat rs = s;
        mjd when = ep.eph;
        rp.peData.CalcSatPosition(rs, when, xs);
        if (rp.peData.GetPositionStatus()) {
          long double el, az;
          SatelliteAzimuthElevation(frame, xs, el, az);
          ea.Set(el, az);
          angE[static_cast<size_t>(k)] = rad2deg(ea.GetE());
          angA[static_cast<size_t>(k)] = rad2deg(ea.GetA());
          angOK[static_cast<size_t>(k)] = 1;
        }
      }
    }
  }

  // Where the values of each column lie in each kept epoch: the rows of a
  // satellite then read them without walking the epoch's lists, and the
  // values of rows ahead are fetched early.
  std::vector<const rObs*> colData(static_cast<size_t>(nE > 0 ? nE : 0) * nC, nullptr);
  std::vector<int32_t> colLen(colData.size(), 0);
  for (int32_t iE = 0; iE < nE; ++iE) {
    if (!et.keep[static_cast<size_t>(iE)]) continue;
    const rxEObsData& ep = rp.rObs.rEOData(iE);
    for (size_t ci = 0; ci < nC; ++ci) {
      if (!cols[ci].list) continue;
      const myList<rObs>& L = ep.*cols[ci].list;
      colData[static_cast<size_t>(iE) * nC + ci] = L.Length() > 0 ? L.v : nullptr;
      colLen[static_cast<size_t>(iE) * nC + ci] = L.Length();
    }
  }
  const rObs blank;
  const bool meter = rp.oUnit.TestParse("METER");
  std::vector<int> nObsSat(static_cast<size_t>(nType > 0 ? nType : 0), 0);
  std::vector<int> nNullObsSat(nObsSat.size(), 0);
  char satText[8];
  constexpr int32_t kAhead = 4;  // rows whose values are fetched ahead

  for (int32_t j = 0; j < nU && j < isSat.Length(); ++j) {
    if (!isSat(j)) continue;
    rSat rsi = uSat(j);
    std::snprintf(satText, sizeof satText, "%c%02u", rsi.GetISys(), rsi.GetSPrn());
    std::snprintf(desc, sizeof desc, "%9c%02u  ", rsi.GetISys(), rsi.GetSPrn());
    cout << desc;
    std::fill(nObsSat.begin(), nObsSat.end(), 0);
    std::fill(nNullObsSat.begin(), nNullObsSat.end(), 0);

    const int32_t o = owner[static_cast<size_t>(j)];
    const int32_t b = o >= 0 ? start[static_cast<size_t>(o)] : 0;
    const int32_t e = o >= 0 ? start[static_cast<size_t>(o) + 1] : 0;
    for (int32_t k = b; k < e; ++k) {
      const Occurrence& oc = occ[static_cast<size_t>(k)];
      if (k + kAhead < e) {
        const Occurrence& oa = occ[static_cast<size_t>(k + kAhead)];
        for (size_t ci = 0; ci < nC; ++ci) {
          const rObs* d = colData[static_cast<size_t>(oa.iE) * nC + ci];
          if (d && oa.iS < colLen[static_cast<size_t>(oa.iE) * nC + ci])
            __builtin_prefetch(d + oa.iS);
        }
      }
      // data() + offset: with no column of the file (nC = 0) the tables are
      // empty, and indexing them would bind a reference to nothing.
      const rObs* const* rowData = colData.data() + static_cast<size_t>(oc.iE) * nC;
      const int32_t* rowLen = colLen.data() + static_cast<size_t>(oc.iE) * nC;
      char* p = sink.Row();
      const uint32_t t0 = et.textPos[static_cast<size_t>(oc.iE)];
      const uint32_t t1 = et.textPos[static_cast<size_t>(oc.iE) + 1];
      std::memcpy(p, et.text.data() + t0, t1 - t0);
      p += t1 - t0;
      std::memcpy(p, satText, 3);
      p += 3;

      if (orbit) {
        if (angles && angOK[static_cast<size_t>(k)]) {
          p += FormatFixed(p, angE[static_cast<size_t>(k)], kAngleWidth, kAngleDec);
          p += FormatFixed(p, angA[static_cast<size_t>(k)], kAngleWidth, kAngleDec);
        } else {
          std::memcpy(p, kNoAngle, kAngleWidth);
          p += kAngleWidth;
          std::memcpy(p, kNoAngle, kAngleWidth);
          p += kAngleWidth;
        }
      }

      for (size_t ci = 0; ci < nC; ++ci) {
        const Column& c = cols[ci];
        ++nObsSat[static_cast<size_t>(c.index)];
        long double wLen = 1;
        if (meter && c.phase) {
          wLen = rxObsType::GetWaveLength(c.code, rsi);
          if (std::fabs(wLen) < kMinWaveLength) {
            std::snprintf(warn, sizeof warn,
                          "Wavelength for %s satellite >%c%02u< and observation type >%s< NOT "
                          "DEFINED - aborting this satellite/observation pair!",
                          sr.word, rsi.GetISys(), rsi.GetSPrn(), c.name);
            ProgramWarning(kPgm, warn);
            ++nNullObsSat[static_cast<size_t>(c.index)];
            std::memcpy(p, kEmptyField, kObsFieldLen);
            p += kObsFieldLen;
            continue;
          }
        }
        if (!c.list) {
          std::snprintf(warn, sizeof warn, "%s Observation type: %d UNDEFINED!", sr.word, c.code);
          ProgramWarning(kPgm, warn);
          ++nNullObsSat[static_cast<size_t>(c.index)];
          std::memcpy(p, kEmptyField, kObsFieldLen);
          p += kObsFieldLen;
          continue;
        }
        const rObs& ob = oc.iS < rowLen[ci] ? rowData[ci][oc.iS] : blank;
        if (ob.IsNull()) ++nNullObsSat[static_cast<size_t>(c.index)];
        if (meter && c.phase) {
          const long double value = ob.obs * wLen;
          p = PutObsField(p, value, ob.lli, ob.ss);
        } else {
          p = PutObsField(p, ob.obs, ob.lli, ob.ss);  // read in place
        }
      }
      *p++ = '\n';
      sink.End(p);
    }
    sink.Put("\n", 1);
    for (const Column& c : cols)
      StatCell(nObsSat[static_cast<size_t>(c.index)], nNullObsSat[static_cast<size_t>(c.index)]);
    cout << '\n';
  }

  PrintChar('-', 14 * nObs + 11, 2);
  cout << "\n\n";
  sink.Flush();
  oStr.close();
  if (oStr.fail()) {
    std::snprintf(warn, sizeof warn, "Output observation file >%s< could not be written!", oFile);
    ProgramError(kPgm, warn);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Formatting and the epoch filter
// ---------------------------------------------------------------------------

namespace fpo {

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
  SysRow row = *s;
  row.desc = sDesc;
  EpochTable et;
  BuildEpochTable(rp, et);
  WriteSystem(rp, Obs, rObsType, lSat, uSat, oFile, row, DescS, DescO, et);
}

void PrintObs(Velkarn& rp) {
  const bool V = rp.Verbose.IsSet();
  if (V) ProgramCerrPrint(kPgm, "PrintObs()", "PRINTING GNSS OBSERVATIONS FROM RINEX [3|4].XX FILE",
                          '-');
  ProgramSubTitle("PRINTING RINEX [3|4].XX OBSERVATIONS:", 0);
  std::cout << '\n';

  char DescSAT[512];
  char DescOBS[512];
  if (rp.Sat.IsSet()) {
    std::snprintf(DescSAT, sizeof DescSAT, " User defined list");
  } else {
    rp.Sat.SetManually(rp.rObs.rDSum.lSat);
    std::snprintf(DescSAT, sizeof DescSAT, " Default - all sistem satellites in RINEX file");
  }

  EpochTable et;
  bool built = false;
  for (int k = 0; k < kNSys; ++k) {
    const SysRow& s = kSys[k];
    pChars& oFile = rp.*s.oFile;
    rxObsType& oType = rp.rObs.*s.oType;
    if (!oFile.IsSet() || !oType.IsSet() || rp.rObs.rDSum.*s.nLines == 0) continue;
    pObsG& obs = rp.*s.obs;
    if (obs.IsSet()) {
      std::snprintf(DescOBS, sizeof DescOBS, " User defined list");
    } else {
      obs.SetManually(oType);
      std::snprintf(DescOBS, sizeof DescOBS, " Default - all sistem observations in RINEX file");
    }
    if (!built) {
      BuildEpochTable(rp, et);
      built = true;
    }
    WriteSystem(rp, obs, oType, rp.rObs.rDSum.*s.lSat, rp.Sat.*s.rec, oFile.Rec, s, DescSAT,
                DescOBS, et);
  }

  if (V) ProgramCerrPrint(kPgm, "PrintObs()", "++-", '-');
}
