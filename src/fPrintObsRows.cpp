// The writer's rows: epoch texts, occurrences and the formatting of rows.
#include "fPrintObsRows.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <sstream>

#include "Velkarn.h"
#include "functions/FormatFixed.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/TimeConverse.h"
#include "gdata/eaPos.h"
#include "gdata/ymdhms.h"
#include "igsforms/sp3.h"
#include "pgminc/ProgramError.h"
#include "rinex4/rxEObsData.h"
#include "rinex4/rxObsType.h"

namespace fpo {

// Turns the chosen observations of one system into fixed-width text rows in a caller's buffer. The
// epoch table comes first and serves all systems; for each system the occurrences of its
// satellites are then gathered and, in METER mode, the wavelengths settled, both into the
// RowSetup. RowBytes and FormatRows only read that setup, so separate ranges of rows can be sized
// and written independently. The two must agree on the layout: a field changed in one has to
// change in the other.
const char kFileHead[] = "#          Time(datum)       Time(MJD)  SAT";  // 43 characters
const char kFileHeadAngles[] = "   ELEVATION     AZIMUTH";                  // 24 characters

namespace {

const char* const kPgm = "Velkarn";
constexpr int kObsValueDec = 3;
constexpr int kAngleDec = 4;
const char kEmptyField[] = "         *.*** * *";  // "*.***" in 14, then " * *"
const char kNoAngle[] = "      *.****";          // "*.****" in 12
// A wavelength below this is missing [m].
const long double kMinWaveLength = 0.0001L;

// Appends an unsigned indicator right-aligned in 2 (0 shows as " 0").
char* PutIndicator(char* p, unsigned v) {
  // Callers pass at most 99, so both branches produce two characters. The snprintf branch also
  // leaves a NUL behind them, which the next field or the newline overwrites.
  if (v < 10) {
    *p++ = ' ';
    *p++ = static_cast<char>('0' + v);
    return p;
  }
  return p + std::snprintf(p, 8, "%2u", v);
}

// A value wider than its column (or not a number) would shift the columns
// after it under the wrong headings: the run ends, naming the row.
[[noreturn]] void FieldTooWide(const EpochTable& et, int32_t iE, const char* sat,
                               const char* code, const long double& value) {
  // The stored text runs on into the MJD form and the epochs after it. Leading blanks are skipped
  // and the text is cut at the first pair of blanks, at the latest the separator that
  // BuildEpochTable puts after date and time.
  const char* t = et.text.data() + et.textPos[static_cast<size_t>(iE)];
  while (*t == ' ') ++t;
  const char* end = std::strstr(t, "  ");
  const std::string epoch(t, end ? static_cast<size_t>(end - t) : std::strlen(t));
  // A huge value can print far more digits than fit here; snprintf then cuts the text at 79
  // characters.
  char text[80];
  std::snprintf(text, sizeof text, "%.3Lf", value);
  char msg[512];
  std::snprintf(msg, sizeof msg,
                "Observation type >%s< of satellite >%s< at epoch >%s<: value >%s< does not fit "
                "its %d columns!",
                code, sat, epoch.c_str(), text, kObsValueWidth);
  ProgramError(kPgm, msg);
}

}  // namespace

char* PutObsField(char* p, const long double& value, unsigned lli, unsigned ss) {
  // At or below the limit the field is the empty one, whatever the indicators hold. Above it, 3
  // decimals in 14 columns leave ten places before the point: 9999999999.999 fits, 10000000000.000
  // needs 15 and gives nullptr.
  if (std::fabs(value) > rObsns::kShowLimit) {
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
  // Written as negated comparisons so that a NaN setting also keeps nothing.
  if (!(interval > 0) || !(eRound > 0)) return false;
  const long double r = std::fabs(std::fmod(sod, interval));
  // The remainder is measured to the nearer multiple, so an epoch just before the grid counts too.
  // With interval 30 and eRound 0.01, second 59.995 leaves r = 29.995 and d = 0.005 and is kept;
  // second 60.02 gives d = 0.02 and is dropped.
  const long double d = r < interval - r ? r : interval - r;
  return d < eRound;
}

void BuildEpochTable(Velkarn& rp, EpochTable& et) {
  rxO& ro = rp.rObs;
  const size_t nE = static_cast<size_t>(ro.rDSum.nEpoch > 0 ? ro.rDSum.nEpoch : 0);
  et.keep.assign(nE, 0);
  et.eph.assign(nE, mjd());
  et.textPos.assign(nE + 1, 0);
  et.text.clear();
  et.nOnGrid = 0;
  et.nKept = 0;

  ymdhmsns::PrintType = ymdhmsns::NORINEX;
  ymdhmsns::PrintFormat = ymdhmsns::YMDHMS;
  ymdhmsns::NDecSecond = 1;
  mjdns::PrintFormat = mjdns::MJDSEC;
  mjdns::NDecSecond = 1;

  const long double interval = rp.Interval.Rec;
  const long double round = rp.eRound.Rec;
  std::ostringstream os;
  for (size_t iE = 0; iE < nE; ++iE) {
    et.textPos[iE] = static_cast<uint32_t>(et.text.size());
    const mjd& eph = ro.rEOData(static_cast<int32_t>(iE)).eph;
    et.eph[iE] = eph;
    bool keep = KeepEpoch(eph.GetSecond(), interval, round);
    if (keep) ++et.nOnGrid;
    if (keep && rp.eStart.isSet && eph < rp.eStart.Rec) keep = false;
    if (keep && rp.eEnd.isSet && eph > rp.eEnd.Rec) keep = false;
    if (!keep) continue;
    et.keep[iE] = 1;
    ++et.nKept;
    ymdhms dt = mjd2ymdhms(eph);
    os.str("");
    os << dt << "  " << eph << "  ";
    // A string stream fails only for want of memory: that is thrown on as
    // any failed allocation, not kept as an epoch's text cut short.
    if (!os) throw std::bad_alloc();
    et.text += os.str();
  }
  et.textPos[nE] = static_cast<uint32_t>(et.text.size());
}

int32_t Occurrences::First(int32_t j) const {
  // An owner of -1 marks a satellite that is not available or has a number of 100 or more; First
  // and End then both give 0, an empty range. A satellite chosen twice gets the range of its first
  // place, so both places yield the same rows.
  const int32_t o = owner[static_cast<size_t>(j)];
  return o >= 0 ? start[static_cast<size_t>(o)] : 0;
}

int32_t Occurrences::End(int32_t j) const {
  const int32_t o = owner[static_cast<size_t>(j)];
  return o >= 0 ? start[static_cast<size_t>(o) + 1] : 0;
}

void FindOccurrences(Velkarn& rp, RowSetup& rs, myList<rSat> rxEObsData::*epochSat,
                     int16_t rxEObsData::*epochNSat) {
  const myList<rSat>& uSat = *rs.uSat;
  const EpochTable& et = *rs.et;
  Occurrences& oc = rs.oc;
  const int32_t nU = uSat.Length();
  // The reader refuses more epochs than a list can index.
  const int32_t nE = static_cast<int32_t>(rp.rObs.rDSum.nEpoch);
  // Indexed by number alone, so uSat has to hold satellites of a single system. Numbers of 100 and
  // above are left out, which also keeps the satellite text of FormatRows at three characters.
  int32_t firstOf[100];  // first available chosen satellite of each number
  for (int32_t& f : firstOf) f = -1;
  oc.owner.assign(static_cast<size_t>(nU > 0 ? nU : 0), -1);
  for (int32_t j = 0; j < nU && j < rs.isSat.Length(); ++j) {
    if (!rs.isSat(j)) continue;
    const unsigned prn = uSat(j).GetSPrn();
    if (prn >= 100) continue;
    if (firstOf[prn] < 0) firstOf[prn] = j;
    oc.owner[static_cast<size_t>(j)] = firstOf[prn];
  }

  // First counted, then stored in satellite order.
  std::vector<int32_t>& start = oc.start;
  // A counting sort: the first pass counts satellite j in start[j + 1], and the running sum then
  // turns counts into start places. Counts 2, 0, 3 give start = 0, 2, 2, 5, so the third satellite
  // owns occ[2] to occ[4].
  start.assign(static_cast<size_t>(nU > 0 ? nU : 0) + 1, 0);
  std::vector<int32_t> fill;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (size_t j = 0; j + 1 < start.size(); ++j) start[j + 1] += start[j];
      oc.occ.resize(static_cast<size_t>(start.back()));
      // The next free place of each satellite. It is a copy because start has to stay intact for
      // First and End.
      fill.assign(start.begin(), start.end() - 1);
    }
    for (int32_t iE = 0; iE < nE; ++iE) {
      if (!et.keep[static_cast<size_t>(iE)]) continue;
      // The epoch records lie kilobytes apart: the count and list of an
      // epoch a few ahead, then its satellites, are fetched early.
      constexpr int32_t kAhead = 8;
      if (iE + 2 * kAhead < nE) {
        const rxEObsData& eh = rs.epochs[iE + 2 * kAhead];
        __builtin_prefetch(&(eh.*epochNSat));
        __builtin_prefetch(&(eh.*epochSat));
      }
      // Reading v touches a list head requested eight epochs earlier. Prefetches are hints only
      // and do not affect the result.
      if (iE + kAhead < nE) __builtin_prefetch((rs.epochs[iE + kAhead].*epochSat).v);
      const rxEObsData& ep = rs.epochs[iE];
      const myList<rSat>& sats = ep.*epochSat;
      const int32_t n = ep.*epochNSat;
      // Bounded by both the count and the list length, so a count larger than the list cannot read
      // past its end.
      for (int32_t iS = 0; iS < n && iS < sats.Length(); ++iS) {
        const rSat& s = sats(iS);
        const unsigned prn = s.GetSPrn();
        if (prn >= 100) continue;
        const int32_t j = firstOf[prn];
        // The number only finds the candidate; the full comparison decides.
        if (j < 0 || !(s == uSat(j))) continue;
        if (pass == 0) {
          ++start[static_cast<size_t>(j) + 1];
          continue;
        }
        // Epochs are scanned in ascending order, so each satellite's entries end up in epoch order
        // without sorting.
        const int32_t k = fill[static_cast<size_t>(j)]++;
        oc.occ[static_cast<size_t>(k)] = {iE, iS};
        // Done in the storing pass only, so that each occurrence is reported once and not twice.
        if (rs.angles) rp.peData.BeyondMargin(s, ep.eph);
      }
    }
  }
}

void SettleWaveLengths(RowSetup& rs) {
  const myList<rSat>& uSat = *rs.uSat;
  const int32_t nU = uSat.Length() < rs.isSat.Length() ? uSat.Length() : rs.isSat.Length();
  const size_t nC = rs.cols.size();
  rs.wLen.assign(static_cast<size_t>(nU > 0 ? nU : 0) * nC, 1.0L);
  rs.wKnown.assign(rs.wLen.size(), 0);
  // Outside METER mode the rows never look at the wavelengths, so the defaults stay.
  if (!rs.meter) return;
  for (int32_t j = 0; j < nU; ++j) {
    if (!rs.isSat(j)) continue;
    for (size_t ci = 0; ci < nC; ++ci) {
      const Column& c = rs.cols[ci];
      if (!c.phase) continue;
      // Asked once without a word: a wavelength that the asking warns of,
      // or that is missing, is asked for again in every row, which then
      // says what the asking says.
      std::string said;
      long double w = 0;
      bool ended = false;
      try {
        MessageCapture asking(said);
        rSat s = uSat(j);
        w = rxObsType::GetWaveLength(c.code, s);
      } catch (const RunEnded&) {
        ended = true;
      }
      // One row of nC entries per satellite: with 3 columns, satellite 2 and column 1 sit at 7.
      // FormatRows uses the same layout.
      const size_t at = static_cast<size_t>(j) * nC + ci;
      rs.wLen[at] = w;
      rs.wKnown[at] = !ended && said.empty() && std::fabs(w) >= kMinWaveLength;
    }
  }
}

size_t RowBytes(const RowSetup& rs, int32_t k0, int32_t k1, bool last) {
  // Every field has its fixed width (a value that does not fit ends the
  // run), so a row is the epoch's text, the satellite, the angles and 18
  // per column.
  const size_t fixed = 3 + (rs.orbit ? 2 * kAngleWidth : 0) + kObsFieldLen * rs.cols.size() + 1;
  const EpochTable& et = *rs.et;
  size_t n = last ? 1 : 0;
  for (int32_t k = k0; k < k1; ++k) {
    const size_t iE = static_cast<size_t>(rs.oc.occ[static_cast<size_t>(k)].iE);
    n += fixed + et.textPos[iE + 1] - et.textPos[iE];
  }
  return n;
}

char* FormatRows(const RowSetup& rs, int32_t j, int32_t k0, int32_t k1, bool last, char* p,
                 int* nObsSat, int* nNullObsSat) {
  char warn[512];
  char satText[8];
  const rSat rsi = (*rs.uSat)(j);
  std::snprintf(satText, sizeof satText, "%c%02u", rsi.GetISys(), rsi.GetSPrn());
  const rObs blank;
  const EpochTable& et = *rs.et;
  const Occurrences& oc = rs.oc;
  const size_t nC = rs.cols.size();
  const long double* wLen = rs.wLen.data() + static_cast<size_t>(j) * nC;
  const char* wKnown = rs.wKnown.data() + static_cast<size_t>(j) * nC;
  constexpr int32_t kAhead = 4;  // rows whose values are fetched ahead
  // Working objects local to the call, so calls running at the same time share none of them.
  sp3::PositionWeights weights;
  eaPos ea;
  xyz xs;

  for (int32_t k = k0; k < k1; ++k) {
    const Occurrence& ok = oc.occ[static_cast<size_t>(k)];
    // The list heads of the rows two steps ahead, then the values of the
    // rows one step ahead, are fetched early.
    if (k + 2 * kAhead < k1) {
      const rxEObsData& eh = rs.epochs[oc.occ[static_cast<size_t>(k + 2 * kAhead)].iE];
      for (size_t ci = 0; ci < nC; ++ci)
        if (rs.cols[ci].list) __builtin_prefetch(&(eh.*rs.cols[ci].list));
    }
    if (k + kAhead < k1) {
      const Occurrence& oa = oc.occ[static_cast<size_t>(k + kAhead)];
      const rxEObsData& ed = rs.epochs[oa.iE];
      for (size_t ci = 0; ci < nC; ++ci) {
        if (!rs.cols[ci].list) continue;
        const myList<rObs>& L = ed.*rs.cols[ci].list;
        if (oa.iS < L.Length()) __builtin_prefetch(L.v + oa.iS);
      }
    }
    const rxEObsData& ep = rs.epochs[ok.iE];
    const uint32_t t0 = et.textPos[static_cast<size_t>(ok.iE)];
    const uint32_t t1 = et.textPos[static_cast<size_t>(ok.iE) + 1];
    std::memcpy(p, et.text.data() + t0, t1 - t0);
    p += t1 - t0;
    std::memcpy(p, satText, 3);
    p += 3;

    if (rs.orbit) {
      // The epoch's position is asked for quietly, because FindOccurrences has already passed this
      // occurrence to BeyondMargin. Without a receiver position, or when PositionAt returns false,
      // both angles get the starred text and the columns stay aligned.
      if (rs.angles && rs.orbitData->PositionAt(rsi, et.eph[static_cast<size_t>(ok.iE)], xs,
                                                weights, false)) {
        long double el, az;
        SatelliteAzimuthElevation(rs.frame, xs, el, az);
        ea.Set(el, az);
        p += FormatFixed(p, rad2deg(ea.GetE()), kAngleWidth, kAngleDec);
        p += FormatFixed(p, rad2deg(ea.GetA()), kAngleWidth, kAngleDec);
      } else {
        std::memcpy(p, kNoAngle, kAngleWidth);
        p += kAngleWidth;
        std::memcpy(p, kNoAngle, kAngleWidth);
        p += kAngleWidth;
      }
    }

    for (size_t ci = 0; ci < nC; ++ci) {
      const Column& c = rs.cols[ci];
      // Counted before the outcome is known, so the null fields are part of the written ones. The
      // index is the place in the chosen list, which can differ from the column number ci when the
      // header lacks some chosen types.
      ++nObsSat[c.index];
      long double w = 1;
      if (rs.meter && c.phase) {
        if (wKnown[ci]) {
          w = wLen[ci];
        } else {
          rSat rw = rsi;
          w = rxObsType::GetWaveLength(c.code, rw);
        }
        // Dropping only this field, not the row: the empty field keeps the following columns under
        // their headings.
        if (std::fabs(w) < kMinWaveLength) {
          std::snprintf(warn, sizeof warn,
                        "Wavelength for %s satellite >%c%02u< and observation type >%s< NOT "
                        "DEFINED - aborting this satellite/observation pair!",
                        rs.word, rsi.GetISys(), rsi.GetSPrn(), c.name);
          ProgramWarning(kPgm, warn);
          ++nNullObsSat[c.index];
          std::memcpy(p, kEmptyField, kObsFieldLen);
          p += kObsFieldLen;
          continue;
        }
      }
      if (!c.list) {
        std::snprintf(warn, sizeof warn, "%s Observation type: %d UNDEFINED!", rs.word, c.code);
        ProgramWarning(kPgm, warn);
        ++nNullObsSat[c.index];
        std::memcpy(p, kEmptyField, kObsFieldLen);
        p += kObsFieldLen;
        continue;
      }
      const myList<rObs>& L = ep.*c.list;
      // An observation list may be shorter than the epoch's satellite list; the blank observation
      // then takes the place of the missing entry.
      const rObs& ob = ok.iS < L.Length() ? L.v[ok.iS] : blank;
      if (ob.IsNull()) ++nNullObsSat[c.index];
      // The value converted once from its packed form, scaled in METER mode.
      const long double value = rs.meter && c.phase ? ob.obs * w : static_cast<long double>(ob.obs);
      char* q = PutObsField(p, value, ob.lli, ob.ss);
      // FieldTooWide does not return, so p never becomes null.
      if (!q) FieldTooWide(et, ok.iE, satText, c.name, value);
      p = q;
    }
    *p++ = '\n';
  }
  // The empty line closes a satellite's block, so only the range holding its final rows sets last;
  // RowBytes needs the same flag.
  if (last) *p++ = '\n';
  return p;
}

}  // namespace fpo
