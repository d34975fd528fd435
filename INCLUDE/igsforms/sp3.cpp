// sp3: reading an SP3 precise-orbit file (versions c and d) into memory.
//
// Header layout read here (columns counted from 1):
//   line 1: version letter (2), position/velocity flag (3), number of
//           epochs (33-39), coordinate system (47-51);
//   line 2: epoch interval [s] (25-38), MJD of the first epoch (40-44) and
//           its fraction of day (46-60);
//   "+ " lines: number of satellites (first line, 4-6), then 17 satellite
//           fields of 3 columns in 10-60; "++" lines: accuracy exponents in
//           the same fields;
//   first "%c" line: file type (4), time system (10-12);
//   first "%f" line: bases of the position (4-13) and clock (15-26)
//           accuracies;
//   then the second "%c", second "%f", two "%i" lines and the comments.
#include "igsforms/sp3.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "functions/ByteOrderMark.h"
#include "functions/CppCas.h"
#include "functions/FixedField.h"
#include "gdata/GNSSc.h"
#include "pgminc/InputFile.h"
#include "pgminc/ReadingContext.h"
#include "gdata/TimeConverse.h"
#include "pgminc/ProgramError.h"

namespace {

const char* const kPlaceRead = "Function:   sp3::ReadFile()";
const char* const kWhat = "ORBIT SP3 file";
const int kLineBuf = 511;  // read limit: a line holds at most 510 characters
const size_t kMaxFileName = 255;

// Header line 1.
const int kH1Version = 2, kH1Flag = 3;
const int kH1NEph = 33, kH1NEphW = 7;
const int kH1Coord = 47, kH1CoordW = 5;
// Header line 2.
const int kH2Interval = 24, kH2IntervalW = 15;
const int kH2Day = 39, kH2DayW = 6;
const int kH2Frac = 45, kH2FracW = 16;
// Satellite-list and accuracy lines.
const int kListNSat = 3, kListNSatW = 7;
const int kListFirst = 10, kListFieldW = 3, kListFields = 17;
// First "%c" and "%f" lines.
const int kCType = 4, kCTimeSys = 10, kCTimeSysW = 3;
const int kFPosBase = 3, kFClkBase = 14;

// An epoch line is at least "*  yyyy mm dd hh mm ss.ssssssss" and its line
// end: no file of n bytes can hold more than n / 32 + 1 epochs.
const long kMinEpochBytes = 32;
// Longest time the epochs of one file may span [s] (about 31 years).
const double kMaxSpan = 1e9;

// Points of the polynomials by default.
const long kDefPtsPos = 12, kDefPtsTime = 4;
// An epoch further than this outside the orbit file gets no position [s].
const long double kMargin = 900.0L;

[[noreturn]] void HeaderError(const char* what, const char* value) {
  char msg[512];
  std::snprintf(msg, sizeof msg, "%s >%s< in ORBIT SP3 file header not valid!", what, value);
  ProgramError(kPlaceRead, msg);
}

bool NextLine(std::istream& in, char* line, long& nLine) {
  return ffield::NumberedLine(in, line, kLineBuf, nLine, kPlaceRead, kWhat);
}

// Ends the writing when a header number does not fit its width columns.
void HeaderFit(long double v, int width, int ndec, const char* what) {
  char text[64];
  if (ffield::Fits(v, width, ndec, text, sizeof text)) return;
  char msg[256];
  std::snprintf(msg, sizeof msg,
                "%s >%.40s< does not fit its %d columns of the ORBIT SP3 file header!", what, text,
                width);
  ProgramError("Function:   sp3::PrintFile_All(ostream&)", msg);
}

}  // namespace

sp3::sp3()
    : Type(0),
      Version(0),
      Flag(0),
      Interval(0),
      posBase(0),
      clkBase(0),
      nComments(0),
      nSatListLines(0),
      isInterpolSet(false),
      nPtsPos(0),
      nPtsTime(0),
      posOK(false),
      timeOK(false),
      Relativity(0),
      nLine(0) {
  file[0] = '\0';
  TimeSys[0] = '\0';
  CoordSys[0] = '\0';
}

sp3::~sp3() {}

void sp3::SetFile(const char* infile) {
  size_t n = std::strlen(infile);
  if (n > kMaxFileName) {
    std::string msg = "Input ORBIT SP3 file name >" + std::string(infile) + "< longer than " +
                      std::to_string(kMaxFileName) + " characters!";
    ProgramError("Function:   sp3::SetFile()", msg.c_str());
  }
  std::memcpy(file, infile, n + 1);
  RequireInputFile(file, "Function:   sp3::SetFile()", "Input ORBIT SP3 file can not be opened");
}

short sp3::GetNSat() { return static_cast<short>(gDSum.nSat); }
short sp3::GetNSatG() { return static_cast<short>(gDSum.nSatG); }
short sp3::GetNSatR() { return static_cast<short>(gDSum.nSatR); }
short sp3::GetNSatE() { return static_cast<short>(gDSum.nSatE); }
short sp3::GetNSatC() { return static_cast<short>(gDSum.nSatC); }
short sp3::GetNSatS() { return static_cast<short>(gDSum.nSatS); }
short sp3::GetNSatJ() { return static_cast<short>(gDSum.nSatJ); }
short sp3::GetNSatI() { return static_cast<short>(gDSum.nSatI); }

void sp3::PrintSummary() { gDSum.Print(); }

bool sp3::Check4Sat(rSat& rs) { return gDSum.lSat.Find(rs); }

// Counting pass: the "+ " and "/*" lines before the first epoch line.
void sp3::CountSomeLines(InputFile& f) {
  StreamPass pass(f, kPlaceRead);
  std::istream& in = pass.In();
  char line[kLineBuf + 1];
  long n = 0;
  while (NextLine(in, line, n)) {
    if (n == 1) RefuseByteOrderMark(line, "Input ORBIT SP3 file", "an SP3 file", kPlaceRead);
    if (line[0] == '+' && line[1] == ' ') ++nSatListLines;
    if (line[0] == '/' && line[1] == '*') ++nComments;
    if (line[0] == '*') break;
  }
}

void sp3::HeaderLine(std::istream& spI, char* line, const char* lead) {
  if (!NextLine(spI, line, nLine))
    ProgramError(kPlaceRead, "Unexpected end of ORBIT SP3 file - within header section!");
  // The header lines are taken by position: a line of another kind in a
  // place means a header out of the standard order, which would shift every
  // later line into the wrong meaning.
  if (std::strncmp(line, lead, std::strlen(lead)) != 0) {
    char msg[256];
    std::snprintf(msg, sizeof msg, "Line >%ld< of ORBIT SP3 file header does not begin with >%s<!",
                  nLine, lead);
    ProgramError(kPlaceRead, msg);
  }
}

void sp3::ReadFile() {
  // Opened once, here, for both passes: the first one's counts say which
  // lines the second one reads.
  InputFile f(file, kWhat, kPlaceRead, "Input ORBIT SP3 file can not be opened", &nLine);
  CountSomeLines(f);
  StreamPass pass(f, kPlaceRead);
  std::istream& in = pass.In();
  const long long bytes = f.Size();
  nLine = 0;
  ReadFile_Header(in);

  if (gDSum.nEph > bytes / kMinEpochBytes + 1) {
    char msg[256];
    std::snprintf(msg, sizeof msg,
                  "Number of epochs >%d< in ORBIT SP3 file header greater than the file of %lld "
                  "bytes can hold!",
                  gDSum.nEph, bytes);
    ProgramError(kPlaceRead, msg);
  }
  sEData.Resize(gDSum.nEph);
  mjd stamp = StartEpoch;
  for (int32_t i = 0; i < gDSum.nEph; ++i) {
    if (!sEData(i).Set(in, gDSum, stamp, nLine)) {
      // The file ends (or its EOF line stands) where the header promises
      // another epoch.
      char named[320];
      FileNamed(file, named, sizeof named);
      char msg[512];
      std::snprintf(msg, sizeof msg,
                    "Unexpected end of ORBIT SP3 file%s after %d of the %d epochs its header "
                    "lists!",
                    named, static_cast<int>(i), gDSum.nEph);
      ProgramError(kPlaceRead, msg);
    }
    stamp += Interval;
  }
}

void sp3::ReadFile_Header(std::istream& spI) {
  char line[kLineBuf + 1];
  char f[32];

  // Line 1.
  HeaderLine(spI, line, "#");
  size_t len = std::strlen(line);
  Version = len >= kH1Version ? line[kH1Version - 1] : '\0';
  Flag = len >= kH1Flag ? line[kH1Flag - 1] : '\0';
  long nEph = 0;
  ffield::Cut(line, kH1NEph, kH1NEphW, f);
  if (ffield::Integer(f, nEph) != ffield::Number || nEph < 0 || nEph > 0x7fffffffL)
    HeaderError("Number of epochs", f);
  gDSum.nEph = static_cast<int>(nEph);
  ffield::Cut(line, kH1Coord, kH1CoordW, CoordSys);

  // Line 2.
  HeaderLine(spI, line, "##");
  double interval = 0, frac = 0;
  long day = 0;
  ffield::Cut(line, kH2Interval, kH2IntervalW, f);
  // The stamps run over (nEph - 1) intervals: a span beyond kMaxSpan
  // seconds is no orbit file and would carry the day numbers off their range.
  bool okInterval = ffield::Real(f, interval) == ffield::Number && interval >= 0 &&
                    !(gDSum.nEph > 1 && interval <= 0) &&
                    interval * (gDSum.nEph > 1 ? gDSum.nEph - 1 : 1) <= kMaxSpan;
  if (!okInterval) HeaderError("Epoch interval", f);
  Interval = interval;
  ffield::Cut(line, kH2Day, kH2DayW, f);
  if (ffield::Integer(f, day) != ffield::Number || day < 0) HeaderError("Start MJ day", f);
  ffield::Cut(line, kH2Frac, kH2FracW, f);
  if (ffield::Real(f, frac) != ffield::Number) HeaderError("Start fraction of day", f);
  // The product is formed in double precision, as the file gives it.
  double second = frac * 86400.0;
  StartEpoch.Set(static_cast<unsigned long>(day), static_cast<long double>(second));
  EndEpoch = StartEpoch;
  EndEpoch += (static_cast<long double>(gDSum.nEph) - 1) * Interval;

  DecodeSats(spI);
  DecodesSats(spI);

  // First "%c" line: file type and time system.
  HeaderLine(spI, line, "%c");
  Type = std::strlen(line) >= static_cast<size_t>(kCType) ? line[kCType - 1] : '\0';
  ffield::Cut(line, kCTimeSys, kCTimeSysW, TimeSys);
  // Second "%c" line.
  HeaderLine(spI, line, "%c");
  // First "%f" line: accuracy bases; a blank field reads 0, garbage would
  // read as the digits before it and ends the run.
  HeaderLine(spI, line, "%f");
  double base = 0;
  ffield::Cut(line, kFPosBase, 11, f);
  ffield::Kind k = ffield::Real(f, base);
  if (k == ffield::Bad) HeaderError("Base of the position accuracies", f);
  posBase = k == ffield::Number ? base : 0.0;
  base = 0;
  ffield::Cut(line, kFClkBase, 13, f);
  k = ffield::Real(f, base);
  if (k == ffield::Bad) HeaderError("Base of the clock accuracies", f);
  clkBase = k == ffield::Number ? base : 0.0;
  // Second "%f" line and the two "%i" lines, then the comments.
  HeaderLine(spI, line, "%f");
  HeaderLine(spI, line, "%i");
  HeaderLine(spI, line, "%i");
  for (long i = 0; i < nComments; ++i) HeaderLine(spI, line, "/*");
}

void sp3::DecodeSats(std::istream& spI) {
  char line[kLineBuf + 1];
  char f[kListFieldW + 1];
  char msg[256];
  int taken = 0;
  myListBuilder<rSat> listed;
  // Satellites listed so far, by letter code and number: a satellite listed
  // twice would get two slots in every epoch, one of them never filled.
  std::vector<bool> seen(256 * 100, false);
  for (long l = 0; l < nSatListLines; ++l) {
    HeaderLine(spI, line, "+ ");
    if (l == 0) {
      long n = 0;
      char nf[kListNSatW + 1];
      ffield::Cut(line, kListNSat, kListNSatW, nf);
      if (ffield::Integer(nf, n) != ffield::Number || n < 0) HeaderError("Number of satellites", nf);
      if (n > nSatListLines * kListFields) {
        std::snprintf(msg, sizeof msg,
                      "Number of satellites >%ld< in ORBIT SP3 file header greater than its %ld "
                      "satellite-list lines hold!",
                      n, nSatListLines);
        ProgramError(kPlaceRead, msg);
      }
      gDSum.nSat = static_cast<int>(n);
      sSat.Resize(gDSum.nSat);
    }
    for (int k = 0; k < kListFields; ++k) {
      // The fields after the nSat-th are fillers and not parsed; a count of
      // 0 does not stop the taking: every field is parsed then.
      if (gDSum.nSat > 0 && taken == gDSum.nSat) break;
      if (ffield::Cut(line, kListFirst + k * kListFieldW, kListFieldW, f) < kListFieldW) {
        std::snprintf(msg, sizeof msg,
                      "Satellite-list line >%ld< of ORBIT SP3 file ends before satellite >%d<!",
                      nLine, taken + 1);
        ProgramError(kPlaceRead, msg);
      }
      rSat rs;
      char why[96];
      const int col = kListFirst + k * kListFieldW;
      if (!rSat::Parse(f, rs, why, sizeof why)) {
        std::snprintf(msg, sizeof msg,
                      "%s Satellite field >%s< of columns %d-%d in satellite-list line >%ld< of "
                      "ORBIT SP3 file!",
                      why, f, col, col + kListFieldW - 1, nLine);
        ProgramError(kPlaceRead, msg);
      }
      const size_t key = static_cast<unsigned char>(rs.GetISys()) * 100u + rs.GetSPrn();
      if (seen[key]) {
        std::snprintf(msg, sizeof msg,
                      "Satellite >%c%02u< listed twice in ORBIT SP3 file header (satellite-list "
                      "line >%ld<)!",
                      rs.GetISys(), static_cast<unsigned>(rs.GetSPrn()), nLine);
        ProgramError(kPlaceRead, msg);
      }
      seen[key] = true;
      listed.Add(rs);
      ++taken;
    }
  }
  myList<rSat> sats;
  listed.Take(sats);
  gDSum.AddSats(sats);
}

void sp3::DecodesSats(std::istream& spI) {
  char line[kLineBuf + 1];
  char f[kListFieldW + 1];
  int taken = 0;
  for (long l = 0; l < nSatListLines; ++l) {
    HeaderLine(spI, line, "++");
    for (int k = 0; k < kListFields && taken < gDSum.nSat; ++k) {
      ffield::Cut(line, kListFirst + k * kListFieldW, kListFieldW, f);
      sSat(taken++) = static_cast<short>(std::atoi(f));
    }
  }
}

// ---------------------------------------------------------------------------
// Interpolation. A window of n consecutive orbit epochs i0 .. i0 + n - 1 is
// mapped to the abscissae 0 .. n - 1 and an epoch t to
// A = (t - eph(i0)) / Interval; the node weights are the Lagrange products
// over (A - j) divided by the denominators of SetLFact.
// ---------------------------------------------------------------------------

namespace {

const char* const kPlaceCalc = "Function:   sp3::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)";
const char* const kPlaceCalcLT = "Function:   sp3::CalcSatPosition(rSat&,mjd&,xyz&,xyz&,xyz&)";
const char* const kNotSet = "Interpolation PARAMETERS (# of interpolating points) NOT SET!";
const char* const kBeyondMargin =
    "Calculation epoch NOT in epoch interval of input precise orbit file!";

// Polynomials of up to this many points are weighted on the stack.
const int kMaxStackPts = 64;

// Weights of the n nodes at abscissa A: F[i] = prod over j != i of (A - j)
// and, when dF is given, its derivative by A, the sum over j != i of the
// products over m != i, j. Prefix and suffix products keep it O(n^2) and
// exact at the nodes themselves (no division by A - j).
void LagrangeWeights(long n, long double A, long double* F, long double* dF) {
  long double dstack[kMaxStackPts], pstack[kMaxStackPts + 1], sstack[kMaxStackPts + 1];
  std::vector<long double> heap;
  long double *d = dstack, *pre = pstack, *suf = sstack;
  if (n > kMaxStackPts) {
    heap.resize(static_cast<size_t>(3 * n + 2));
    d = heap.data();
    pre = d + n;
    suf = pre + n + 1;
  }
  for (long j = 0; j < n; ++j) d[j] = A - static_cast<long double>(j);
  pre[0] = 1;
  for (long j = 0; j < n; ++j) pre[j + 1] = pre[j] * d[j];
  suf[n] = 1;
  for (long j = n - 1; j >= 0; --j) suf[j] = suf[j + 1] * d[j];
  for (long i = 0; i < n; ++i) {
    F[i] = pre[i] * suf[i + 1];
    if (!dF) continue;
    long double sum = 0;
    // j < i: pre[j] * d[j+1 .. i-1] * suf[i+1]
    long double mid = 1;
    for (long j = i - 1; j >= 0; --j) {
      sum += pre[j] * mid * suf[i + 1];
      mid *= d[j];
    }
    // j > i: pre[i] * d[i+1 .. j-1] * suf[j+1]
    mid = 1;
    for (long j = i + 1; j < n; ++j) {
      sum += pre[i] * mid * suf[j + 1];
      mid *= d[j];
    }
    dF[i] = sum;
  }
}

}  // namespace

void sp3::SetLFact(myList<long double>& L, long n) {
  L.Resize(static_cast<int32_t>(n), 1);
  for (long i = 0; i < n / 2; ++i) {
    long double p = 1;
    for (long j = 0; j < n; ++j)
      if (j != i) p *= static_cast<long double>(i - j);
    L(static_cast<int32_t>(i)) = p;
    L(static_cast<int32_t>(n - 1 - i)) = -p;
  }
}

void sp3::SetInterpolation() {
  isInterpolSet = true;
  nPtsPos = kDefPtsPos;
  nPtsTime = kDefPtsTime;
  SetLFact(posL, nPtsPos);
  SetLFact(timeL, nPtsTime);
}

void sp3::SetInterpolation(long npp, long npt) {
  const char* place = "Function:   sp3::SetInterpolation(long,long)";
  char msg[256];
  if (npp < 2)
    ProgramError(place,
                 "Input NUMBER OF POINTS for positional Lagrangian polynomial too small (<2)!");
  if (npt < 2)
    ProgramError(place,
                 "Input NUMBER OF POINTS for temporal Lagrangian polynomial too small (<2)!");
  if (npp % 2) {
    std::snprintf(msg, sizeof msg,
                  "Input NUMBER OF POINTS for positional Lagrangian polynomial odd (n=%ld) - "
                  "increasing to even number!",
                  npp);
    ProgramWarning(place, msg);
    ++npp;
  }
  if (npt % 2) {
    std::snprintf(msg, sizeof msg,
                  "Input NUMBER OF POINTS for temporal Lagrangian polynomial odd (n=%ld) - "
                  "increasing to even number!",
                  npt);
    ProgramWarning(place, msg);
    ++npt;
  }
  isInterpolSet = true;
  nPtsPos = npp;
  nPtsTime = npt;
  SetLFact(posL, nPtsPos);
  SetLFact(timeL, nPtsTime);
}

// The steps that find a position window (SetEpochIndex and CheckWindow here,
// SatIndex to PositionWindow below) are inline: the writer's read-only path
// runs them for every row it gives a direction.
inline long sp3::SetEpochIndex(const mjd& ceph, long nP) const {
  long double q = (ceph - sEData(0).eph) / Interval;
  // Callers keep ceph within the margin; the bounds only keep the
  // conversion to an integer defined whatever they pass.
  if (q < -1) q = -1;
  if (q > gDSum.nEph) q = gDSum.nEph;
  long m = static_cast<long>(q);  // toward zero: just before the file gives 0
  long i0 = m - (nP / 2 - 1);
  if (i0 < 0) i0 = 0;
  if (i0 > gDSum.nEph - nP) i0 = gDSum.nEph - nP;
  return i0;
}

long double sp3::SetAFactor(const mjd& ceph, long ix) const {
  return (ceph - sEData(static_cast<int32_t>(ix)).eph) / Interval;
}

inline bool sp3::CheckWindow(long iP, long n, long iSat, myList<bool> sp3EData::*flags) const {
  if (iP < 0 || iP + n > gDSum.nEph) return false;
  for (long i = iP; i < iP + n; ++i)
    if (!(sEData(static_cast<int32_t>(i)).*flags)(static_cast<int32_t>(iSat))) return false;
  return true;
}

bool sp3::CheckSatelliteDataP(long iP, long iSat) const {
  return CheckWindow(iP, nPtsPos, iSat, &sp3EData::isOKPos);
}

bool sp3::CheckSatelliteDataT(long iP, long iSat) const {
  return CheckWindow(iP, nPtsTime, iSat, &sp3EData::isOKTime);
}

void sp3::PositionWeightsAt(long double A, long double* F, long double* dF) const {
  LagrangeWeights(nPtsPos, A, F, dF);
  for (long i = 0; i < nPtsPos; ++i) {
    F[i] /= posL(static_cast<int32_t>(i));
    if (dF) dF[i] = dF[i] / posL(static_cast<int32_t>(i)) / Interval;
  }
}

void sp3::SetPositionWeights(long double A, bool withDF) {
  const long n = nPtsPos;
  if (wPos.n == n && wPos.A == A && (wPos.hasDF || !withDF)) return;
  wPos.F.resize(static_cast<size_t>(n));
  wPos.dF.resize(static_cast<size_t>(n));
  PositionWeightsAt(A, wPos.F.data(), withDF ? wPos.dF.data() : nullptr);
  wPos.n = n;
  wPos.A = A;
  wPos.hasDF = withDF;
}

void sp3::CalcSatPositionP(long iS, long iP, long double A, xyz& x, xyz& v) {
  const long n = nPtsPos;
  SetPositionWeights(A, true);
  long double X = 0, Y = 0, Z = 0, VX = 0, VY = 0, VZ = 0;
  for (long i = 0; i < n; ++i) {
    const xyz& p = sEData(static_cast<int32_t>(iP + i)).Pos(static_cast<int32_t>(iS));
    const long double w = wPos.F[static_cast<size_t>(i)];
    const long double dw = wPos.dF[static_cast<size_t>(i)];
    X += p.GetX() * w;
    Y += p.GetY() * w;
    Z += p.GetZ() * w;
    VX += p.GetX() * dw;
    VY += p.GetY() * dw;
    VZ += p.GetZ() * dw;
  }
  x.Set(X, Y, Z);
  v.Set(VX, VY, VZ);
  const long double c = gConst.GetC();
  Relativity = 2 * ((VX / c) * (X / c) + (VY / c) * (Y / c) + (VZ / c) * (Z / c));
}

void sp3::CalcSatPositionT(long iS, long iP, long double A, xyz& x) {
  const long n = nPtsTime;
  if (wTime.n != n || !(wTime.A == A)) {
    wTime.F.resize(static_cast<size_t>(n));
    LagrangeWeights(n, A, wTime.F.data(), nullptr);
    wTime.n = n;
    wTime.A = A;
  }
  const long double* F = wTime.F.data();  // divided by the denominators below
  long double T = 0;
  for (long i = 0; i < n; ++i)
    T += sEData(static_cast<int32_t>(iP + i)).Pos(static_cast<int32_t>(iS)).GetT() * F[i] /
         timeL(static_cast<int32_t>(i));
  x.SetT(T - Relativity);
}

inline long sp3::SatIndex(const rSat& rs) const {
  const long k = gDSum.lSat.IndexFirst(rs);
  // Slots beyond the announced count hold no data (a count of 0 in the
  // header lets the list grow past it).
  return k >= 0 && k < gDSum.nSat ? k : -1;
}

inline sp3::Reach sp3::ReachAt(const mjd& ceph) const {
  if (gDSum.nEph < 1 || !(Interval > 0)) return Reach::kNoOrbit;
  // Beyond the margin any polynomial would only extrapolate: no position.
  if (sEData(0).eph - ceph > kMargin || ceph - sEData(gDSum.nEph - 1).eph > kMargin)
    return Reach::kBeyond;
  return Reach::kWithin;
}

inline bool sp3::CanInterpolate(const rSat& rs, const mjd& ceph, long& iSat,
                                const char* place, bool warn) const {
  if (!isInterpolSet) ProgramError(place, kNotSet);
  iSat = SatIndex(rs);
  if (iSat < 0) return false;
  const Reach r = ReachAt(ceph);
  if (r == Reach::kBeyond && warn) ProgramWarning(place, kBeyondMargin);
  return r == Reach::kWithin;
}

inline long sp3::PositionWindow(const rSat& rs, const mjd& ceph, long& k,
                                const char* place, bool warn) const {
  k = -1;
  if (!CanInterpolate(rs, ceph, k, place, warn) || gDSum.nEph < nPtsPos) return -1;
  const long i0 = SetEpochIndex(ceph, nPtsPos);
  return CheckSatelliteDataP(i0, k) ? i0 : -1;
}

long sp3::StartPosition(rSat& rs, mjd& ceph, long& k) {
  posOK = false;
  timeOK = false;
  Relativity = 0;
  const long iP = PositionWindow(rs, ceph, k, kPlaceCalc);
  if (k >= 0) CalEph = ceph;
  return iP;
}

void sp3::CalcSatPosition(rSat& rs, mjd& ceph, xyz& x, xyz& v) {
  long k = -1;
  const long iP = StartPosition(rs, ceph, k);
  if (iP < 0) return;
  CalcSatPositionP(k, iP, SetAFactor(ceph, iP), x, v);
  posOK = true;
  // A clock without a position would lack its relativistic term.
  if (gDSum.nEph >= nPtsTime) {
    long i0 = SetEpochIndex(ceph, nPtsTime);
    if (CheckSatelliteDataT(i0, k)) {
      CalcSatPositionT(k, i0, SetAFactor(ceph, i0), x);
      timeOK = true;
    }
  }
}

void sp3::CalcSatPosition(rSat& rs, mjd& ceph, xyz& x) {
  long k = -1;
  const long iP = StartPosition(rs, ceph, k);
  if (iP < 0) return;
  // The sums of CalcSatPositionP without its velocity terms.
  SetPositionWeights(SetAFactor(ceph, iP), false);
  SumPosition(k, iP, wPos.F.data(), x);
  posOK = true;
}

void sp3::SumPosition(long k, long iP, const long double* F, xyz& x) const {
  // The window check has read the flag of satellite k in every epoch of the
  // window, and each epoch's positions are as many as its flags: the nodes
  // are read without a second range test.
  const sp3EData* node = sEData.v + iP;
  long double X = 0, Y = 0, Z = 0;
  for (long i = 0; i < nPtsPos; ++i) {
    const xyz& p = node[i].Pos.v[k];
    X += p.GetX() * F[i];
    Y += p.GetY() * F[i];
    Z += p.GetZ() * F[i];
  }
  x.Set(X, Y, Z);
}

long double sp3::CalcSatPosition(rSat& rs, mjd& ceph, xyz& xr, xyz& x, xyz& v) {
  posOK = false;
  timeOK = false;
  long k = -1;
  const long iP = PositionWindow(rs, ceph, k, kPlaceCalcLT);
  if (iP < 0) return 0;
  posOK = true;
  long iT = -1;
  if (gDSum.nEph >= nPtsTime) {
    iT = SetEpochIndex(ceph, nPtsTime);
    timeOK = CheckSatelliteDataT(iT, k);
  }
  const long double c = gConst.GetC();
  const long double wE = gConst.GetWEarth('G');
  long double dt = -0.075L, threshold = 1, r = 0;
  int passes = 0;
  while (threshold > 1e-6L) {
    mjd te(ceph);
    te += dt;
    CalEph = te;
    CalcSatPositionP(k, iP, SetAFactor(te, iP), x, v);
    if (timeOK) CalcSatPositionT(k, iT, SetAFactor(te, iT), x);
    xyz xrot = xr.RotateZ(-dt * wE);
    r = (xrot - x).GetLength();
    threshold = std::fabs(c * dt + r);
    dt = -r / c;
    if (++passes > 15) {
      ProgramWarning(kPlaceCalcLT, "TO MANY ITERATION STEPS > 15!");
      break;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------
// Writer: the header lines, the epoch blocks and "EOF".
// ---------------------------------------------------------------------------

void sp3::PrintFile() {
  std::cout << std::fixed;
  PrintFile_All(std::cout, 1);
}

void sp3::PrintFile(const char* fout, long every) {
  std::ofstream os(fout);
  if (!os) {
    std::string msg = "Output file: " + std::string(fout) +
                      " for ORBIT SP3 print can not be opened for writing!";
    ProgramError("Function:   sp3::PrintFile(char*)", msg.c_str());
  }
  os << std::fixed;
  PrintFile_All(os, every);
}

void sp3::PrintFile_All(std::ostream& os, long every) {
  if (every < 1) every = 1;
  const long nOut = (gDSum.nEph + every - 1) / every;
  const int n = gDSum.nSat < gDSum.lSat.Length() ? gDSum.nSat : gDSum.lSat.Length();
  const int nLines = n > 5 * kListFields ? (n + kListFields - 1) / kListFields : 5;
  // Numbers that would not fit their columns would shift the header's
  // fields; the stream is right-aligned in blanks whatever it was left with.
  HeaderFit(nOut, 8, 0, "Number of epochs");
  HeaderFit(Interval * every, 15, 8, "Epoch interval");
  HeaderFit(posBase, 10, 7, "Base of the position accuracies");
  HeaderFit(clkBase, 12, 9, "Base of the clock accuracies");
  for (int k = 0; k < n && k < sSat.Length(); ++k) HeaderFit(sSat(k), 3, 0, "Accuracy exponent");
  os << std::fixed << std::right << std::setfill(' ');

  // Line 1: version, flag, first epoch, epochs, coordinate system.
  ymdhmsns::PrintType = ymdhmsns::SP3;
  ymdhms start = mjd2ymdhms(StartEpoch);
  os << "#" << Version << Flag << start << std::setw(8) << nOut << " ORBIT "
     << std::left << std::setw(5) << CoordSys << std::right << " PRT" << "  DQR" << "\n";

  // Line 2: GPS week and second, interval, MJD and fraction of day.
  gpswsns::PrintFormat = gpswsns::SP3;
  mjdns::PrintFormat = mjdns::SP3;
  GPSws gw = mjd2GPSws(StartEpoch);
  os << "##" << gw << std::setw(15) << std::setprecision(8) << Interval * every << StartEpoch << "\n";

  // Satellite-list and accuracy lines: five at least, more when the list
  // is longer than 85 satellites.
  for (int l = 0; l < nLines; ++l) {
    if (l > 0)
      os << "+        ";
    else if (gDSum.nSat < 100)
      os << "+   " << std::setw(2) << gDSum.nSat << "   ";
    else
      os << "+  " << std::setw(3) << gDSum.nSat << "   ";
    for (int k = l * kListFields; k < (l + 1) * kListFields; ++k) {
      if (k < n)
        os << gDSum.lSat(k);
      else
        os << "  0";
    }
    os << "\n";
  }
  for (int l = 0; l < nLines; ++l) {
    os << "++       ";
    for (int k = l * kListFields; k < (l + 1) * kListFields; ++k) {
      if (k < n && k < sSat.Length())
        os << std::setw(3) << sSat(k);
      else
        os << "  0";
    }
    os << "\n";
  }

  os << "%c " << Type << "  cc " << std::left << std::setw(3) << TimeSys << std::right
     << " ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n";
  os << "%c cc cc ccc ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n";
  os << "%f " << std::setw(10) << std::setprecision(7) << posBase << " " << std::setw(12)
     << std::setprecision(9) << clkBase << "  0.00000000000  0.000000000000000\n";
  os << "%f  0.0000000  0.000000000  0.00000000000  0.000000000000000\n";
  os << "%i    0    0    0    0      0      0      0      0         0\n";
  os << "%i    0    0    0    0      0      0      0      0         0\n";
  os << "/* GNSS SATELLITE PRECISE EPHEMERIS FILE:                   \n";
  os << "/*   PRINTING APPLICATION: Velkarn\n";
  os << "/*   Author: Arvod Metlin, ZV DQR - PLVTR\n";
  CppCas clock;
  os << "/*   Date: " << clock.Ascii() << "   LOCAL TIME\n";

  for (int32_t i = 0; i < sEData.Length(); i += static_cast<int32_t>(every))
    sEData(i).Print(os, gDSum.lSat);
  os << "EOF\n";
}

bool sp3::PositionAt(const rSat& rs, const mjd& ceph, xyz& x, PositionWeights& w,
                     bool warn) const {
  long k = -1;
  const long iP = PositionWindow(rs, ceph, k, kPlaceCalc, warn);
  if (iP < 0) return false;
  const long n = nPtsPos;
  const long double A = SetAFactor(ceph, iP);
  if (w.n != n || !(w.A == A)) {
    w.F.resize(static_cast<size_t>(n));
    PositionWeightsAt(A, w.F.data(), nullptr);
    w.n = n;
    w.A = A;
  }
  SumPosition(k, iP, w.F.data(), x);
  return true;
}

void sp3::BeyondMargin(const rSat& rs, const mjd& ceph) const {
  // The warning of CanInterpolate; the satellite is looked up only beyond
  // the margin (the writer asks at every row).
  if (!isInterpolSet) ProgramError(kPlaceCalc, kNotSet);
  if (ReachAt(ceph) == Reach::kBeyond && SatIndex(rs) >= 0)
    ProgramWarning(kPlaceCalc, kBeyondMargin);
}
