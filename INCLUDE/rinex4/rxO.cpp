// rxO: reading a RINEX 3/4 observation file in five passes, the interval
// derivation, the check of announced types against the data, the summary and
// the RINEX re-writer.
#include "rinex4/rxO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

#include "functions/ByteOrderMark.h"
#include "functions/FdInStream.h"
#include "functions/LineFile.h"
#include "functions/LineReader.h"
#include "pgminc/InputFile.h"
#include "pgminc/ReadingContext.h"
#include "rinex4/rxField.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"

namespace {

constexpr int kLineBuf = 2048;        // line buffer: at most 2047 characters
constexpr int kLabelCol = 60;         // 0-based start of the header label
constexpr int kLabelMax = 511;        // characters of the label examined
constexpr int kFlagCol = 31;          // 0-based column of the epoch flag (32)
constexpr int kNSatCol = 32;          // 0-based start of the satellite count (33-35)
constexpr int kNSatLen = 3;

const char* const kEndHeader = "END OF HEADER";
const char* const kMsgHeaderEnd =
    "Unexpected end of RINEX OBSERVATION file - within header section!";
// %ld: the epoch line; %d %d: the satellite lines announced and found.
const char* const kMsgDataEnd =
    "Unexpected end of RINEX OBSERVATION file - within data section (epoch line %ld announces "
    "%d satellite lines, %d follow)!";
// %ld: the epoch line met where a satellite line is due; then as above.
const char* const kMsgEarlyEpoch =
    "Line %ld of RINEX OBSERVATION file is an epoch line where a satellite line is due (epoch "
    "line %ld announces %d satellite lines, %d follow)!";
const char* const kMsgNotObs =
    "INPUT FILE IS NOT A RINEX OBSERVATION FILE - RINEX TYPE IS NOT 'O'";

// The label of a header line (column 61 on, at most 511 characters) holds txt.
bool LabelHas(const char* line, const char* txt) {
  if (strnlen(line, kLabelCol + 1) <= static_cast<size_t>(kLabelCol)) return false;
  const char* label = line + kLabelCol;
  const char* end = label + strnlen(label, kLabelMax);
  return std::search(label, end, txt, txt + std::strlen(txt)) != end;
}

bool IsEndOfHeader(const char* line) { return LabelHas(line, kEndHeader); }

// An observation epoch line: '>' in column 1 and flag '0' or '1' in column 32.
bool IsObsEpochLine(const char* line) {
  if (line[0] != '>') return false;
  if (strnlen(line, kFlagCol + 1) <= static_cast<size_t>(kFlagCol)) return false;
  return line[kFlagCol] == '0' || line[kFlagCol] == '1';
}

// An event epoch line: '>' in column 1 and flag '2' to '6' in column 32.
bool IsEventEpochLine(const char* line) {
  if (line[0] != '>') return false;
  if (strnlen(line, kFlagCol + 1) <= static_cast<size_t>(kFlagCol)) return false;
  return line[kFlagCol] >= '2' && line[kFlagCol] <= '6';
}

// The satellite count of an epoch line, columns 33-35.
int EpochNSat(const char* line) {
  char f[kNSatLen + 1] = {};
  size_t n = std::strlen(line);
  for (int i = 0; i < kNSatLen && static_cast<size_t>(kNSatCol + i) < n; ++i)
    f[i] = line[kNSatCol + i];
  return std::atoi(f);
}

// The two ways of reading the file's lines: an input stream, for the header
// passes (the record readers take their continuation lines from it into the
// same buffer), and the faster line file for the data passes, whose lines
// are read where they stand in its buffer. Each reads the held file of its
// pass and gives the line's text, a line of at most 2047 characters ended
// by a NUL (an empty text at the end).
struct StreamLines {
  using Reader = FdInStream;
  FdInStream& in;
  char buf[kLineBuf];
  explicit StreamLines(FdInStream& s) : in(s) { buf[0] = '\0'; }
  char* First() { return buf; }
  LineRead Next(char*& line) {
    line = buf;
    LineRead r = ReadLine(in, buf, kLineBuf);
    if (r != LineRead::Ok) buf[0] = '\0';
    return r;
  }
};
struct FileLines {
  using Reader = LineFile;
  LineFile& in;
  char none[1] = {'\0'};
  explicit FileLines(LineFile& f) : in(f) {}
  char* First() { return none; }
  LineRead Next(char*& line) {
    LineRead r = in.NextInPlace(line, kLineBuf);
    if (r != LineRead::Ok) line = none;
    return r;
  }
};

const char* const kWhat = "RINEX OBSERVATION file";

// One pass over the observation file (InputPass: the held file read from
// its start, the same file as every other pass reads), line by line, with
// the line counter that the error messages name.
template <class Lines>
struct ObsStreamOf {
  InputPassOf<typename Lines::Reader> pass;
  Lines src;
  typename Lines::Reader& in;
  char* line;  // the line read last
  long lineNo = 0;
  const char* place;
  ReadingContext ctx{nullptr, &lineNo};  // the line named should an allocation fail

  ObsStreamOf(InputFile& file, const char* where)
      : pass(file, where), src(pass.In()), in(pass.In()), line(src.First()), place(where) {}

  // Next line; false at the end of input. A line too long for the buffer ends
  // the run naming its line number: it would otherwise end the input silently.
  // So does a read that fails, naming the file and the line read last.
  bool Next() {
    LineRead r = src.Next(line);
    if (r == LineRead::Ok) {
      ++lineNo;
      return true;
    }
    if (r == LineRead::Error) rxReadFailure(place, &lineNo);
    if (r == LineRead::TooLong) {
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "Line %ld of RINEX OBSERVATION file is longer than %d characters!",
                    lineNo + 1, kLineBuf - 1);
      ProgramError(place, msg);
    }
    if (r == LineRead::Nul) {
      char msg[256];
      std::snprintf(msg, sizeof msg, "Line %ld of RINEX OBSERVATION file holds a NUL character!",
                    lineNo + 1);
      ProgramError(place, msg);
    }
    return false;
  }

  // Reads up to and including the END OF HEADER line.
  void SkipHeader() {
    for (;;) {
      if (!Next()) ProgramError(place, kMsgHeaderEnd);
      if (IsEndOfHeader(line)) return;
    }
  }
};
using ObsStream = ObsStreamOf<StreamLines>;
using ObsFileStream = ObsStreamOf<FileLines>;

// Code texts of B1 signals that RINEX 3.00 to 3.02 named differently.
bool IsBdsB1Ambiguous(const char* code) {
  static const char* const kB1[] = {"C1I", "L1I", "S1I", "D1I", "C1X", "L1X", "S1X", "D1X"};
  for (const char* c : kB1)
    if (std::strncmp(code, c, 3) == 0) return true;
  return false;
}

// Code fields of a "SYS / # / OBS TYPES" line: columns 8-10, 12-14, ... 56-58.
bool TypeLineHasBdsB1(const char* line) {
  size_t n = std::strlen(line);
  for (int k = 0; k < 13; ++k) {
    size_t p = 7 + 4 * k;
    if (p + 3 > n) break;
    if (IsBdsB1Ambiguous(line + p)) return true;
  }
  return false;
}

// The seven type lists in the system order G, R, E, C, S, J, I.
constexpr rxObsType rxO::*kTypeLists[] = {&rxO::oTypeG, &rxO::oTypeR, &rxO::oTypeE, &rxO::oTypeC,
                                          &rxO::oTypeS, &rxO::oTypeJ, &rxO::oTypeI};
const char kSysLetters[] = "GRECSJI";

// The header pass over the file: the stream (the record readers take their
// continuation lines from it into the same buffer) and what the records
// read so far leave for the lines after them. The records that may repeat
// are gathered in builders (amortised constant time per record, however
// long the header) and handed over at the header's end.
struct HeaderPass {
  ObsStream s;
  const char* place;
  long lineNo = 0;  // the line of the record that begins at the line read last
  myListBuilder<rxSysPhaseShift> shifts;
  myListBuilder<rxScaleFactor> scales;
  int32_t scale = -1;     // index of the scale-factor record still taking codes
  int scaleDue = 0;       // the number of codes that record announces
  long typeLine[7] = {};  // line of each system's type record, 0: none yet
  // A type record whose letter is no satellite system, while its lines go
  // by: the letter (0: none) and the record's first line.
  char noSystem = 0;
  long noSystemLine = 0;

  HeaderPass(InputFile& file, const char* where, const rxO& o)
      : s(file, where), place(where), shifts(o.rSysPShs), scales(o.rScale) {}
  char* Line() { return s.line; }
};

// A reader of the records of one header label.
using HeaderReader = void (*)(rxO& o, HeaderPass& h);

void ReadPgmRunDate(rxO& o, HeaderPass& h) { o.rPgRbDate.Set(h.Line()); }
void ReadObsAgency(rxO& o, HeaderPass& h) { o.rObsAg.Set(h.Line()); }
void ReadSigStrength(rxO& o, HeaderPass& h) { o.rSStr.Set(h.Line()); }
void ReadMarker(rxO& o, HeaderPass& h) { o.rMarker.Set(h.Line()); }
void ReadReceiver(rxO& o, HeaderPass& h) { o.rRec.Set(h.Line()); }
void ReadAntenna(rxO& o, HeaderPass& h) { o.rAnt.Set(h.Line()); }
void ReadTimeInfo(rxO& o, HeaderPass& h) { o.rTime.Set(h.Line()); }
void ReadClockOffsetApplied(rxO& o, HeaderPass& h) { o.rClkOffA.Set(h.Line()); }
void ReadCodePhaseBias(rxO& o, HeaderPass& h) { o.rCdPhBias.Set(h.Line()); }
void ReadFreqChannels(rxO& o, HeaderPass& h) { o.rFreqC.Set(h.Line(), h.s.in, &h.s.lineNo); }

// A type record goes to the type list of the system in its column 1.
void ReadTypeRecord(rxO& o, HeaderPass& h) {
  char* line = h.Line();
  for (int k = 0; k < 7; ++k)
    if (line[0] == kSysLetters[k] && LabelHas(line, "SYS / # / OBS TYPES")) {
      // A second record of a system would replace the first: the values
      // of the data lines would then stand under the second one's codes.
      if (h.typeLine[k] > 0) {
        char msg[256];
        std::snprintf(msg, sizeof msg,
                      "Second SYS / # / OBS TYPES record of system >%c< in line %ld of RINEX "
                      "OBSERVATION file (the first is in line %ld)!",
                      kSysLetters[k], h.lineNo, h.typeLine[k]);
        ProgramError(h.place, msg);
      }
      h.typeLine[k] = h.lineNo;
      (o.*kTypeLists[k]).Set(line, h.s.in, &h.s.lineNo);
    }
}

// A phase-shift record (a line without one is passed over) is appended to
// the records read.
void ReadPhaseShift(rxO& o, HeaderPass& h) {
  if (rxSysPhaseShift::IsEmptyLine(h.Line())) return;
  rxSysPhaseShift& ps = h.shifts.Add(rxSysPhaseShift());
  ps.Set(h.Line(), h.s.in, &h.s.lineNo);
  ps.ObsType = o.oTypeG.GetObsType(ps.sysIdent, ps.rObs);
}

// The first line of a scale-factor record: A1 system, I4 factor (columns
// 3-6), I2 count (9-10). The record takes the codes of its lines after it.
void StartScaleFactorRecord(HeaderPass& h) {
  const char* line = h.Line();
  const size_t n = std::strlen(line);
  rxScaleFactor sf;
  sf.sysIdent = line[0];
  char f[5] = {};
  for (int i = 0; i < 4 && static_cast<size_t>(2 + i) < n; ++i) f[i] = line[2 + i];
  sf.factor = std::atoi(f);
  char c[3] = {};
  for (int i = 0; i < 2 && static_cast<size_t>(8 + i) < n; ++i) c[i] = line[8 + i];
  h.scaleDue = std::atoi(c);
  // RINEX 3 and 4 define the factors 1, 10, 100 and 1000 only.
  const bool factorOk =
      sf.factor == 1 || sf.factor == 10 || sf.factor == 100 || sf.factor == 1000;
  if (!factorOk || h.scaleDue < 0 || h.scaleDue > 127) {
    char msg[256];
    std::snprintf(msg, sizeof msg,
                  "SYS / SCALE FACTOR record with factor >%d< and count >%d< not valid in line "
                  "%ld of RINEX OBSERVATION file!",
                  sf.factor, h.scaleDue, h.lineNo);
    ProgramError(h.place, msg);
  }
  sf.lineNo = h.lineNo;
  h.scales.Add(sf);
  h.scale = h.scales.Length() - 1;
}

// A line of a scale-factor record (continuation lines blank in columns
// 1-10): its codes, in columns 12-14, 16-18, ... 56-58, go to the record.
void ReadScaleFactorLine(rxO& o, HeaderPass& h) {
  const char* line = h.Line();
  if (line[0] != ' ') StartScaleFactorRecord(h);
  const size_t n = std::strlen(line);
  for (int k = 0; k < 12; ++k) {
    size_t p = 11 + 4 * k;
    if (p + 3 > n) break;
    char code[4] = {line[p], line[p + 1], line[p + 2], '\0'};
    if (code[0] == ' ') continue;
    // A code beyond the count (a count of 0 means every type), or on a
    // line of no record, would be left unscaled unseen.
    if (h.scale < 0 || h.scales(h.scale).nType >= h.scaleDue) {
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "SYS / SCALE FACTOR line %ld of RINEX OBSERVATION file lists observation "
                    "type >%s< beyond the number its record announces!",
                    h.lineNo, code);
      ProgramError(h.place, msg);
    }
    rxScaleFactor& sr = h.scales(h.scale);
    int t = o.oTypeG.GetObsType(sr.sysIdent, code);
    sr.Type[sr.nType] = t >= 0 ? t : -1;
    ++sr.nType;
  }
}

bool SlotsRead(const rxO& o) { return o.rFreqC.IsSet(); }

// Every header label the pass reads, in the order of its tests. A line is
// handed to the reader of every label its label part holds (the test of
// each label is made on the line in the buffer then: a record that reads
// continuation lines leaves its last line there). Before that, the line's
// number fields are checked for the first label of the line that has any,
// and a line that continues a record of several lines is checked to belong
// to one.
struct HeaderLabel {
  const char* label;
  HeaderReader read;
  // Number fields that the reader takes numbers from: whether only a
  // record's first line (column 1 not blank) holds them, and up to six
  // fields (first column, width, real or integer); none when the first
  // has width 0. The GLONASS SLOT / FRQ # record checks its own fields.
  struct {
    bool firstLineOnly;
    struct {
      int col, width;
      bool real;
    } f[6];
  } numbers;
  // A continuation line of the record: columns 1 .. blanks are blank on it
  // (0: the record has none), lacks names what such a line has not, and
  // replaces, when given, tells that a line read as a record of its own
  // would replace the record read before.
  struct {
    int blanks;
    const char* lacks;
    bool (*replaces)(const rxO& o);
  } continued;
};
const HeaderLabel kHeaderLabels[] = {
    {"PGM / RUN BY / DATE", ReadPgmRunDate, {}, {}},
    {"OBSERVER / AGENCY", ReadObsAgency, {}, {}},
    {"SIGNAL STRENGTH UNIT", ReadSigStrength, {}, {}},
    {"MARKER NAME", ReadMarker, {}, {}},
    {"MARKER NUMBER", ReadMarker, {}, {}},
    {"MARKER TYPE", ReadMarker, {}, {}},
    {"APPROX POSITION XYZ", ReadMarker, {false, {{1, 14, true}, {15, 14, true}, {29, 14, true}}},
     {}},
    {"REC # / TYPE / VERS", ReadReceiver, {}, {}},
    {"ANT # / TYPE", ReadAntenna, {}, {}},
    {"ANTENNA: DELTA H/E/N", ReadAntenna,
     {false, {{1, 14, true}, {15, 14, true}, {29, 14, true}}}, {}},
    {"INTERVAL", ReadTimeInfo, {false, {{1, 10, true}}}, {}},
    {"TIME OF FIRST OBS", ReadTimeInfo,
     {false,
      {{1, 6, false}, {7, 6, false}, {13, 6, false}, {19, 6, false}, {25, 6, false},
       {31, 13, true}}},
     {}},
    {"TIME OF LAST OBS", ReadTimeInfo,
     {false,
      {{1, 6, false}, {7, 6, false}, {13, 6, false}, {19, 6, false}, {25, 6, false},
       {31, 13, true}}},
     {}},
    {"LEAP SECONDS", ReadTimeInfo,
     {false, {{1, 6, false}, {7, 6, false}, {13, 6, false}, {19, 6, false}}}, {}},
    {"RCV CLOCK OFFS APPL", ReadClockOffsetApplied, {false, {{1, 6, false}}}, {}},
    {"GLONASS COD/PHS/BIS", ReadCodePhaseBias,
     {false, {{5, 9, true}, {18, 9, true}, {31, 9, true}, {44, 9, true}}}, {}},
    {"SYS / # / OBS TYPES", ReadTypeRecord, {true, {{4, 3, false}}},
     {1, "system letter", nullptr}},
    {"GLONASS SLOT / FRQ #", ReadFreqChannels, {}, {3, "count", SlotsRead}},
    {"SYS / PHASE SHIFT", ReadPhaseShift, {true, {{7, 8, true}, {17, 2, false}}}, {}},
    {"SYS / SCALE FACTOR", ReadScaleFactorLine, {true, {{3, 4, false}, {9, 2, false}}}, {}},
};

// Ends the run when a number field of a header line holds garbage.
void CheckHeaderNumbers(HeaderPass& h) {
  const char* line = h.Line();
  for (const HeaderLabel& l : kHeaderLabels) {
    if (l.numbers.f[0].width == 0 || !LabelHas(line, l.label)) continue;
    if (l.numbers.firstLineOnly && line[0] == ' ') return;
    for (const auto& f : l.numbers.f)
      if (f.width > 0) rxRequireNumber(line, f.col, f.width, f.real, l.label, h.place, h.lineNo);
    return;
  }
}

// A type record whose letter is no satellite system goes to no type list,
// so its continuation lines come here as lines of no record: the first of
// them that holds codes ends the run naming the letter and the record's
// line (a record of one line is passed over).
void CheckTypeRecordSystem(HeaderPass& h) {
  const char* line = h.Line();
  if (!LabelHas(line, "SYS / # / OBS TYPES")) {
    h.noSystem = 0;
    return;
  }
  if (line[0] != ' ') {
    h.noSystem = std::strchr(kSysLetters, line[0]) ? 0 : line[0];
    h.noSystemLine = h.lineNo;
    return;
  }
  if (h.noSystem == 0 || std::strspn(line, " ") >= static_cast<size_t>(kLabelCol)) return;
  char msg[256];
  std::snprintf(msg, sizeof msg,
                "System letter >%c< of SYS / # / OBS TYPES record in line %ld of RINEX "
                "OBSERVATION file is not a satellite system!",
                h.noSystem, h.noSystemLine);
  ProgramError(h.place, msg);
}

// A continuation line that no record took: its fields go beyond the count
// of the record before it. A type line would be dropped unseen, a slot line
// read as a record of its own would replace the one before by a record of
// no satellites. (A line of blanks up to the label after no record loses
// nothing: a slot record without count reads as count 0.)
void CheckStrayContinuation(const rxO& o, HeaderPass& h) {
  const char* line = h.Line();
  const size_t lead = std::strspn(line, " ");
  for (const HeaderLabel& l : kHeaderLabels) {
    const auto& c = l.continued;
    if (c.blanks == 0 || lead < static_cast<size_t>(c.blanks) || !LabelHas(line, l.label))
      continue;
    if (lead < static_cast<size_t>(kLabelCol) || (c.replaces && c.replaces(o))) {
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "Line %ld of RINEX OBSERVATION file is a %s line without %s beyond the "
                    "lines its record announces!",
                    h.lineNo, l.label, c.lacks);
      ProgramError(h.place, msg);
    }
  }
}

// Opens a file of the writers for writing (an existing file is replaced);
// ends the run naming it when it cannot be opened.
void OpenForWriting(std::ofstream& out, const char* fout, const char* what, const char* place) {
  out.open(fout);
  if (!out) {
    char msg[512];
    std::snprintf(msg, sizeof msg,
                  "Output file: %.400s for RINEX %s can not be opened for writing!", fout, what);
    ProgramError(place, msg);
  }
  out << std::fixed;
}

// The scale factor of each type of the system's type list ot (1 for a type
// no record scales), from the "SYS / SCALE FACTOR" records of the system: a
// record without codes scales every type. A type scaled by two records ends
// the run at place naming the code and both lines, a code listed twice in
// one record naming the code and the record's line.
std::vector<int> ScaleOfTypes(const myList<rxScaleFactor>& scales, char sys, rxObsType& ot,
                              const char* place) {
  std::vector<int> factor(static_cast<size_t>(ot.nType), 1);
  std::vector<const rxScaleFactor*> by(static_cast<size_t>(ot.nType), nullptr);
  auto scale = [&](int32_t i, const rxScaleFactor& sf) {
    if (ot.Type(i) < 0) return;  // a code not recognised holds no values
    if (by[i]) {
      char name[16], msg[256];
      rxObsType::GetObsDescription(ot.Type(i), name);
      if (by[i] == &sf)
        std::snprintf(msg, sizeof msg,
                      "Observation type >%s< of system >%c< listed twice in SYS / SCALE FACTOR "
                      "record in line %ld of RINEX OBSERVATION file!",
                      name, sys, sf.lineNo);
      else
        std::snprintf(msg, sizeof msg,
                      "Observation type >%s< of system >%c< scaled by a second SYS / SCALE "
                      "FACTOR record in line %ld of RINEX OBSERVATION file (the first is in line "
                      "%ld)!",
                      name, sys, sf.lineNo, by[i]->lineNo);
      ProgramError(place, msg);
    }
    factor[i] = sf.factor;
    by[i] = &sf;
  };
  for (int32_t f = 0; f < scales.Length(); ++f) {
    const rxScaleFactor& sf = scales.v[f];
    if (sf.sysIdent != sys) continue;
    if (sf.nType == 0) {
      for (int32_t i = 0; i < ot.nType; ++i) scale(i, sf);
      continue;
    }
    for (int c = 0; c < sf.nType; ++c) {
      if (sf.Type[c] < 0) continue;
      for (int32_t i = 0; i < ot.nType; ++i)
        if (ot.Type(i) == sf.Type[c]) scale(i, sf);
    }
  }
  return factor;
}

}  // namespace

rxO::rxO() {
  file[0] = '\0';
  oTypeG.SetSystem('G');
  oTypeR.SetSystem('R');
  oTypeE.SetSystem('E');
  oTypeC.SetSystem('C');
  oTypeS.SetSystem('S');
  oTypeJ.SetSystem('J');
  oTypeI.SetSystem('I');
}

void rxO::SetFile(const char* infile) {
  if (std::strlen(infile) >= sizeof file) {
    char msg[256];
    std::snprintf(msg, sizeof msg,
                  "Input RINEX OBSERVATION file name longer than %d characters: >%.60s...<!",
                  static_cast<int>(sizeof file) - 1, infile);
    ProgramError("Function:   rxO::SetFile()", msg);
  }
  std::strcpy(file, infile);
  RequireInputFile(file, "Function:   rxO::SetFile()",
                   "Input RINEX OBSERVATION file can not be opened");
}

void rxO::ReadFile() {
  // The file is opened once, here, and every pass reads it again from its
  // start: the counts of one pass size what the next one fills.
  InputFile f(file, kWhat, "Function:   rxO::CheckFormatAndSystems()",
              "Input RINEX OBSERVATION file can not be opened");
  CheckFormatAndSystems(f);
  ReadFile_Header(f);
  rDSum.nEpoch = CountREpochs(f);
  // The epoch list is indexed by 32-bit numbers.
  if (rDSum.nEpoch > INT32_MAX) {
    char msg[256];
    std::snprintf(msg, sizeof msg,
                  "RINEX OBSERVATION file holds >%lld< epochs, more than the %ld that can be "
                  "read!",
                  static_cast<long long>(rDSum.nEpoch), static_cast<long>(INT32_MAX));
    ProgramError("Function:   rxO::ReadFile()", msg);
  }
  rEOData.Resize(static_cast<int32_t>(rDSum.nEpoch), 1);
  CountREphSatellites(f);
  ReadFile_Data(f);
  ApplyScaleFactors();
  CheckRObsData();
}

void rxO::CheckFormatAndSystems(InputFile& f) {
  const char* place = "Function:   rxO::CheckFormatAndSystems()";
  ObsStream s(f, place);
  s.Next();
  RefuseByteOrderMark(s.line, "Input RINEX OBSERVATION file", "a RINEX file", place);
  if (std::strlen(s.line) < 21 || s.line[20] != 'O') ProgramError(place, kMsgNotObs);
  rxVersionType vt;
  vt.Set(s.line);
  bool oldVersion = vt.Version <= 2;  // 3.00, 3.01, 3.02
  bool bdsB1 = false;
  bool inBdsTypes = false;  // within a BDS type record (continuation lines)
  for (;;) {
    if (!s.Next()) ProgramError(place, kMsgHeaderEnd);
    if (IsEndOfHeader(s.line)) break;
    if (LabelHas(s.line, "SYS / # / OBS TYPES")) {
      if (s.line[0] == 'C') inBdsTypes = true;
      else if (s.line[0] != ' ') inBdsTypes = false;
      if (inBdsTypes && TypeLineHasBdsB1(s.line)) bdsB1 = true;
    } else {
      inBdsTypes = false;
    }
  }
  if (oldVersion && bdsB1)
    ProgramError(place,
                 "PROBLEM WITH RINEX VERSION (3.0[0|1|2]) AND BDS B1[C|A] CODES: "
                 "[C|L|S|D]1I OR [C|L|S|D]1X! CORRECT TO VERSION > V02!");
}

void rxO::ReadFile_Header(InputFile& f) {
  const char* place = "Function:   rxO::ReadFile_Header()";
  HeaderPass h(f, place, *this);
  h.s.Next();
  char* line = h.Line();
  if (std::strlen(line) < 21 || line[20] != 'O') ProgramError(place, kMsgNotObs);
  rVrsType.Set(line);
  for (;;) {
    if (!h.s.Next()) ProgramError(place, kMsgHeaderEnd);
    if (IsEndOfHeader(line)) break;
    h.lineNo = h.s.lineNo;
    CheckHeaderNumbers(h);
    CheckTypeRecordSystem(h);
    CheckStrayContinuation(*this, h);
    for (const HeaderLabel& l : kHeaderLabels)
      if (LabelHas(line, l.label)) l.read(*this, h);
  }
  h.shifts.Take(rSysPShs);
  h.scales.Take(rScale);
  // A code scaled by two records would be divided twice: refused here,
  // before the data are read.
  for (int k = 0; k < 7; ++k) {
    rxObsType& ot = this->*kTypeLists[k];
    if (ot.IsSet()) ScaleOfTypes(rScale, kSysLetters[k], ot, place);
  }
}

int64_t rxO::CountREpochs(InputFile& f) {
  const char* place = "Function:   rxO::CountREpochs()";
  ObsFileStream s(f, place);
  s.SkipHeader();
  int64_t n = 0;
  while (s.Next()) {
    if (IsObsEpochLine(s.line)) {
      ++n;
    } else if (s.line[0] == '>' && !IsEventEpochLine(s.line)) {
      // No flag 0 to 6 in column 32: the line and the satellite lines after
      // it are passed over, which is said rather than done silently.
      char msg[256];
      std::snprintf(msg, sizeof msg,
                    "Line %ld of RINEX OBSERVATION file >%.35s< is no epoch line (no epoch flag "
                    "0-6 in column 32): passed over with the lines that follow it!",
                    s.lineNo, s.line);
      ProgramWarning(place, msg);
    }
  }
  return n;
}

void rxO::CountREphSatellites(InputFile& f) {
  const char* place = "Function:   rxO::CountREphSatellites()";
  int64_t nStray = 0;  // lines outside every epoch's announced lines
  long firstStray = 0;
  // The pass ends (and its file is checked) before the warning of the
  // lines it passed over.
  {
    ObsFileStream s(f, place);
    s.SkipHeader();
    int32_t k = 0;
    // After an event epoch line, or a '>' line the epoch count warned of, the
    // lines up to the next '>' line are its records. They are passed over line
    // by line, as the epoch count and the data pass do, whatever count the line
    // announces: a wrong count must not take an epoch line for a record.
    bool inRecords = false;
    while (s.Next()) {
      if (!IsObsEpochLine(s.line)) {
        if (s.line[0] == '>') inRecords = true;
        else if (!inRecords && s.line[std::strspn(s.line, " ")] != '\0' && nStray++ == 0)
          firstStray = s.lineNo;
        continue;
      }
      inRecords = false;
      rxEObsData& e = rEOData(k);
      int n = EpochNSat(s.line);
      if (n < 0) {
        char msg[256];
        std::snprintf(msg, sizeof msg,
                      "Number of satellites >%d< not valid in epoch line %ld: >%.40s<!", n,
                      s.lineNo, s.line);
        ProgramError(place, msg);
      }
      e.nSat = static_cast<int16_t>(n);
      const long epochLine = s.lineNo;
      for (int i = 0; i < n; ++i) {
        if (!s.Next()) {
          char msg[256];
          std::snprintf(msg, sizeof msg, kMsgDataEnd, epochLine, n, i);
          ProgramError(place, msg);
        }
        // A '>' line is an epoch line, never a satellite line: the epoch line
        // before announced more satellites than follow it. Taken for one, it
        // would take the later epoch's lines with it.
        if (s.line[0] == '>') {
          char msg[256];
          std::snprintf(msg, sizeof msg, kMsgEarlyEpoch, s.lineNo, epochLine, n, i);
          ProgramError(place, msg);
        }
        // The satellite field is refused here, where its line is known, as the
        // data pass would refuse it (the same parse, the same blank-padded
        // columns 1-3).
        rSat sat;
        rxSatCols(s.line, 1, sat, "observation data", s.lineNo, place);
        switch (s.line[0]) {
          case 'G': ++e.nSatG; break;
          case 'R': ++e.nSatR; break;
          case 'E': ++e.nSatE; break;
          case 'C': ++e.nSatC; break;
          case 'S': ++e.nSatS; break;
          case 'J': ++e.nSatJ; break;
          case 'I': ++e.nSatI; break;
          default: break;
        }
      }
      ++k;
    }
  }
  // Satellite lines beyond an epoch's count are passed over; that is said.
  if (nStray > 0) {
    char msg[256];
    std::snprintf(msg, sizeof msg,
                  "%lld lines of RINEX OBSERVATION file beyond the satellite lines their epoch "
                  "lines announce passed over, the first line %ld!",
                  static_cast<long long>(nStray), firstStray);
    ProgramWarning(place, msg);
  }
}

void rxO::ReadFile_Data(InputFile& f) {
  ObsFileStream s(f, "Function:   rxO::ReadFile_Data()");
  s.SkipHeader();
  int32_t k = 0;
  int64_t satSum = 0;
  char line[kLineBuf];  // the epoch line, then its satellite lines
  while (s.Next()) {
    if (!IsObsEpochLine(s.line)) continue;
    rxEObsData& e = rEOData(k);
    std::strcpy(line, s.line);
    e.Set(line, s.in, rClkOffA.RClkOffApplied, rDSum, oTypeG, oTypeR, oTypeE, oTypeC,
          oTypeS, oTypeJ, oTypeI);
    s.lineNo += e.nSat;
    e.iEph = k;
    e.iSatFirst = satSum;
    satSum += e.nSat;
    ++k;
  }
}

void rxO::ApplyScaleFactors() {
  if (rScale.Length() == 0) return;
  // The factor of each type of each system, then one walk of the epochs
  // that divides each scaled code's values once.
  std::vector<int> factor[7];
  bool any = false;
  for (int s = 0; s < 7; ++s) {
    rxObsType& ot = this->*kTypeLists[s];
    if (!ot.IsSet()) continue;
    factor[s] = ScaleOfTypes(rScale, kSysLetters[s], ot, "Function:   rxO::ApplyScaleFactors()");
    for (int f : factor[s]) any = any || f != 1;
  }
  if (!any) return;
  for (int32_t k = 0; k < rEOData.Length(); ++k) {
    rxEObsData& e = rEOData(k);
    for (int s = 0; s < 7; ++s) {
      const rxObsType& ot = this->*kTypeLists[s];
      for (size_t i = 0; i < factor[s].size(); ++i) {
        if (factor[s][i] == 1) continue;
        myList<rObs>* l = e.GetObsList(kSysLetters[s], ot.Type(static_cast<int32_t>(i)));
        if (!l) continue;  // not a code of this system
        for (int32_t j = 0; j < l->Length(); ++j) l->v[j].obs /= factor[s][i];
      }
    }
  }
}

void rxO::CheckRObsData() {
  if (!rTime.GetIsSetInterval()) SetInterval();
  if (oTypeG.IsSet()) CheckRObsDataG(oTypeG);
  if (oTypeR.IsSet()) CheckRObsDataR(oTypeR);
  if (oTypeE.IsSet()) CheckRObsDataE(oTypeE);
  if (oTypeC.IsSet()) CheckRObsDataC(oTypeC);
  if (oTypeS.IsSet()) CheckRObsDataS(oTypeS);
  if (oTypeJ.IsSet()) CheckRObsDataJ(oTypeJ);
  if (oTypeI.IsSet()) CheckRObsDataI(oTypeI);
}

void rxO::CheckRObsDataG(rxObsType& oType) { CheckRObsDataSys('G', oType); }
void rxO::CheckRObsDataR(rxObsType& oType) { CheckRObsDataSys('R', oType); }
void rxO::CheckRObsDataE(rxObsType& oType) { CheckRObsDataSys('E', oType); }
void rxO::CheckRObsDataC(rxObsType& oType) { CheckRObsDataSys('C', oType); }
void rxO::CheckRObsDataS(rxObsType& oType) { CheckRObsDataSys('S', oType); }
void rxO::CheckRObsDataJ(rxObsType& oType) { CheckRObsDataSys('J', oType); }
void rxO::CheckRObsDataI(rxObsType& oType) { CheckRObsDataSys('I', oType); }

// The check of one system's announced types: a type outside the system's
// code set, and a type without a single non-null value in any epoch, are
// reported as warnings; nothing is changed.
void rxO::CheckRObsDataSys(char sys, rxObsType& oType) {
  struct SysText {
    char sys;
    const char* word;
    const char* place;
  };
  static const SysText kText[] = {
      {'G', "GPS", "CheckRObsDataG(rxObsType&)"},
      {'R', "GLONASS", "CheckRObsDataR(rxObsType&)"},
      {'E', "GALILEO", "CheckRObsDataE(rxObsType&)"},
      {'C', "BDS", "CheckRObsDataC(rxObsType&)"},
      {'S', "SBAS", "CheckRObsDataS(rxObsType&)"},
      {'J', "QZSS", "CheckRObsDataJ(rxObsType&)"},
      {'I', "NavIC/IRNSS", "CheckRObsDataI(rxObsType&)"},
  };
  const SysText* t = kText;
  while (t->sys != sys) ++t;

  int nType = oType.nType;
  if (nType <= 0) return;
  // Whether each type has a value: the scan of a type ends at its first
  // non-null value, so a type with data costs a few elements, not the file.
  myList<char> hasObs(nType, 1, '\0');
  char name[8];
  char msg[256];
  for (int iO = 0; iO < nType; ++iO) {
    int code = oType.Type(iO);
    if (!rxObsType::IsSystemCode(sys, code)) {
      oType.GetObsDescription(code, name);
      std::snprintf(msg, sizeof msg, "%s Observation type >%s< UNDEFINED!", t->word, name);
      ProgramWarning(t->place, msg);
      continue;  // reported below as without observations as well
    }
    bool found = false;
    for (int32_t k = 0; k < rEOData.Length() && !found; ++k) {
      rxEObsData& e = rEOData(k);
      const myList<rObs>* l = e.GetObsList(sys, code);
      if (!l || l->Length() == 0) continue;
      int nSys = e.GetNSat(sys);
      for (int iV = 0; iV < nSys && !found; ++iV) found = !(*l)(iV).IsNull();
    }
    hasObs(iO) = found ? 1 : 0;
  }
  for (int i = 0; i < nType; ++i) {
    if (hasObs(i)) continue;
    oType.GetObsDescription(oType.Type(i), name);
    std::snprintf(msg, sizeof msg, "%s Observation type >%s< WITHOUT OBSERVATIONS!", t->word,
                  name);
    ProgramWarning(t->place, msg);
  }
}

// The interval: the smallest positive step between the seconds of day of
// consecutive epochs, snapped to the whole second when within 0.02 s of one.
// Only steps that snap to at least 1 s are snapped: 100 Hz or 50 Hz data would
// otherwise get an interval of 0 s.
void rxO::SetInterval() {
  double I = 1e10;
  for (int32_t i = 1; i < rDSum.nEpoch; ++i) {
    long double d = rEOData(i).eph.GetSecond() - rEOData(i - 1).eph.GetSecond();
    double dd = static_cast<double>(d);
    if (dd > 0 && dd < I) I = dd;
  }
  double f = std::fmod(I, 1.0);
  if (std::round(I) >= 1.0 && std::fabs(f - std::round(f)) < 0.02) I = std::round(I);
  rTime.Interval = I;
}

void rxO::PrintSummary() {
  std::cout << std::fixed;
  PrintSumm_All(std::cout);
}

void rxO::PrintSummary(const char* fout) {
  std::ofstream out;
  OpenForWriting(out, fout, "SUMMARY print", "Function:   rxO::PrintSummary(char*)");
  PrintSumm_All(out);
}

// Every record that the summary or the re-writer prints in a form of its
// own takes form (RINEX or SUM of the records), the type lists typeForm.
void rxO::SetPrintForms(int16_t form, short typeForm) {
  for (int16_t* p : {&rVrsType.PrintType, &rPgRbDate.PrintType, &rObsAg.PrintType,
                     &rClkOffA.PrintType, &rMarker.PrintType, &rRec.PrintType, &rAnt.PrintType,
                     &rTime.PrintType, &rFreqC.PrintType})
    *p = form;
  for (rxObsType rxO::*t : kTypeLists) (this->*t).PrintType = typeForm;
}

void rxO::PrintSumm_All(std::ostream& strout) {
  ProgramSubSubSubTitle("HEADER SECTION SUMMARY:", 0);
  SetPrintForms(rxVersionType::SUM, rxObsType::SUM);
  strout << rVrsType << rPgRbDate << rObsAg << rClkOffA << rMarker << rRec << rAnt << rFreqC;
  for (rxObsType rxO::*t : kTypeLists) strout << this->*t;
  strout << "\n";

  ProgramSubSubSubTitle("DATA SECTION SUMMARY:", 0);
  struct SysRow {
    const char* label;
    const myList<rSat>* list;
    int64_t lines;
  };
  const SysRow rows[] = {
      {"    # GPS    : ", &rDSum.lSatG, rDSum.nSatG}, {"    # GLONASS: ", &rDSum.lSatR, rDSum.nSatR},
      {"    # GALILEO: ", &rDSum.lSatE, rDSum.nSatE}, {"    # BDS    : ", &rDSum.lSatC, rDSum.nSatC},
      {"    # SBAS   : ", &rDSum.lSatS, rDSum.nSatS}, {"    # QZSS   : ", &rDSum.lSatJ, rDSum.nSatJ},
      {"    # IRNSS  : ", &rDSum.lSatI, rDSum.nSatI},
  };
  strout << "  # Satellites: " << rDSum.lSat.Length() << "\n";
  for (const SysRow& r : rows)
    if (r.list->Length() != 0) strout << r.label << r.list->Length() << "\n";
  strout << "\n";
  strout << "  # Recorded epochs: " << rDSum.nEpoch << "\n\n";
  strout << "  # Observation lines: " << rDSum.nSat << "\n";
  for (const SysRow& r : rows)
    if (r.lines != 0) strout << r.label << r.lines << "\n";
  strout << "\n\n";
}

void rxO::PrintFile() {
  std::cout << std::fixed;
  PrintFile_All(std::cout);
}

void rxO::PrintFile(const char* fout) {
  std::ofstream out;
  OpenForWriting(out, fout, "OBSERVATION", "Function:   rxO::PrintFile(char*)");
  PrintFile_All(out);
}

// Writes header and data back in RINEX form. Every record is switched to its
// RINEX form first, so a summary printed before does not leak into the file.
void rxO::PrintFile_All(std::ostream& strout) {
  SetPrintForms(rxVersionType::RINEX, rxObsType::RINEX);
  strout << rVrsType << rPgRbDate << rObsAg << rSStr << rClkOffA << rMarker << rRec << rAnt
         << rTime << rCdPhBias << rFreqC;
  for (rxObsType rxO::*t : kTypeLists) strout << this->*t;
  for (int32_t k = 0; k < rSysPShs.Length(); ++k) {
    strout << rSysPShs(k);
  }
  strout << std::string(60, ' ') << "END OF HEADER\n";
  rObsns::PrintType = 0;
  for (int32_t k = 0; k < rEOData.Length(); ++k)
    rEOData(k).Print(strout, rClkOffA.RClkOffApplied, oTypeG, oTypeR, oTypeE, oTypeC, oTypeS,
                     oTypeJ, oTypeI);
}
