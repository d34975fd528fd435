// rxO: the five reading passes on real files and on fixtures of each fault,
// the interval derivation, the check of announced types, the summary and the
// re-writer.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rinex4/rxO.h"
#include "testutil.h"

namespace {

// Facts of the shared real files, counted from the files independently
// (awk over the epoch lines with flag 0 or 1 and the satellite lines that
// follow them).
struct FileFacts {
  const char* name;
  int epochs;
  int lines;
  int distinct;
  // satellite lines / distinct satellites per system G R E C S J I
  int lineSys[7];
  int satSys[7];
};

const FileFacts kFacts[] = {
    {"ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz", 2880, 130799, 113,
     {33406, 25790, 24362, 33325, 12435, 1481, 0}, {31, 23, 22, 29, 5, 3, 0}},
    {"GEOP092I.24o.gz", 599, 19180, 36, {4642, 4177, 5767, 4594, 0, 0, 0}, {9, 8, 10, 9, 0, 0, 0}},
    {"gps.23O.gz", 216, 953, 6, {953, 0, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0, 0}},
    {"KMS300DNK_R_20221591000_01H_30S_MO.rnx", 19, 919, 51,
     {173, 151, 163, 280, 133, 19, 0}, {10, 9, 9, 15, 7, 1, 0}},
    {"ACOR00ESP_R_20213550000_01D_30S_MO.rnx", 25, 950, 38,
     {250, 150, 200, 350, 0, 0, 0}, {10, 6, 8, 14, 0, 0, 0}},
    {"flrs0010.12o", 69, 1329, 21, {782, 547, 0, 0, 0, 0, 0}, {12, 9, 0, 0, 0, 0, 0}},
    {"pdel0010.21o", 67, 1324, 20, {794, 530, 0, 0, 0, 0, 0}, {12, 8, 0, 0, 0, 0, 0}},
    {"DUTH0630.22O", 3, 52, 20, {29, 23, 0, 0, 0, 0, 0}, {12, 8, 0, 0, 0, 0, 0}},
    {"VLNS0630.22O", 2, 44, 22, {26, 18, 0, 0, 0, 0, 0}, {13, 9, 0, 0, 0, 0, 0}},
    {"NOA10630.22O", 4, 36, 10, {36, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}},
};

void Read(rxO& o, const std::string& path) {
  o.SetFile(path.c_str());
  o.ReadFile();
}

// Reads a file in a child process and returns its standard error and status.
tu::ChildResult ReadInChild(const std::string& path) {
  return tu::InChild([&] {
    rxO o;
    Read(o, path);
  });
}

std::string Edited(const std::string& fixture, const std::string& from, const std::string& to,
                   const std::string& out) {
  std::string s = tu::ReadFile(tu::Fixture(fixture));
  size_t p = s.find(from);
  EXPECT_NE(std::string::npos, p) << from;
  if (p != std::string::npos) s.replace(p, from.size(), to);
  std::string path = tu::Scratch(out);
  tu::WriteFile(path, s);
  return path;
}

// The lines of a text without their line ends, and back (each line ended).
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

}  // namespace

class RealObsFile : public ::testing::TestWithParam<FileFacts> {};

TEST_P(RealObsFile, CountsAgreeWithTheFile) {
  const FileFacts& f = GetParam();
  TU_SHARED_OR_SKIP(path, f.name);
  rxO o;
  Read(o, path);
  EXPECT_EQ(f.epochs, o.GetNEpoch());
  EXPECT_EQ(f.epochs, o.rEOData.Length());
  EXPECT_EQ(f.lines, o.GetNObs());
  EXPECT_EQ(f.distinct, o.GetNSats());
  int64_t lines[7] = {o.GetNObsG(), o.GetNObsR(), o.GetNObsE(), o.GetNObsC(),
                      o.GetNObsS(), o.GetNObsJ(), o.GetNObsI()};
  int32_t sats[7] = {o.GetNSatsG(), o.GetNSatsR(), o.GetNSatsE(), o.GetNSatsC(),
                     o.GetNSatsS(), o.GetNSatsJ(), o.GetNSatsI()};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(f.lineSys[k], lines[k]) << "GRECSJI"[k];
    EXPECT_EQ(f.satSys[k], sats[k]) << "GRECSJI"[k];
  }
  // iSatFirst runs over the satellite lines of the earlier epochs.
  int64_t sum = 0;
  for (int32_t k = 0; k < o.rEOData.Length(); ++k) {
    ASSERT_EQ(k, o.rEOData(k).iEph);
    ASSERT_EQ(sum, o.rEOData(k).iSatFirst);
    sum += o.rEOData(k).nSat;
  }
  EXPECT_EQ(f.lines, sum);
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealObsFile, ::testing::ValuesIn(kFacts),
                         [](const ::testing::TestParamInfo<FileFacts>& i) {
                           std::string n;
                           for (const char* c = i.param.name; *c && *c != '.'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n.substr(0, 12);
                         });

TEST(rxO, ValuesAtKnownEpochsOfTheRealDay) {
  TU_SHARED_OR_SKIP(path, "ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz");
  rxO o;
  Read(o, path);
  // Epoch 0, Galileo: E01 is the first Galileo line, E03 the second.
  rxEObsData& e0 = o.rEOData(0);
  ASSERT_EQ(43, e0.nSat);
  EXPECT_TRUE(e0.SatE(0) == "E01");
  EXPECT_TRUE(e0.SatE(1) == "E03");
  EXPECT_NEAR(27616185.992L, e0.eC1C(0).obs, 1e-6L);
  EXPECT_EQ(6, e0.eC1C(0).ss);
  EXPECT_NEAR(27055945.532L, e0.eC5Q(1).obs, 1e-6L);
  EXPECT_EQ(5, e0.eC5Q(1).ss);
  // The last epoch, 23:59:30: C05 C2I and C07 C6I; S36 D1C written as -.698.
  rxEObsData& eL = o.rEOData(2879);
  EXPECT_NEAR(86370.0L, eL.eph.GetSecond(), 1e-9L);
  EXPECT_NEAR(40718380.360L, eL.cC2I(0).obs, 1e-6L);
  EXPECT_NEAR(39508748.815L, eL.cC6I(1).obs, 1e-6L);
  int s36 = -1;
  for (int32_t k = 0; k < eL.SatS.Length(); ++k)
    if (eL.SatS(k) == "S36") s36 = k;
  ASSERT_GE(s36, 0);
  EXPECT_NEAR(-0.698L, eL.sD1C(s36).obs, 1e-9L);
  EXPECT_EQ(30.0, o.rTime.Interval);
}

TEST(rxO, IntervalDerivedWhenTheHeaderHasNone) {
  TU_SHARED_OR_SKIP(gps, "gps.23O.gz");
  TU_SHARED_OR_SKIP(geop, "GEOP092I.24o.gz");
  rxO a;
  Read(a, gps);
  EXPECT_FALSE(a.rTime.GetIsSetInterval());
  EXPECT_EQ(30.0, a.rTime.Interval);  // 30-s steps with two longer gaps
  rxO b;
  Read(b, geop);
  EXPECT_EQ(1.0, b.rTime.Interval);  // 1 Hz with sub-second epoch times
}

TEST(rxO, IntervalOfHighRateAndSingleEpochData) {
  // 0.02-s steps stay 0.02 s (they are not snapped to 0 s); a single epoch
  // leaves 1e10 s; 29.99-s steps give 30 s.
  struct Case {
    const char* sec[3];
    int n;
    double interval;
  } cases[] = {
      {{" 0.0000000", " 0.0200000", " 0.0400000"}, 3, 0.02},
      {{" 0.0000000", "", ""}, 1, 1e10},
      {{" 0.0000000", "29.9900000", "59.9800000"}, 3, 29.99},
  };
  std::string base = tu::ReadFile(tu::Fixture("rxO/no_epochs.rnx"));
  base.replace(base.find("    30.000                                                  INTERVAL\n"),
               71, "");
  for (const auto& c : cases) {
    std::string s = base;
    for (int i = 0; i < c.n; ++i)
      s += std::string("> 2022 03 04 00 00 ") + c.sec[i] + "  0  1\nG01  20243517.560\n";
    std::string path = tu::Scratch("interval.rnx");
    tu::WriteFile(path, s);
    rxO o;
    ::testing::internal::CaptureStderr();
    Read(o, path);
    ::testing::internal::GetCapturedStderr();
    if (c.interval == 29.99)
      EXPECT_EQ(30.0, o.rTime.Interval);
    else
      EXPECT_NEAR(c.interval, o.rTime.Interval, 1e-9);
  }
}

TEST(rxO, FaultyFilesEndWithTheirFrames) {
  struct Case {
    const char* fixture;
    const char* place;
    const char* msg;
  } cases[] = {
      {"rxO/not_obs.rnx", "Function:   rxO::CheckFormatAndSystems()",
       "INPUT FILE IS NOT A RINEX OBSERVATION FILE - RINEX TYPE IS NOT 'O'"},
      {"rxO/header_cut.rnx", "Function:   rxO::CheckFormatAndSystems()",
       "Unexpected end of RINEX OBSERVATION file - within header section!"},
      {"rxO/data_cut.rnx", "Function:   rxO::CountREphSatellites()",
       "Unexpected end of RINEX OBSERVATION file - within data section (epoch line 36 "
       "announces 18 satellite lines, 10 follow)!"},
      {"rxO/long_line.rnx", "Function:   rxO::CountREpochs()",
       "Line 55 of RINEX OBSERVATION file is longer than 2047 characters!"},
      {"rxO/no_types_R.rnx", "Function:   rxEObsData::Set(char*, ifstream&, bool)",
       "Epoch 2022-03-04 00:00:00.0000000: satellite >R01< of a system without SYS / # / OBS "
       "TYPES record!"},
      {"rxO/blank_sat_letter.rnx", "Function:   rxEObsData::Set(char*, ifstream&, bool)",
       "Epoch 2022-03-04 00:00:00.0000000: satellite field > 01< does not begin with its "
       "system letter >G<!"},
      {"rxO/bad_epoch_month.rnx", "Function:   rxEObsData::Set(char*, ifstream&, bool)",
       "Input MONTH not valid in epoch line >> 2022 13 04 00 00  0.0000000  0 18<!"},
      {"rxO/nul_byte.rnx", "Function:   rxO::CountREpochs()",
       "Line 38 of RINEX OBSERVATION file holds a NUL character!"},
      // Header numbers with garbage would read as the digits before it.
      {"rxO/garbage_position.rnx", "Function:   rxO::ReadFile_Header()",
       "Field >  43x2689.8809< of columns 1-14 in APPROX POSITION XYZ record is not a number, "
       "line 17 of RINEX OBSERVATION file!"},
      {"rxO/garbage_glonass_channel.rnx", "Function:   rxRFreqChannel::Set(char*,ifstream&)",
       "Field > -X < of columns 15-18 in GLONASS SLOT / FRQ # record is not a number, line 31 "
       "of RINEX OBSERVATION file!"},
  };
  for (const auto& c : cases) {
    tu::ChildResult r = ReadInChild(tu::Fixture(c.fixture));
    EXPECT_EQ(1, r.status) << c.fixture;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, c.msg), r.err)) << c.fixture;
  }
}

// Header records that would put values under wrong headings end the run
// naming the record and its line (continuation lines counted): a second type
// record of a system, a GLONASS SLOT / FRQ # record whose count takes two
// columns (as phone loggers write it), a channel outside -7..13.
TEST(rxO, HeaderRecordsThatWouldMislabelValuesNameTheirLine) {
  const char* kHeader = "Function:   rxO::ReadFile_Header()";
  const char* kSlot = "Function:   rxRFreqChannel::Set(char*,ifstream&)";
  struct Case {
    const char* fixture;
    const char* from;
    const char* to;
    const char* place;
    const char* msg;
  } cases[] = {
      {"sample/ESBC00DNK_R_20201770100_excerpt.rnx", "S    8 C1C C5I", "G    8 C1C C5I", kHeader,
       "Second SYS / # / OBS TYPES record of system >G< in line 20 of RINEX OBSERVATION file "
       "(the first is in line 15)!"},
      {"rxO/bad_epoch_month.rnx", " 22 R01  1 R02 -4 R03  5 R04  6 R05  1 R06 -4 R07  5 R08  6 ",
       "22 R01  1 R02 -4 R03  5 R04  6 R05  1 R06 -4 R07  5 R08  6  ", kSlot,
       "Satellite system identificator >0< UNDEFINED! Satellite field >01 < of columns 5-7 in "
       "GLONASS SLOT / FRQ # record, line 30 of RINEX OBSERVATION file!"},
      {"rxO/bad_epoch_month.rnx", "R09 -2", "R09 14", kSlot,
       "GLONASS frequency channel >14< of satellite >R09< not in [-7,13] in GLONASS SLOT / FRQ # "
       "record, line 31 of RINEX OBSERVATION file!"},
      {"rxO/bad_epoch_month.rnx", "R09 -2 R10", "R09 2.5R10", kSlot,
       "GLONASS frequency channel >2.5< of satellite >R09< not a whole number in GLONASS SLOT / "
       "FRQ # record, line 31 of RINEX OBSERVATION file!"},
      {"rxO/bad_epoch_month.rnx", "R24  2", "R24 -8", kSlot,
       "GLONASS frequency channel >-8< of satellite >R24< not in [-7,13] in GLONASS SLOT / FRQ # "
       "record, line 32 of RINEX OBSERVATION file!"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string path = Edited(c.fixture, c.from, c.to, "mislabel_" + std::to_string(n++) + ".rnx");
    tu::ChildResult r = ReadInChild(path);
    EXPECT_EQ(1, r.status) << c.to;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, c.msg), r.err)) << c.to;
  }
}

// Type and slot records whose count and lines disagree, or that list a code
// twice, would lose values or read another record as their own: the run
// ends naming the record and the line.
TEST(rxO, TypeAndSlotRecordsThatWouldLoseValuesNameTheirLine) {
  const char* kHeader = "Function:   rxO::ReadFile_Header()";
  const char* kTypes = "Function:   rxObsType::Set(char*,ifstream&)";
  const char* kSlot = "Function:   rxRFreqChannel::Set(char*,ifstream&)";
  const char* kG = "G    8 C1C L1C D1C S1C C2W L2W D2W S2W    ";
  const std::string kSlot3 =
      "    R19  3 R20  2 R21  4 R22 -3 R23  3 R24  2               GLONASS SLOT / FRQ #\n";
  struct Case {
    std::string from, to;
    const char* place;
    const char* msg;
  } cases[] = {
      {kG, "G    9 C1C L1C D1C S1C C2W L2W D2W S2W C1C", kTypes,
       "Observation type >C1C< listed twice in SYS / # / OBS TYPES record of [G]GPS system, line "
       "19 of RINEX OBSERVATION file!"},
      // 14 announced, 13 listed: the GLONASS record would be the continuation.
      {kG, "G   14 C1C L1C D1C S1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q C1W", kTypes,
       "No continuation line of the SYS / # / OBS TYPES record, line 20 of RINEX OBSERVATION "
       "file: 14 observation types announced, 13 read for [G]GPS system!"},
      {kG, "G    0 C1C L1C D1C S1C C2W L2W D2W S2W    ", kTypes,
       "Observation types beyond the 0 announced in SYS / # / OBS TYPES record of [G]GPS system, "
       "line 19 of RINEX OBSERVATION file: >C1C L1C D1C S1C C2W L2W D2W S2W<!"},
      {kG, "G    6 C1C L1C D1C S1C C2W L2W D2W S2W    ", kTypes,
       "Observation types beyond the 6 announced in SYS / # / OBS TYPES record of [G]GPS system, "
       "line 19 of RINEX OBSERVATION file: >D2W S2W<!"},
      {kG,
       "G   13 C1C L1C D1C S1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q C1W  SYS / # / OBS TYPES\n"
       "       L1W                                                  ",
       kHeader,
       "Line 20 of RINEX OBSERVATION file is a SYS / # / OBS TYPES line without system letter "
       "beyond the lines its record announces!"},
      // A record of a letter that is no satellite system goes to no type
      // list: its second line would be a line of no record.
      {kG,
       "Q   14 C1C L1C D1C S1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q C1W  SYS / # / OBS TYPES\n"
       "       L1W                                                  ",
       kHeader,
       "System letter >Q< of SYS / # / OBS TYPES record in line 19 of RINEX OBSERVATION file is "
       "not a satellite system!"},
      {kG, "G   8X C1C L1C D1C S1C C2W L2W D2W S2W    ", kHeader,
       "Field > 8X< of columns 4-6 in SYS / # / OBS TYPES record is not a number, line 19 of "
       "RINEX OBSERVATION file!"},
      // 22 announced, 16 listed: GLONASS COD/PHS/BIS would be the continuation.
      {kSlot3, "", kSlot,
       "No continuation line of the GLONASS SLOT / FRQ # record, line 32 of RINEX OBSERVATION "
       "file: 22 satellites announced, 16 read!"},
      {" 22 R01", " 16 R01", kHeader,
       "Line 32 of RINEX OBSERVATION file is a GLONASS SLOT / FRQ # line without count beyond "
       "the lines its record announces!"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string path =
        Edited("rxO/bad_epoch_month.rnx", c.from, c.to, "lose_" + std::to_string(n++) + ".rnx");
    tu::ChildResult r = ReadInChild(path);
    EXPECT_EQ(1, r.status) << c.to;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, c.msg), r.err)) << c.to;
  }
}

// A type record of one line whose letter is no satellite system loses no
// line: it is passed over, and the run is that of the file without it.
TEST(rxO, TypeRecordOfOneLineOfNoSystemIsPassedOver) {
  const std::string g = "G    8 C1C L1C D1C S1C C2W L2W D2W S2W";
  std::string path =
      Edited("rxO/no_epochs.rnx", g,
             "Q    2 C1C L1C" + std::string(46, ' ') + "SYS / # / OBS TYPES\n" + g,
             "no_system_one_line.rnx");
  tu::ChildResult with = ReadInChild(path);
  tu::ChildResult without = ReadInChild(tu::Fixture("rxO/no_epochs.rnx"));
  EXPECT_EQ(0, with.status);
  EXPECT_EQ(0, without.status);
  EXPECT_TRUE(tu::SameText(without.err, with.err));
}

// An observation field of garbage is read as blank with a warning naming it;
// the run goes on and the satellite's other fields keep their values.
TEST(rxO, GarbageObservationFieldReadsAsBlankWithAWarning) {
  tu::ChildResult r = tu::InChild([] {
    rxO o;
    Read(o, tu::Fixture("rxO/garbage_obs_value.rnx"));
    const rxEObsData& e = o.rEOData(0);
    std::printf("%d %.3Lf %.3Lf\n", e.SatG(0) == "G01", e.gC1C(0).GetObs(), e.gL1C(0).GetObs());
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("1 0.000 106380411.418\n", r.out);
  EXPECT_TRUE(tu::SameText(
      tu::WarnFrame("Function:   GetRObsDataG(rxObsType&,char*,long int",
                    "Epoch 2022-03-04 00:00:00.0000000: field >  202X3517.560  < of C1C for "
                    "satellite G01 is not an observation: read as blank!"),
      r.err));
}

// An epoch line without a valid flag is passed over with its satellite
// lines, and a warning names it.
TEST(rxO, EpochLineWithoutFlagIsPassedOverWithAWarning) {
  tu::ChildResult r = tu::InChild([] {
    rxO o;
    Read(o, tu::Fixture("rxO/no_epoch_flag.rnx"));
    std::printf("%lld %lld\n", static_cast<long long>(o.GetNEpoch()),
                static_cast<long long>(o.GetNObs()));
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("1 17\n", r.out);
  EXPECT_NE(std::string::npos,
            r.err.find(tu::WarnFrame(
                "Function:   rxO::CountREpochs()",
                "Line 36 of RINEX OBSERVATION file >> 2022 03 04 00 00  0.0000000  X 18< is no "
                "epoch line (no epoch flag 0-6 in column 32): passed over with the lines that "
                "follow it!")))
      << r.err;
}

// A satellite line beyond its epoch's count is passed over, and said so.
TEST(rxO, LinesBeyondTheAnnouncedCountArePassedOverWithAWarning) {
  tu::ChildResult r = tu::InChild([] {
    rxO o;
    Read(o, tu::Fixture("rxO/extra_sat_line.rnx"));
    std::printf("%lld %lld\n", static_cast<long long>(o.GetNEpoch()),
                static_cast<long long>(o.GetNObs()));
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("2 34\n", r.out);
  EXPECT_NE(std::string::npos,
            r.err.find(tu::WarnFrame("Function:   rxO::CountREphSatellites()",
                                     "1 lines of RINEX OBSERVATION file beyond the satellite "
                                     "lines their epoch lines announce passed over, the first "
                                     "line 54!")))
      << r.err;
}

TEST(rxO, FileNamesThatCannotBeUsed) {
  tu::ChildResult r = tu::InChild([] {
    rxO o;
    o.SetFile("/nonexistent/file.rnx");
  });
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(tu::SameText(tu::ErrFrame("Function:   rxO::SetFile()",
                                        "Input RINEX OBSERVATION file can not be opened - "
                                        ">/nonexistent/file.rnx<: No such file or directory!"),
                           r.err));
  std::string longName(300, 'a');
  r = tu::InChild([&] {
    rxO o;
    o.SetFile(longName.c_str());
  });
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.err.find("longer than 255 characters")) << r.err;
}

TEST(rxO, EventEpochsAndTheirRecordsArePassedOver) {
  rxO o;
  Read(o, tu::Fixture("rxO/event_epoch.rnx"));
  EXPECT_EQ(3, o.GetNEpoch());
  EXPECT_EQ(52, o.GetNObs());
  EXPECT_STREQ("DUTH", o.rMarker.Name);
}

// The lines after an event epoch line, or after a '>' line without a flag,
// are passed over line by line by every pass: a record count that is wrong
// takes no epoch line with it, and each epoch keeps its own counts.
TEST(rxO, WrongRecordCountsAfterEventAndFlaglessLinesTakeNoEpochLine) {
  std::vector<std::string> ev = SplitLines(tu::ReadFile(tu::Fixture("rxO/event_epoch.rnx")));
  ev[54] = "> 2022 03 04 00 10  0.0000000  4  4";  // announces 4 records, 3 follow
  std::vector<std::string> fl = SplitLines(tu::ReadFile(tu::Fixture("rxO/no_epoch_flag.rnx")));
  fl[35] = "> 2022 03 04 00 00  0.0000000  X  1";  // the next line is an epoch line
  fl.erase(fl.begin() + 36, fl.begin() + 54);
  struct Case {
    const char* name;
    const std::vector<std::string>& lines;
    const char* counts;  // epochs, satellite lines, then nSat:G:R of each epoch
  } cases[] = {
      {"event_count_4.rnx", ev, "3 52 18:10:8 17:9:8 17:10:7\n"},
      {"flagless_count_1.rnx", fl, "1 17 17:9:8\n"},
  };
  for (const Case& c : cases) {
    std::string path = tu::Scratch(c.name);
    tu::WriteFile(path, JoinLines(c.lines));
    tu::ChildResult r = tu::InChild([&] {
      rxO o;
      Read(o, path);
      std::printf("%lld %lld", static_cast<long long>(o.GetNEpoch()),
                  static_cast<long long>(o.GetNObs()));
      for (int k = 0; k < o.GetNEpoch(); ++k)
        std::printf(" %d:%d:%d", o.rEOData(k).nSat, o.rEOData(k).nSatG, o.rEOData(k).nSatR);
      std::printf("\n");
    });
    EXPECT_EQ(0, r.status) << c.name << "\n" << r.err;
    EXPECT_EQ(c.counts, r.out) << c.name;
    // Only the line without a flag is warned of, by the epoch count.
    EXPECT_EQ(std::string::npos, r.err.find("beyond the satellite lines")) << c.name << r.err;
  }
}

// Every line of the file, header, epoch, satellite or event record line, may
// hold 2047 characters; a longer one ends the run naming its line number.
TEST(rxO, OneLineLengthForEveryLine) {
  const std::vector<std::string> base =
      SplitLines(tu::ReadFile(tu::Fixture("rxO/event_epoch.rnx")));
  struct Case {
    int line;  // 1-based line padded with blanks
    const char* place;
  } cases[] = {
      {10, "Function:   rxO::CheckFormatAndSystems()"},  // COMMENT
      {31, "Function:   rxO::CheckFormatAndSystems()"},  // GLONASS SLOT / FRQ # continued
      {36, "Function:   rxO::CountREpochs()"},           // epoch line
      {40, "Function:   rxO::CountREpochs()"},           // satellite line
      {54, "Function:   rxO::CountREpochs()"},           // last satellite line of the epoch
      {57, "Function:   rxO::CountREpochs()"},           // event record
  };
  for (const Case& c : cases) {
    for (int len : {2047, 2048}) {
      std::vector<std::string> lines = base;
      std::string& l = lines[static_cast<size_t>(c.line - 1)];
      l.resize(static_cast<size_t>(len), ' ');
      std::string path = tu::Scratch("line_length.rnx");
      tu::WriteFile(path, JoinLines(lines));
      tu::ChildResult r = tu::InChild([&] {
        rxO o;
        Read(o, path);
        std::printf("%lld %lld\n", static_cast<long long>(o.GetNEpoch()),
                    static_cast<long long>(o.GetNObs()));
      });
      if (len == 2047) {
        EXPECT_EQ(0, r.status) << "line " << c.line << "\n" << r.err;
        EXPECT_EQ("3 52\n", r.out) << "line " << c.line;
      } else {
        EXPECT_EQ(1, r.status) << "line " << c.line;
        EXPECT_TRUE(tu::SameText(
            tu::ErrFrame(c.place, "Line " + std::to_string(c.line) +
                                      " of RINEX OBSERVATION file is longer than 2047 "
                                      "characters!"),
            r.err))
            << "line " << c.line;
      }
    }
  }
}

TEST(rxO, CommentHoldingEndOfHeaderDoesNotEndTheHeader) {
  rxO o;
  Read(o, tu::Fixture("rxO/comment_eoh.rnx"));
  EXPECT_TRUE(o.oTypeG.IsSet());
  EXPECT_EQ(8, o.oTypeG.nType);
  EXPECT_EQ(3, o.GetNEpoch());
  EXPECT_EQ(52, o.GetNObs());
}

TEST(rxO, CarriageReturnLineEndsReadAlike) {
  rxO a, b;
  Read(a, tu::Fixture("rxO/crlf.rnx"));
  Read(b, tu::Fixture("rxO/comment_eoh.rnx"));
  EXPECT_EQ(b.GetNEpoch(), a.GetNEpoch());
  EXPECT_EQ(b.GetNObs(), a.GetNObs());
  EXPECT_EQ(b.rEOData(2).gL2W(0).obs, a.rEOData(2).gL2W(0).obs);
  EXPECT_EQ(b.rEOData(2).gL2W(0).ss, a.rEOData(2).gL2W(0).ss);
}

TEST(rxO, ScaleFactorDividesTheListedTypes) {
  rxO o;
  Read(o, tu::Fixture("rxO/scale_factor.rnx"));
  rxEObsData& e = o.rEOData(0);
  EXPECT_NEAR(106380411.418L, e.gL1C(0).obs, 1e-6L);  // G01, written x10
  EXPECT_NEAR(51.25L, e.gS1C(0).obs, 1e-9L);
  EXPECT_NEAR(20243517.560L, e.gC1C(0).obs, 1e-6L);  // not listed: as read
}

// A type scaled by two records (the same record twice, a record for all
// types beside one listing codes, a code listed twice) would be divided
// twice; a factor RINEX does not define would divide by a wrong number.
TEST(rxO, ScaleFactorsThatWouldDivideWronglyEndTheRun) {
  const char* kRec = "G   10   2 L1C S1C                                          SYS / SCALE FACTOR";
  const std::string rec(kRec);
  struct Case {
    std::string to;
    const char* msg;
  } cases[] = {
      {rec + "\n" + rec,
       "Observation type >L1C< of system >G< scaled by a second SYS / SCALE FACTOR record in line "
       "20 of RINEX OBSERVATION file (the first is in line 19)!"},
      {rec + "\nG  100" + std::string(54, ' ') + "SYS / SCALE FACTOR",
       "Observation type >L1C< of system >G< scaled by a second SYS / SCALE FACTOR record in line "
       "20 of RINEX OBSERVATION file (the first is in line 19)!"},
      {"G   10   2 S1C S1C                                          SYS / SCALE FACTOR",
       "Observation type >S1C< of system >G< listed twice in SYS / SCALE FACTOR record in line "
       "19 of RINEX OBSERVATION file!"},
      {"G   10  13 C1C L1C D1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q S1C  SYS / SCALE FACTOR\n"
       "           S1C" + std::string(46, ' ') + "SYS / SCALE FACTOR",
       "Observation type >S1C< of system >G< listed twice in SYS / SCALE FACTOR record in line "
       "19 of RINEX OBSERVATION file!"},
      {"G   10   1 L1C S1C                                          SYS / SCALE FACTOR",
       "SYS / SCALE FACTOR line 19 of RINEX OBSERVATION file lists observation type >S1C< "
       "beyond the number its record announces!"},
      {rec + "\n           C1C" + std::string(46, ' ') + "SYS / SCALE FACTOR",
       "SYS / SCALE FACTOR line 20 of RINEX OBSERVATION file lists observation type >C1C< "
       "beyond the number its record announces!"},
      {"G    5   2 L1C S1C                                          SYS / SCALE FACTOR",
       "SYS / SCALE FACTOR record with factor >5< and count >2< not valid in line 19 of RINEX "
       "OBSERVATION file!"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string path =
        Edited("rxO/scale_factor.rnx", rec, c.to, "scale_" + std::to_string(n++) + ".rnx");
    tu::ChildResult r = ReadInChild(path);
    EXPECT_EQ(1, r.status) << c.to;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame("Function:   rxO::ReadFile_Header()", c.msg), r.err))
        << c.to;
  }
}

// A header of 32,000 phase-shift records (2.5 MB) reads in time linear in
// its length: the records are not copied again for each one appended (that
// took about a minute here, and far longer under the sanitizers). The
// records of two lines (11 satellites) keep their order and satellites.
TEST(rxO, LongHeaderOfRepeatedRecordsReadsInLinearTime) {
  std::string s = tu::ReadFile(tu::Fixture("rxO/no_epochs.rnx"));
  size_t at = s.find("G L2S -0.25000");
  ASSERT_NE(std::string::npos, at);
  std::string more;
  const int n = 32000;
  char head[64];
  for (int k = 0; k < n; ++k) {
    std::snprintf(head, sizeof head, "E L%dQ  0.%05d  11 E01 E02 E03 E04 E05 E06 E07 E08 E09",
                  k % 2 ? 5 : 7, k % 100000);
    more += std::string(head) + " E10  SYS / PHASE SHIFT\n";
    more += std::string(18, ' ') + " E11" + std::string(38, ' ') + "SYS / PHASE SHIFT\n";
  }
  s.insert(at, more);
  std::string path = tu::Scratch("phase_shifts_32000.rnx");
  tu::WriteFile(path, s);
  rxO o;
  Read(o, path);
  ASSERT_EQ(n + 4, o.rSysPShs.Length());
  for (int k = 0; k < n; k += 7919) {
    rxSysPhaseShift& p = o.rSysPShs(k);
    EXPECT_EQ(k % 2 ? rxObsType::L5Q : rxObsType::L7Q, p.ObsType) << k;
    EXPECT_NEAR(k * 1e-5, p.PhShift, 1e-12) << k;
    ASSERT_EQ(11, p.Sat.Length());
    EXPECT_TRUE(p.Sat(10) == "E11");
  }
  EXPECT_STREQ("L8Q", o.rSysPShs(n + 3).rObs) << "the file's own records follow";
}

TEST(rxO, EmptyDataSection) {
  rxO o;
  Read(o, tu::Fixture("rxO/no_epochs.rnx"));
  EXPECT_EQ(0, o.GetNEpoch());
  EXPECT_EQ(0, o.rEOData.Length());
  EXPECT_EQ(0, o.GetNObs());
  EXPECT_EQ(30.0, o.rTime.Interval);
}

TEST(rxO, Version401Fixture) {
  rxO o;
  Read(o, tu::Fixture("rxO/v401.rnx"));
  EXPECT_EQ(7, o.rVrsType.Version);
  EXPECT_EQ(3, o.GetNEpoch());
  EXPECT_EQ(20, o.oTypeE.nType);
  EXPECT_NEAR(27616185.992L, o.rEOData(0).eC1C(0).obs, 1e-6L);
}

TEST(rxO, BdsB1CodesOfOldVersions) {
  // A BDS type record with C1I or C1X in a 3.02 file is refused, on the first
  // line or on a continuation line; the same file marked 3.03 is read.
  const std::string first =
      "C    2 C1I L1I                                              SYS / # / OBS TYPES\n";
  const std::string cont =
      "C   14 C2I C6I C7I D2I D6I D7I L2I L6I L7I S2I S6I S7I C7Q  SYS / # / OBS TYPES\n"
      "       C1X                                                  SYS / # / OBS TYPES\n";
  const std::string anchor = "DBHZ";
  for (const std::string& rec : {first, cont}) {
    std::string path = Edited("rxO/no_epochs.rnx", anchor, rec + anchor, "bds302.rnx");
    tu::ChildResult r = ReadInChild(path);
    EXPECT_EQ(1, r.status);
    EXPECT_TRUE(tu::SameText(
        tu::ErrFrame("Function:   rxO::CheckFormatAndSystems()",
                     "PROBLEM WITH RINEX VERSION (3.0[0|1|2]) AND BDS B1[C|A] CODES: "
                     "[C|L|S|D]1I OR [C|L|S|D]1X! CORRECT TO VERSION > V02!"),
        r.err));
    std::string s = tu::ReadFile(path);
    s.replace(s.find("3.02"), 4, "3.03");
    tu::WriteFile(path, s);
    r = ReadInChild(path);
    EXPECT_EQ(0, r.status) << r.err;
  }
}

TEST(rxO, AnnouncedTypesWithoutDataAreReported) {
  // DUTH announces G and R types; with no epochs every type draws the warning.
  tu::ChildResult r = ReadInChild(tu::Fixture("rxO/no_epochs.rnx"));
  EXPECT_EQ(0, r.status);
  std::string expected;
  for (const char* t : {"C1C", "L1C", "D1C", "S1C", "C2W", "L2W", "D2W", "S2W"})
    expected += tu::WarnFrame("CheckRObsDataG(rxObsType&)",
                              std::string("GPS Observation type >") + t + "< WITHOUT OBSERVATIONS!");
  for (const char* t : {"C1C", "L1C", "D1C", "S1C", "C2P", "L2P", "D2P", "S2P"})
    expected += tu::WarnFrame("CheckRObsDataR(rxObsType&)",
                              std::string("GLONASS Observation type >") + t +
                                  "< WITHOUT OBSERVATIONS!");
  EXPECT_TRUE(tu::SameText(expected, r.err));
}

TEST(rxO, ForeignTypeIsUndefinedThenWithoutObservations) {
  std::string path =
      Edited("rxO/comment_eoh.rnx", "G    8 C1C L1C D1C S1C C2W L2W D2W S2W",
             "G    8 C1C L1C D1C S1C C2W L2W D2W C1B", "foreign.rnx");
  tu::ChildResult r = ReadInChild(path);
  EXPECT_EQ(0, r.status);
  std::string undef = tu::WarnFrame("CheckRObsDataG(rxObsType&)",
                                    "GPS Observation type >C1B< UNDEFINED!");
  std::string none = tu::WarnFrame("CheckRObsDataG(rxObsType&)",
                                   "GPS Observation type >C1B< WITHOUT OBSERVATIONS!");
  size_t a = r.err.find(undef), b = r.err.find(none);
  ASSERT_NE(std::string::npos, a) << r.err;
  ASSERT_NE(std::string::npos, b) << r.err;
  EXPECT_LT(a, b);
}

TEST(rxO, RewrittenFileReadsBackToTheSameData) {
  TU_SHARED_OR_SKIP(path, "ACOR00ESP_R_20213550000_01D_30S_MO.rnx");
  rxO a;
  Read(a, path);
  ::testing::internal::CaptureStdout();
  a.PrintSummary();  // the summary forms must not leak into the re-written file
  ::testing::internal::GetCapturedStdout();
  std::string out = tu::Scratch("acor_rewritten.rnx");
  a.PrintFile(out.c_str());
  rxO b;
  ::testing::internal::CaptureStderr();
  Read(b, out);
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(a.GetNEpoch(), b.GetNEpoch());
  EXPECT_EQ(a.GetNObs(), b.GetNObs());
  EXPECT_EQ(a.GetNSats(), b.GetNSats());
  EXPECT_EQ(a.oTypeC.nType, b.oTypeC.nType);
  for (int32_t k = 0; k < a.GetNEpoch(); k += 6) {
    rxEObsData& x = a.rEOData(k);
    rxEObsData& y = b.rEOData(k);
    EXPECT_EQ(x.eph.GetSecond(), y.eph.GetSecond());
    ASSERT_EQ(x.gL1C.Length(), y.gL1C.Length());
    for (int32_t i = 0; i < x.gL1C.Length(); ++i) {
      EXPECT_EQ(x.gL1C(i).obs, y.gL1C(i).obs);
      EXPECT_EQ(x.gL1C(i).lli, y.gL1C(i).lli);
      EXPECT_EQ(x.gL1C(i).ss, y.gL1C(i).ss);
    }
  }
}

TEST(rxO, SummaryOfTheRealHeaderAndData) {
  TU_SHARED_OR_SKIP(path, "DUTH0630.22O");
  struct Case {
    std::string file, expected;
  } cases[] = {
      {path, "rxO/DUTH_summary.txt"},
      {tu::Fixture("rxO/no_epochs.rnx"), "rxO/no_epochs_summary.txt"},
  };
  for (const auto& c : cases) {
    rxO o;
    ::testing::internal::CaptureStderr();
    Read(o, c.file);
    ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStdout();
    o.PrintSummary();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture(c.expected)), out)) << c.expected;
  }
}
