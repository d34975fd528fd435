// rxObsType: the catalogue of the 280 RINEX 3/4 observation codes, and the
// observation types of one satellite system as a "SYS / # / OBS TYPES"
// record or a user's list gives them.
//
// Code numbers: band * 1000 + kind * 100 + attribute index, kind C (code) 0,
// L (phase) 1, D (Doppler) 2, S (signal strength) 3; the attribute index is
// the position of the attribute letter in its band's list. -1 is "no code".
#pragma once

#include <cstdint>
#include <fstream>
#include <iostream>

#include "gdata/myList.h"
#include "gdata/rSat.h"

// The catalogue in ascending code order: X(name, number).
#define RX_OBS_CODES(X) \
  X(C1A, 1000) X(C1B, 1001) X(C1C, 1002) X(C1D, 1003) X(C1E, 1004) X(C1L, 1005) X(C1M, 1006) \
  X(C1N, 1007) X(C1P, 1008) X(C1R, 1009) X(C1S, 1010) X(C1W, 1011) X(C1X, 1012) X(C1Y, 1013) \
  X(C1Z, 1014) \
  X(L1A, 1100) X(L1B, 1101) X(L1C, 1102) X(L1D, 1103) X(L1E, 1104) X(L1L, 1105) X(L1M, 1106) \
  X(L1N, 1107) X(L1P, 1108) X(L1R, 1109) X(L1S, 1110) X(L1W, 1111) X(L1X, 1112) X(L1Y, 1113) \
  X(L1Z, 1114) \
  X(D1A, 1200) X(D1B, 1201) X(D1C, 1202) X(D1D, 1203) X(D1E, 1204) X(D1L, 1205) X(D1M, 1206) \
  X(D1N, 1207) X(D1P, 1208) X(D1R, 1209) X(D1S, 1210) X(D1W, 1211) X(D1X, 1212) X(D1Y, 1213) \
  X(D1Z, 1214) \
  X(S1A, 1300) X(S1B, 1301) X(S1C, 1302) X(S1D, 1303) X(S1E, 1304) X(S1L, 1305) X(S1M, 1306) \
  X(S1N, 1307) X(S1P, 1308) X(S1R, 1309) X(S1S, 1310) X(S1W, 1311) X(S1X, 1312) X(S1Y, 1313) \
  X(S1Z, 1314) \
  X(C2C, 2000) X(C2D, 2001) X(C2I, 2002) X(C2L, 2003) X(C2M, 2004) X(C2N, 2005) X(C2P, 2006) \
  X(C2R, 2007) X(C2Q, 2008) X(C2S, 2009) X(C2W, 2010) X(C2X, 2011) X(C2Y, 2012) \
  X(L2C, 2100) X(L2D, 2101) X(L2I, 2102) X(L2L, 2103) X(L2M, 2104) X(L2N, 2105) X(L2P, 2106) \
  X(L2R, 2107) X(L2Q, 2108) X(L2S, 2109) X(L2W, 2110) X(L2X, 2111) X(L2Y, 2112) \
  X(D2C, 2200) X(D2D, 2201) X(D2I, 2202) X(D2L, 2203) X(D2M, 2204) X(D2N, 2205) X(D2P, 2206) \
  X(D2R, 2207) X(D2Q, 2208) X(D2S, 2209) X(D2W, 2210) X(D2X, 2211) X(D2Y, 2212) \
  X(S2C, 2300) X(S2D, 2301) X(S2I, 2302) X(S2L, 2303) X(S2M, 2304) X(S2N, 2305) X(S2P, 2306) \
  X(S2R, 2307) X(S2Q, 2308) X(S2S, 2309) X(S2W, 2310) X(S2X, 2311) X(S2Y, 2312) \
  X(C3I, 3000) X(C3Q, 3001) X(C3X, 3002) \
  X(L3I, 3100) X(L3Q, 3101) X(L3X, 3102) \
  X(D3I, 3200) X(D3Q, 3201) X(D3X, 3202) \
  X(S3I, 3300) X(S3Q, 3301) X(S3X, 3302) \
  X(C4A, 4000) X(C4B, 4001) X(C4X, 4002) \
  X(L4A, 4100) X(L4B, 4101) X(L4X, 4102) \
  X(D4A, 4200) X(D4B, 4201) X(D4X, 4202) \
  X(S4A, 4300) X(S4B, 4301) X(S4X, 4302) \
  X(C5A, 5000) X(C5B, 5001) X(C5C, 5002) X(C5D, 5003) X(C5I, 5004) X(C5P, 5005) X(C5Q, 5006) \
  X(C5X, 5007) X(C5Z, 5008) \
  X(L5A, 5100) X(L5B, 5101) X(L5C, 5102) X(L5D, 5103) X(L5I, 5104) X(L5P, 5105) X(L5Q, 5106) \
  X(L5X, 5107) X(L5Z, 5108) \
  X(D5A, 5200) X(D5B, 5201) X(D5C, 5202) X(D5D, 5203) X(D5I, 5204) X(D5P, 5205) X(D5Q, 5206) \
  X(D5X, 5207) X(D5Z, 5208) \
  X(S5A, 5300) X(S5B, 5301) X(S5C, 5302) X(S5D, 5303) X(S5I, 5304) X(S5P, 5305) X(S5Q, 5306) \
  X(S5X, 5307) X(S5Z, 5308) \
  X(C6A, 6000) X(C6B, 6001) X(C6C, 6002) X(C6D, 6003) X(C6E, 6004) X(C6I, 6005) X(C6L, 6006) \
  X(C6P, 6007) X(C6Q, 6008) X(C6S, 6009) X(C6X, 6010) X(C6Z, 6011) \
  X(L6A, 6100) X(L6B, 6101) X(L6C, 6102) X(L6D, 6103) X(L6E, 6104) X(L6I, 6105) X(L6L, 6106) \
  X(L6P, 6107) X(L6Q, 6108) X(L6S, 6109) X(L6X, 6110) X(L6Z, 6111) \
  X(D6A, 6200) X(D6B, 6201) X(D6C, 6202) X(D6D, 6203) X(D6E, 6204) X(D6I, 6205) X(D6L, 6206) \
  X(D6P, 6207) X(D6Q, 6208) X(D6S, 6209) X(D6X, 6210) X(D6Z, 6211) \
  X(S6A, 6300) X(S6B, 6301) X(S6C, 6302) X(S6D, 6303) X(S6E, 6304) X(S6I, 6305) X(S6L, 6306) \
  X(S6P, 6307) X(S6Q, 6308) X(S6S, 6309) X(S6X, 6310) X(S6Z, 6311) \
  X(C7D, 7000) X(C7I, 7001) X(C7P, 7002) X(C7Q, 7003) X(C7X, 7004) X(C7Z, 7005) \
  X(L7D, 7100) X(L7I, 7101) X(L7P, 7102) X(L7Q, 7103) X(L7X, 7104) X(L7Z, 7105) \
  X(D7D, 7200) X(D7I, 7201) X(D7P, 7202) X(D7Q, 7203) X(D7X, 7204) X(D7Z, 7205) \
  X(S7D, 7300) X(S7I, 7301) X(S7P, 7302) X(S7Q, 7303) X(S7X, 7304) X(S7Z, 7305) \
  X(C8D, 8000) X(C8I, 8001) X(C8P, 8002) X(C8Q, 8003) X(C8X, 8004) \
  X(L8D, 8100) X(L8I, 8101) X(L8P, 8102) X(L8Q, 8103) X(L8X, 8104) \
  X(D8D, 8200) X(D8I, 8201) X(D8P, 8202) X(D8Q, 8203) X(D8X, 8204) \
  X(S8D, 8300) X(S8I, 8301) X(S8P, 8302) X(S8Q, 8303) X(S8X, 8304) \
  X(C9A, 9000) X(C9B, 9001) X(C9C, 9002) X(C9X, 9003) \
  X(L9A, 9100) X(L9B, 9101) X(L9C, 9102) X(L9X, 9103) \
  X(D9A, 9200) X(D9B, 9201) X(D9C, 9202) X(D9X, 9203) \
  X(S9A, 9300) X(S9B, 9301) X(S9C, 9302) X(S9X, 9303)

class rxObsType {
 private:
  bool bIsSet;       // a header record was read, or the user's list holds a code
  char sysIdent;     // system letter G R E C S J I; 0 until SetSystem
  char sysDescr[32]; // "[G]GPS" ...; empty until SetSystem
  int32_t nRecLine;  // code fields per header line: 13
  int32_t RecLen;    // width of one code field in a header line: 4
  char rxLine[64];   // the record's label

 public:
  // The observation codes, each named like its code (C1C is 1002).
#define RX_OBS_ENUM_(name, num) name = num,
  enum : uint32_t { RX_OBS_CODES(RX_OBS_ENUM_) };
#undef RX_OBS_ENUM_
  enum { RINEX = 0, RAW = 1, SUM = 2 };  // print forms

  // Number of catalogue codes.
  static constexpr int NCodes = 280;
  // Most codes one system's list may hold (a satellite line of 3 + 16 * 127
  // characters still fits the 2046 characters of a line buffer).
  static constexpr int MaxTypes = 127;

  // Presence flags, one per catalogue code, in catalogue order.
#define RX_OBS_FLAG_(name, num) bool is##name;
  RX_OBS_CODES(RX_OBS_FLAG_)
#undef RX_OBS_FLAG_

  int32_t nType;      // number of codes in Type
  myList<int> Type;   // code numbers, in record or user order
  short PrintType;    // RINEX, RAW or SUM

  rxObsType();
  ~rxObsType() = default;
  rxObsType(const rxObsType&) = default;
  rxObsType& operator=(const rxObsType&) = default;

  bool IsSet() const { return bIsSet; }
  char GetSystem() const { return sysIdent; }

  // Binds the list to system letter s and writes its description.
  void SetSystem(char s);
  // Reads one "SYS / # / OBS TYPES" record whose first line is in line (a
  // buffer of 2048) and its continuation lines from in; on return line holds
  // the record's last line and the stream stands after it. lineNo, when
  // given, counts each continuation line read.
  void Set(char* line, std::istream& in, long* lineNo = nullptr);
  // Appends one user's code given by its name.
  void Set(const char* code);

  // Catalogue lookups; they read no state of the object.
  // Name of code obsI into obsC (4 characters at least); "UNK" with a warning
  // for a number outside the catalogue.
  static char* GetObsDescription(int obsI, char* obsC);
  // Code number of the name ObsLine (exact, case-sensitive); -1 with a
  // warning for any other text. The system letter s is not used.
  static int GetObsType(char s, const char* ObsLine);
  // Carrier wavelength [m] and frequency [Hz] of code oT as observed from
  // satellite rs; 0 when the code is not one of the satellite system's codes.
  static long double GetWaveLength(int oT, rSat& rs);
  static long double GetFrequency(int oT, rSat& rs);

  // Catalogue helpers without warnings: the code number of a name (-1 when
  // the text is no code) and the position 0..279 of a code number in the
  // catalogue (-1 when it is none).
  static int FindObsType(const char* name);
  static int CatalogueIndex(int obsI);
  // True when code obsI belongs to the codes of system letter sys (upper
  // case G R E C S J I) as the epoch record routes them.
  static bool IsSystemCode(char sys, int obsI);
  // Presence flag of code obsI (nullptr for a number outside the catalogue).
  bool* Flag(int obsI);

  friend std::ostream& operator<<(std::ostream& out, rxObsType& ot);

 private:
  void DecodeObsTypes(char* line, std::istream& in, char* codes, long* lineNo);
};

std::ostream& operator<<(std::ostream& out, rxObsType& ot);
