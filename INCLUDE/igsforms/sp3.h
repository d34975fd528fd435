// sp3: one SP3 precise-orbit file (versions c and d) held in memory: a few
// header values, the satellite list of the header and, for every orbit
// epoch, the position and clock of each listed satellite (metres and
// seconds). Satellite positions, velocities and clocks at any epoch within
// the file come from Lagrange polynomials over the equally spaced orbit
// epochs. The object can also write itself as an SP3 file.
#pragma once

#include <ostream>
#include <vector>

#include "gdata/gDataSum.h"
#include "gdata/mjd.h"
#include "gdata/myList.h"
#include "gdata/rSat.h"
#include "gdata/xyz.h"
#include "igsforms/sp3EData.h"

class InputFile;

class sp3 {
 public:
  sp3();
  ~sp3();

  // Names the file; a file that cannot be opened for reading ends the run.
  void SetFile(const char* infile);
  // Reads the whole file: a counting pass over the header, then the header
  // and every announced epoch.
  void ReadFile();

  short GetNSat();
  short GetNSatG();
  short GetNSatR();
  short GetNSatE();
  short GetNSatC();
  short GetNSatS();
  short GetNSatJ();
  short GetNSatI();
  int GetNEph() const { return gDSum.nEph; }
  void GetSats(myList<rSat>& l) { l = gDSum.lSat; }
  void GetSatsG(myList<rSat>& l) { l = gDSum.lSatG; }
  void GetSatsR(myList<rSat>& l) { l = gDSum.lSatR; }
  void GetSatsE(myList<rSat>& l) { l = gDSum.lSatE; }
  void GetSatsC(myList<rSat>& l) { l = gDSum.lSatC; }
  void GetSatsS(myList<rSat>& l) { l = gDSum.lSatS; }
  void GetSatsJ(myList<rSat>& l) { l = gDSum.lSatJ; }
  void GetSatsI(myList<rSat>& l) { l = gDSum.lSatI; }
  mjd GetStartEpoch() const { return StartEpoch; }
  mjd GetEndEpoch() const { return EndEpoch; }
  long double GetInterval() const { return Interval; }
  // Orbit epoch i as read (0 <= i < GetNEph()); a bad index ends the run.
  const sp3EData& GetEpochData(int32_t i) const { return sEData(i); }

  // The summary of the header counts and lists on standard output.
  void PrintSummary();
  // True when rs stands in the header's satellite list.
  bool Check4Sat(rSat& rs);

  // Interpolation settings: 12 points for positions and 4 for clocks, or
  // chosen numbers (at least 2; odd numbers are raised to even ones).
  void SetInterpolation();
  void SetInterpolation(long npp, long npt);

  // Position (x: X, Y, Z [m]; x.t: clock [s]) and velocity (v [m/s]) of rs
  // at ceph. GetPositionStatus tells whether a position was computed: not
  // for a satellite the file lacks, a window with an invalid node, an epoch
  // more than 900 s outside the file or a file with fewer epochs than
  // points. x and v are left unchanged when no position is computed.
  void CalcSatPosition(rSat& rs, mjd& ceph, xyz& x, xyz& v);
  // The position alone (X, Y, Z the same as above, to the bit): no
  // velocity, no clock, no relativistic term (GetTimeStatus false, x.t
  // 0 when a position is computed). For callers that only need directions.
  void CalcSatPosition(rSat& rs, mjd& ceph, xyz& x);
  // Weights of the position polynomial that a caller of PositionAt keeps
  // for its next call (many satellites at one epoch).
  struct PositionWeights {
    long n = 0;         // points; 0 while none is kept
    long double A = 0;  // abscissa
    std::vector<long double> F;
  };
  // The position of CalcSatPosition(rs, ceph, x), the same X, Y, Z to the
  // bit, for callers on several threads at once: the weights are kept in w
  // and nothing of the object changes. Returns whether a position was
  // computed; x is left unchanged when not. With warn false the warning of
  // an epoch beyond the file's margin is left to the caller (BeyondMargin).
  bool PositionAt(const rSat& rs, const mjd& ceph, xyz& x, PositionWeights& w,
                  bool warn = true) const;
  // What PositionAt(rs, ceph, ...) reports and nothing else: the error of
  // missing interpolation settings, the warning of an epoch beyond the
  // file's margin for a listed satellite. For callers that compute the
  // positions later, in another order.
  void BeyondMargin(const rSat& rs, const mjd& ceph) const;
  // The same at the transmission epoch of a signal received at ceph at the
  // receiver position xr [m]; returns the geometric range [m], 0 when no
  // position can be computed.
  long double CalcSatPosition(rSat& rs, mjd& ceph, xyz& xr, xyz& x, xyz& v);
  bool GetPositionStatus() const { return posOK; }
  bool GetTimeStatus() const { return timeOK; }
  mjd GetTransmissionEpoch() const { return CalEph; }
  long double GetRelativity() const { return Relativity; }

  // Writes the orbit data as an SP3 file to standard output, or to the
  // named file (an existing file is replaced). With every > 1 only the
  // epochs 0, every, 2 x every, ... are written, as a file of that many
  // times the interval.
  void PrintFile();
  void PrintFile(const char* fout, long every = 1);

 private:
  char file[256];       // file name
  char Type;            // file type, column 4 of the first "%c" line
  char Version;         // version letter, column 2 of header line 1
  char Flag;            // position/velocity flag, column 3 of header line 1
  char TimeSys[4];      // time system, columns 10-12 of the first "%c" line
  char CoordSys[8];     // coordinate system, columns 47-51 of header line 1
  gDataSum gDSum;       // counts and satellite lists of the header
  myList<short> sSat;   // accuracy exponent of each listed satellite
  mjd StartEpoch;       // first epoch, header line 2
  mjd EndEpoch;         // StartEpoch + (nEph - 1) x Interval
  long double Interval; // seconds between orbit epochs
  long double posBase;  // base of the position and velocity accuracies
  long double clkBase;  // base of the clock accuracies
  long nComments;       // "/*" lines before the first epoch line
  long nSatListLines;   // "+ " lines before the first epoch line
  myList<sp3EData> sEData;  // the orbit epochs in file order
  bool isInterpolSet;   // interpolation settings present
  long nPtsPos, nPtsTime;   // points of the position and clock polynomials
  myList<long double> posL, timeL;  // Lagrange denominators
  // Weights of the last position and clock polynomials, kept for the next
  // computation at the same abscissa (many satellites at one epoch); the
  // position weights already divided by their denominators (dF also by the
  // interval).
  struct Weights {
    long n = 0;         // points; 0 while none is kept
    long double A = 0;  // abscissa
    bool hasDF = false; // dF kept too (the position-only path leaves it out)
    std::vector<long double> F, dF;
  };
  Weights wPos, wTime;
  bool posOK, timeOK;   // position and clock of the last computation valid
  long double Relativity;  // relativistic clock term of the last computation [s]
  mjd CalEph;           // epoch of the last computation
  long nLine;           // lines read so far in the current pass (messages)

  void CountSomeLines(InputFile& f);
  void ReadFile_Header(std::istream& spI);
  void DecodeSats(std::istream& spI);
  void DecodesSats(std::istream& spI);
  // Reads the next header line, which must begin with lead.
  void HeaderLine(std::istream& spI, char* line, const char* lead);

  void SetLFact(myList<long double>& L, long n);
  long SetEpochIndex(const mjd& ceph, long nP) const;
  long double SetAFactor(const mjd& ceph, long ix) const;
  bool CheckSatelliteDataP(long iP, long iSat) const;
  bool CheckSatelliteDataT(long iP, long iSat) const;
  // True when the flag list of satellite iSat holds true in the n epochs
  // from iP on (all inside the file).
  bool CheckWindow(long iP, long n, long iSat, myList<bool> sp3EData::*flags) const;
  void CalcSatPositionP(long iS, long iP, long double A, xyz& x, xyz& v);
  void CalcSatPositionT(long iS, long iP, long double A, xyz& x);
  // Weights of the position polynomial at A, divided by their
  // denominators, into F (nPtsPos of them); their derivatives, divided by
  // the denominators and the interval, into dF unless it is null.
  void PositionWeightsAt(long double A, long double* F, long double* dF) const;
  // The same weights in wPos, with their derivatives when withDF; kept for
  // the next call at the same abscissa.
  void SetPositionWeights(long double A, bool withDF);
  // X, Y, Z of satellite k from the nodes iP .. iP + nPtsPos - 1 and their
  // weights F (divided by the denominators).
  void SumPosition(long k, long iP, const long double* F, xyz& x) const;
  // The index of rs in the header's satellite list, -1 when not listed.
  long SatIndex(const rSat& rs) const;
  // Where ceph lies for the polynomials: kNoOrbit when the file has no
  // epoch or no positive interval, kBeyond more than 900 s outside its
  // epochs, kWithin otherwise. The one margin check of the position paths
  // and of BeyondMargin.
  enum class Reach { kNoOrbit, kBeyond, kWithin };
  Reach ReachAt(const mjd& ceph) const;
  // Whether a position can be computed at ceph at all: settings present
  // (the run ends with an error at place when not), a listed satellite and
  // ceph within reach (beyond the margin a warning at place when warn).
  // iSat is set to the satellite's index, -1 when it is not listed.
  bool CanInterpolate(const rSat& rs, const mjd& ceph, long& iSat, const char* place,
                      bool warn = true) const;
  // The first epoch of the position window of rs at ceph, -1 when no
  // position can be computed (CanInterpolate, enough epochs for the
  // polynomial, a valid position of the satellite at every node); k is set
  // to the satellite's index, -1 when not listed. Reads the object only.
  long PositionWindow(const rSat& rs, const mjd& ceph, long& k, const char* place,
                      bool warn = true) const;
  // Common start of both CalcSatPosition(rs, ceph, ...) forms: clears the
  // status, then PositionWindow, and keeps ceph as the epoch of the
  // computation for a listed satellite.
  long StartPosition(rSat& rs, mjd& ceph, long& k);

  void PrintFile_All(std::ostream& os, long every);
};
