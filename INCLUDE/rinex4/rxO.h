// rxO: a RINEX 3.00-3.05 / 4.00-4.01 observation file held in memory: its
// header records, one observation-type list per system, the data tallies and
// every observation epoch (flags 0 and 1). Read in five passes over the file.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/myList.h"
#include "rinex4/rxAntenna.h"
#include "rinex4/rxDataSum.h"
#include "rinex4/rxEObsData.h"
#include "rinex4/rxMarker.h"
#include "rinex4/rxObsAgency.h"
#include "rinex4/rxObsType.h"
#include "rinex4/rxPgmRunDate.h"
#include "rinex4/rxRCodPhsBias.h"
#include "rinex4/rxRFreqChannel.h"
#include "rinex4/rxReceiver.h"
#include "rinex4/rxRecClkOffset.h"
#include "rinex4/rxSigStrength.h"
#include "rinex4/rxSysPhaseShift.h"
#include "rinex4/rxTimeInfo.h"
#include "rinex4/rxVersionType.h"

// One "SYS / SCALE FACTOR" record: the observations of the listed codes of a
// system were multiplied by the factor before they were written.
struct rxScaleFactor {
  char sysIdent = 0;  // system letter
  int factor = 1;     // 1, 10, 100 or 1000
  int nType = 0;      // number of codes; 0: every code of the system
  int Type[128] = {}; // code numbers
  long lineNo = 0;    // line of the record's first line in the file
};

class InputFile;

class rxO {
 private:
  char file[256];  // name of the observation file

 public:
  rxVersionType rVrsType;
  rxPgmRunDate rPgRbDate;
  rxObsAgency rObsAg;
  rxSigStrength rSStr;
  rxMarker rMarker;
  rxReceiver rRec;
  rxAntenna rAnt;
  rxTimeInfo rTime;
  rxRecClkOffset rClkOffA;
  rxObsType oTypeG, oTypeR, oTypeE, oTypeC, oTypeS, oTypeJ, oTypeI;
  rxRFreqChannel rFreqC;
  rxRCodPhsBias rCdPhBias;
  myList<rxSysPhaseShift> rSysPShs;
  myList<rxScaleFactor> rScale;  // the "SYS / SCALE FACTOR" records
  rxDataSum rDSum;
  myList<rxEObsData> rEOData;

 private:
  // The five passes over the held file (in the order of ReadFile).
  void CheckFormatAndSystems(InputFile& f);
  void ReadFile_Header(InputFile& f);
  int64_t CountREpochs(InputFile& f);
  void CountREphSatellites(InputFile& f);
  void ReadFile_Data(InputFile& f);
  void ApplyScaleFactors();
  void SetPrintForms(int16_t form, short typeForm);
  void PrintFile_All(std::ostream& strout);
  void PrintSumm_All(std::ostream& strout);
  void CheckRObsData();
  void CheckRObsDataG(rxObsType& oType);
  void CheckRObsDataR(rxObsType& oType);
  void CheckRObsDataE(rxObsType& oType);
  void CheckRObsDataC(rxObsType& oType);
  void CheckRObsDataS(rxObsType& oType);
  void CheckRObsDataJ(rxObsType& oType);
  void CheckRObsDataI(rxObsType& oType);
  void CheckRObsDataSys(char sys, rxObsType& oType);
  void SetInterval();

 public:
  rxO();
  ~rxO() = default;
  rxO(const rxO&) = delete;
  rxO& operator=(const rxO&) = delete;

  void SetFile(const char* infile);
  void ReadFile();
  void PrintFile();
  void PrintFile(const char* fout);
  void PrintSummary();
  void PrintSummary(const char* fout);

  int64_t GetNEpoch() const { return rDSum.nEpoch; }
  int64_t GetNObs() const { return rDSum.nSat; }
  int64_t GetNObsG() const { return rDSum.nSatG; }
  int64_t GetNObsR() const { return rDSum.nSatR; }
  int64_t GetNObsE() const { return rDSum.nSatE; }
  int64_t GetNObsC() const { return rDSum.nSatC; }
  int64_t GetNObsS() const { return rDSum.nSatS; }
  int64_t GetNObsJ() const { return rDSum.nSatJ; }
  int64_t GetNObsI() const { return rDSum.nSatI; }
  int32_t GetNSats() const { return rDSum.lSat.Length(); }
  int32_t GetNSatsG() const { return rDSum.lSatG.Length(); }
  int32_t GetNSatsR() const { return rDSum.lSatR.Length(); }
  int32_t GetNSatsE() const { return rDSum.lSatE.Length(); }
  int32_t GetNSatsC() const { return rDSum.lSatC.Length(); }
  int32_t GetNSatsS() const { return rDSum.lSatS.Length(); }
  int32_t GetNSatsJ() const { return rDSum.lSatJ.Length(); }
  int32_t GetNSatsI() const { return rDSum.lSatI.Length(); }
};
