// rxEObsData: one epoch of a RINEX 3/4 observation file for all seven
// satellite systems: time, flag, satellite counts, receiver clock offset, the
// satellites of each system and one observation list per system and code.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "functions/LineReader.h"
#include "gdata/mjd.h"
#include "gdata/myList.h"
#include "gdata/rObs.h"
#include "gdata/rSat.h"
#include "rinex4/rxDataSum.h"
#include "rinex4/rxObsType.h"

class LineFile;

// The per-code observation lists of each system, in declaration order: the
// lower-case system letter and the code's RINEX name, X(letter, code). Within
// a system band by band, within a band kind by kind (C, L, D, S), within a
// kind by attribute in catalogue order; SBAS kind by kind.
// GPS: 96 lists.
#define RX_EOBS_LISTS_G(X) \
  X(g, C1C) X(g, C1L) X(g, C1M) X(g, C1N) X(g, C1P) X(g, C1R) X(g, C1S) X(g, C1W) \
  X(g, C1X) X(g, C1Y) X(g, L1C) X(g, L1L) X(g, L1M) X(g, L1N) X(g, L1P) X(g, L1R) \
  X(g, L1S) X(g, L1W) X(g, L1X) X(g, L1Y) X(g, D1C) X(g, D1L) X(g, D1M) X(g, D1N) \
  X(g, D1P) X(g, D1R) X(g, D1S) X(g, D1W) X(g, D1X) X(g, D1Y) X(g, S1C) X(g, S1L) \
  X(g, S1M) X(g, S1N) X(g, S1P) X(g, S1R) X(g, S1S) X(g, S1W) X(g, S1X) X(g, S1Y) \
  X(g, C2C) X(g, C2D) X(g, C2L) X(g, C2M) X(g, C2N) X(g, C2P) X(g, C2R) X(g, C2S) \
  X(g, C2W) X(g, C2X) X(g, C2Y) X(g, L2C) X(g, L2D) X(g, L2L) X(g, L2M) X(g, L2N) \
  X(g, L2P) X(g, L2R) X(g, L2S) X(g, L2W) X(g, L2X) X(g, L2Y) X(g, D2C) X(g, D2D) \
  X(g, D2L) X(g, D2M) X(g, D2N) X(g, D2P) X(g, D2R) X(g, D2S) X(g, D2W) X(g, D2X) \
  X(g, D2Y) X(g, S2C) X(g, S2D) X(g, S2L) X(g, S2M) X(g, S2N) X(g, S2P) X(g, S2R) \
  X(g, S2S) X(g, S2W) X(g, S2X) X(g, S2Y) X(g, C5I) X(g, C5Q) X(g, C5X) X(g, L5I) \
  X(g, L5Q) X(g, L5X) X(g, D5I) X(g, D5Q) X(g, D5X) X(g, S5I) X(g, S5Q) X(g, S5X)

// GLONASS: 52 lists.
#define RX_EOBS_LISTS_R(X) \
  X(r, C1C) X(r, C1P) X(r, L1C) X(r, L1P) X(r, D1C) X(r, D1P) X(r, S1C) X(r, S1P) \
  X(r, C2C) X(r, C2P) X(r, L2C) X(r, L2P) X(r, D2C) X(r, D2P) X(r, S2C) X(r, S2P) \
  X(r, C3I) X(r, C3Q) X(r, C3X) X(r, L3I) X(r, L3Q) X(r, L3X) X(r, D3I) X(r, D3Q) \
  X(r, D3X) X(r, S3I) X(r, S3Q) X(r, S3X) X(r, C4A) X(r, C4B) X(r, C4X) X(r, L4A) \
  X(r, L4B) X(r, L4X) X(r, D4A) X(r, D4B) X(r, D4X) X(r, S4A) X(r, S4B) X(r, S4X) \
  X(r, C6A) X(r, C6B) X(r, C6X) X(r, L6A) X(r, L6B) X(r, L6X) X(r, D6A) X(r, D6B) \
  X(r, D6X) X(r, S6A) X(r, S6B) X(r, S6X)

// Galileo: 76 lists.
#define RX_EOBS_LISTS_E(X) \
  X(e, C1A) X(e, C1B) X(e, C1C) X(e, C1X) X(e, C1Z) X(e, L1A) X(e, L1B) X(e, L1C) \
  X(e, L1X) X(e, L1Z) X(e, D1A) X(e, D1B) X(e, D1C) X(e, D1X) X(e, D1Z) X(e, S1A) \
  X(e, S1B) X(e, S1C) X(e, S1X) X(e, S1Z) X(e, C5I) X(e, C5Q) X(e, C5X) X(e, L5I) \
  X(e, L5Q) X(e, L5X) X(e, D5I) X(e, D5Q) X(e, D5X) X(e, S5I) X(e, S5Q) X(e, S5X) \
  X(e, C6A) X(e, C6B) X(e, C6C) X(e, C6X) X(e, C6Z) X(e, L6A) X(e, L6B) X(e, L6C) \
  X(e, L6X) X(e, L6Z) X(e, D6A) X(e, D6B) X(e, D6C) X(e, D6X) X(e, D6Z) X(e, S6A) \
  X(e, S6B) X(e, S6C) X(e, S6X) X(e, S6Z) X(e, C7I) X(e, C7Q) X(e, C7X) X(e, L7I) \
  X(e, L7Q) X(e, L7X) X(e, D7I) X(e, D7Q) X(e, D7X) X(e, S7I) X(e, S7Q) X(e, S7X) \
  X(e, C8I) X(e, C8Q) X(e, C8X) X(e, L8I) X(e, L8Q) X(e, L8X) X(e, D8I) X(e, D8Q) \
  X(e, D8X) X(e, S8I) X(e, S8Q) X(e, S8X)

// BDS: 108 lists.
#define RX_EOBS_LISTS_C(X) \
  X(c, C1D) X(c, C1L) X(c, C1P) X(c, C1S) X(c, C1X) X(c, C1Z) X(c, L1D) X(c, L1L) \
  X(c, L1P) X(c, L1S) X(c, L1X) X(c, L1Z) X(c, D1D) X(c, D1L) X(c, D1P) X(c, D1S) \
  X(c, D1X) X(c, D1Z) X(c, S1D) X(c, S1L) X(c, S1P) X(c, S1S) X(c, S1X) X(c, S1Z) \
  X(c, C2I) X(c, C2Q) X(c, C2X) X(c, L2I) X(c, L2Q) X(c, L2X) X(c, D2I) X(c, D2Q) \
  X(c, D2X) X(c, S2I) X(c, S2Q) X(c, S2X) X(c, C5D) X(c, C5P) X(c, C5X) X(c, L5D) \
  X(c, L5P) X(c, L5X) X(c, D5D) X(c, D5P) X(c, D5X) X(c, S5D) X(c, S5P) X(c, S5X) \
  X(c, C6D) X(c, C6I) X(c, C6P) X(c, C6Q) X(c, C6X) X(c, C6Z) X(c, L6D) X(c, L6I) \
  X(c, L6P) X(c, L6Q) X(c, L6X) X(c, L6Z) X(c, D6D) X(c, D6I) X(c, D6P) X(c, D6Q) \
  X(c, D6X) X(c, D6Z) X(c, S6D) X(c, S6I) X(c, S6P) X(c, S6Q) X(c, S6X) X(c, S6Z) \
  X(c, C7D) X(c, C7I) X(c, C7P) X(c, C7Q) X(c, C7X) X(c, C7Z) X(c, L7D) X(c, L7I) \
  X(c, L7P) X(c, L7Q) X(c, L7X) X(c, L7Z) X(c, D7D) X(c, D7I) X(c, D7P) X(c, D7Q) \
  X(c, D7X) X(c, D7Z) X(c, S7D) X(c, S7I) X(c, S7P) X(c, S7Q) X(c, S7X) X(c, S7Z) \
  X(c, C8D) X(c, C8P) X(c, C8X) X(c, L8D) X(c, L8P) X(c, L8X) X(c, D8D) X(c, D8P) \
  X(c, D8X) X(c, S8D) X(c, S8P) X(c, S8X)

// SBAS: 16 lists.
#define RX_EOBS_LISTS_S(X) \
  X(s, C1C) X(s, C5I) X(s, C5Q) X(s, C5X) X(s, L1C) X(s, L5I) X(s, L5Q) X(s, L5X) \
  X(s, D1C) X(s, D5I) X(s, D5Q) X(s, D5X) X(s, S1C) X(s, S5I) X(s, S5Q) X(s, S5X)

// QZSS: 84 lists.
#define RX_EOBS_LISTS_J(X) \
  X(j, C1B) X(j, C1C) X(j, C1E) X(j, C1L) X(j, C1S) X(j, C1X) X(j, C1Z) X(j, L1B) \
  X(j, L1C) X(j, L1E) X(j, L1L) X(j, L1S) X(j, L1X) X(j, L1Z) X(j, D1B) X(j, D1C) \
  X(j, D1E) X(j, D1L) X(j, D1S) X(j, D1X) X(j, D1Z) X(j, S1B) X(j, S1C) X(j, S1E) \
  X(j, S1L) X(j, S1S) X(j, S1X) X(j, S1Z) X(j, C2L) X(j, C2S) X(j, C2X) X(j, L2L) \
  X(j, L2S) X(j, L2X) X(j, D2L) X(j, D2S) X(j, D2X) X(j, S2L) X(j, S2S) X(j, S2X) \
  X(j, C5D) X(j, C5I) X(j, C5P) X(j, C5Q) X(j, C5X) X(j, C5Z) X(j, L5D) X(j, L5I) \
  X(j, L5P) X(j, L5Q) X(j, L5X) X(j, L5Z) X(j, D5D) X(j, D5I) X(j, D5P) X(j, D5Q) \
  X(j, D5X) X(j, D5Z) X(j, S5D) X(j, S5I) X(j, S5P) X(j, S5Q) X(j, S5X) X(j, S5Z) \
  X(j, C6E) X(j, C6L) X(j, C6S) X(j, C6X) X(j, C6Z) X(j, L6E) X(j, L6L) X(j, L6S) \
  X(j, L6X) X(j, L6Z) X(j, D6E) X(j, D6L) X(j, D6S) X(j, D6X) X(j, D6Z) X(j, S6E) \
  X(j, S6L) X(j, S6S) X(j, S6X) X(j, S6Z)

// IRNSS/NavIC: 44 lists.
#define RX_EOBS_LISTS_I(X) \
  X(i, C1D) X(i, C1P) X(i, C1X) X(i, L1D) X(i, L1P) X(i, L1X) X(i, D1D) X(i, D1P) \
  X(i, D1X) X(i, S1D) X(i, S1P) X(i, S1X) X(i, C5A) X(i, C5B) X(i, C5C) X(i, C5X) \
  X(i, L5A) X(i, L5B) X(i, L5C) X(i, L5X) X(i, D5A) X(i, D5B) X(i, D5C) X(i, D5X) \
  X(i, S5A) X(i, S5B) X(i, S5C) X(i, S5X) X(i, C9A) X(i, C9B) X(i, C9C) X(i, C9X) \
  X(i, L9A) X(i, L9B) X(i, L9C) X(i, L9X) X(i, D9A) X(i, D9B) X(i, D9C) X(i, D9X) \
  X(i, S9A) X(i, S9B) X(i, S9C) X(i, S9X)

// All 476 lists, system by system in the order G, R, E, C, S, J, I.
#define RX_EOBS_LISTS(X)                                                  \
  RX_EOBS_LISTS_G(X) RX_EOBS_LISTS_R(X) RX_EOBS_LISTS_E(X) RX_EOBS_LISTS_C(X) \
  RX_EOBS_LISTS_S(X) RX_EOBS_LISTS_J(X) RX_EOBS_LISTS_I(X)

// One epoch record. The observation file keeps one per epoch of flag 0 or 1;
// its counting pass fills nSat and nSatG .. nSatI, then Set reads the epoch.
//
// Element k of a code list belongs to satellite k of its system's list
// (SatG .. SatI). A code list holds nSatX elements when its code stands in
// the system's header type list, else it is empty (length 0, no storage):
// consumers test the length first.
class rxEObsData {
 private:
  bool bIsSet;  // the epoch has been read by Set

 public:
  mjd eph;            // epoch time, from the calendar date of the epoch line
  int64_t iSatFirst;  // satellite records of all earlier epochs (owner sets it)
  int32_t iEph;       // 0-based position among the epochs read (owner sets it)
  char flag;          // epoch flag character as read ('0' or '1')
  int16_t nSat;       // satellites of the epoch (columns 33-35)
  int16_t nSatG, nSatR, nSatE, nSatC, nSatS, nSatJ, nSatI;  // lines per system
  double rClkOffset;  // receiver clock offset [s]; read only when applied
  myList<rSat> Sat;   // all satellites of the epoch, in line order
  myList<rSat> SatG, SatR, SatE, SatC, SatS, SatJ, SatI;  // per system

#define RX_EOBS_DECLARE_(s, code) myList<rObs> s##code;
  RX_EOBS_LISTS(RX_EOBS_DECLARE_)
#undef RX_EOBS_DECLARE_

  rxEObsData();
  // Copies are deep and independent: the copy's lists own their elements.
  rxEObsData(const rxEObsData& o);
  rxEObsData& operator=(const rxEObsData& o);
  ~rxEObsData();

  // Reads one epoch: line holds the epoch line (a buffer of 2048 characters)
  // and receives each satellite line in turn; rxI stands after the epoch line
  // and is left after the epoch's last satellite line. The receiver clock
  // offset is read only when isRecClk is true. Adds the epoch to rDSum. The
  // type lists of G, R, E, C, S, J and I give the fields of each system.
  // The stream is the open observation file (any input stream serves).
  void Set(char* line, std::istream& rxI, bool isRecClk, rxDataSum& rDSum,
           rxObsType& oTG, rxObsType& oTR, rxObsType& oTE, rxObsType& oTC,
           rxObsType& oTS, rxObsType& oTJ, rxObsType& oTI);
  // The same, reading the satellite lines from a line file.
  void Set(char* line, LineFile& rxI, bool isRecClk, rxDataSum& rDSum,
           rxObsType& oTG, rxObsType& oTR, rxObsType& oTE, rxObsType& oTC,
           rxObsType& oTS, rxObsType& oTJ, rxObsType& oTI);

  // Writes the read epoch as a RINEX 3 data record: the epoch line, then the
  // satellite lines in the system order G, R, S, E, C, J, I. Nothing for an
  // unread record. The type lists must be those the epoch was read with.
  void Print(std::ostream& oso, bool isRecClk, rxObsType& oTG, rxObsType& oTR,
             rxObsType& oTE, rxObsType& oTC, rxObsType& oTS, rxObsType& oTJ,
             rxObsType& oTI);

  // The list of system letter sys (upper case G R E C S J I) and code number
  // code, or nullptr when the code is not one of that system's codes.
  myList<rObs>* GetObsList(char sys, int code);
  const myList<rObs>* GetObsList(char sys, int code) const;

  // True when system letter sys has a list for code (one of its codes).
  static bool HasCode(char sys, int code);
  // The member that holds the list of system letter sys and code, the same
  // for every epoch; nullptr when the code is not one of the system's codes.
  static myList<rObs> rxEObsData::*ListMember(char sys, int code);
  // The counted satellite lines nSatG .. nSatI of system letter sys (upper
  // case); 0 for any other letter.
  int GetNSat(char sys) const;

  bool IsSet() const { return bIsSet; }

 private:
  // Reads the next line of src: text points at it, in buf (size bytes) or
  // where the source holds it, valid until the next read.
  using NextLine = LineRead (*)(void* src, char*& text, char* buf, int size);
  // The reading of Set, whatever the source of the satellite lines, in its
  // steps: the epoch line (time, flag, satellite count against the owner's
  // counts, clock offset); the list of each type-list code (Resolved, one
  // per position of each system's type list); the sizing of those lists and
  // of the satellite lists, their elements out of the epoch's two blocks;
  // the satellite lines into the lists and the tallies.
  void SetFrom(char* line, NextLine next, void* src, bool isRecClk, rxDataSum& rDSum,
               rxObsType* const* oT);
  struct Resolved;
  void ReadEpochLine(char* line, bool isRecClk);
  void ResolveLists(rxObsType* const* oT, Resolved& dst);
  void SizeLists(rxObsType* const* oT, const Resolved& dst);
  void ReadSatLines(char* line, NextLine next, void* src, rxDataSum& rDSum,
                    rxObsType* const* oT, const Resolved& dst);

  // Per-system steps; sys is the position of the system in G, R, E, C, S, J,
  // I, and the place texts of their warnings name the system's letter.
  // Sizes the lists of the system's type-list codes: each list of length 0
  // gets the system's count of lines as its length and is added to sized
  // (nSized of at most maxSized), its storage still to come; dst holds the
  // list of each of the first nDst type-list positions (nullptr for a code
  // of another system).
  void SetRObsData(int sys, rxObsType& oT, myList<rObs>* const* dst, int nDst,
                   myList<rObs>** sized, int& nSized, int maxSized);

  // The storage of the lists that Set sized: one block of observations and
  // one of satellites per epoch, in place of a heap block per list. The lists
  // borrow their elements from them (myList::Borrow); the record frees them,
  // each list only what it owns.
  rObs* obsBlock;
  rSat* satBlock;
  // Lists whose elements are borrowed become empty and the blocks are freed;
  // lists with storage of their own keep it, unless all is true.
  void ReleaseBlocks(bool all = false);
  // Every member but the blocks, assigned from o.
  void AssignFrom(const rxEObsData& o);
  // Stores the fields of one satellite line (obsL: the line from column 4,
  // obsLen characters) as element iO of the lists of the type list.
  void GetRObsData(int sys, rxObsType& oT, myList<rObs>* const* dst, int nDst,
                   const char* obsL, int obsLen, int32_t iO);
  // Writes the fields of satellite iO of the system.
  void PrintRObsData(int sys, std::ostream& oso, rxObsType& oT, int32_t iO);
};
