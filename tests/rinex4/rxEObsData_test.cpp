// rxEObsData: reading an epoch (fields, short and long lines, indicators,
// routing by code, tallies), the failures of a bad epoch, the RINEX 3 writer
// and the round trip on real observation files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "functions/LineReader.h"
#include "gdata/TimeConverse.h"
#include "gdata/ymdhms.h"
#include "rinex4/rxDataSum.h"
#include "rinex4/rxEObsData.h"
#include "rinex4/rxO.h"
#include "rinex4/rxObsType.h"
#include "testutil.h"

namespace {

const char kSetPlace[] = "Function:   rxEObsData::Set(char*, ifstream&, bool)";

// The seven type lists of an observation file, bound to their systems.
struct Types {
  rxObsType t[7];
  Types() {
    const char* letters = "GRECSJI";
    for (int s = 0; s < 7; ++s) t[s].SetSystem(letters[s]);
  }
  rxObsType& operator[](char sys) { return t[std::strchr("GRECSJI", sys) - "GRECSJI"]; }
  void Add(char sys, std::vector<const char*> codes) {
    for (const char* c : codes) (*this)[sys].Set(c);
  }
};

// An epoch line: date, time, flag and count; the clock offset when given.
std::string EpochLine(int y, int mo, int d, int h, int mi, double sec, char flag, int n,
                      const char* clock = nullptr) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "> %4d %02d %02d %02d %02d%11.7f  %c%3d", y, mo, d, h, mi,
                sec, flag, n);
  std::string s = buf;
  if (clock) s += std::string("      ") + clock;
  return s;
}

// One 16-character observation field.
std::string Field(double v, char lli = ' ', char ss = ' ') {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%14.3f%c%c", v, lli, ss);
  return buf;
}

// The owner's counts of an epoch's satellite lines per system, as the
// facts of the test's text: {{'G', 2}, {'E', 1}}; a system not named has
// none.
using Counts = std::vector<std::pair<char, int>>;

int16_t rxEObsData::*CountMember(char sys) {
  static int16_t rxEObsData::*const kCount[] = {&rxEObsData::nSatG, &rxEObsData::nSatR,
                                                &rxEObsData::nSatE, &rxEObsData::nSatC,
                                                &rxEObsData::nSatS, &rxEObsData::nSatJ,
                                                &rxEObsData::nSatI};
  return kCount[std::strchr("GRECSJI", sys) - "GRECSJI"];
}

// The counts a record holds (those its owner gave it).
Counts CountsOf(const rxEObsData& e) {
  Counts c;
  for (const char* p = "GRECSJI"; *p; ++p) c.emplace_back(*p, e.*CountMember(*p));
  return c;
}

// Gives the record the owner's counts, then reads the epoch that starts the
// text; returns what is left of the stream after the epoch.
std::string Read(rxEObsData& e, Types& t, rxDataSum& sum, const std::string& text,
                 const Counts& counts, bool clk = false) {
  for (const auto& c : counts) e.*CountMember(c.first) = static_cast<int16_t>(c.second);
  std::istringstream in(text);
  char line[2048];
  EXPECT_EQ(LineRead::Ok, ReadLine(in, line, 2047));
  e.Set(line, in, clk, sum, t['G'], t['R'], t['E'], t['C'], t['S'], t['J'], t['I']);
  std::string rest;
  std::getline(in, rest, '\0');
  return rest;
}

std::string Write(rxEObsData& e, Types& t, bool clk = false) {
  std::ostringstream os;
  rObsns::PrintType = rObsns::RINEX;
  e.Print(os, clk, t['G'], t['R'], t['E'], t['C'], t['S'], t['J'], t['I']);
  return os.str();
}

void ExpectObs(const myList<rObs>& l, int k, long double v, int lli, int ss) {
  ASSERT_GT(l.Length(), k);
  EXPECT_EQ(v, l(k).obs) << "element " << k;
  EXPECT_EQ(lli, l(k).lli) << "element " << k;
  EXPECT_EQ(ss, l(k).ss) << "element " << k;
}

}  // namespace

TEST(rxEObsData, FreshRecord) {
  rxEObsData e;
  EXPECT_FALSE(e.IsSet());
  EXPECT_EQ('\0', e.flag);
  EXPECT_EQ(0.0, e.rClkOffset);
  EXPECT_EQ(0, e.nSat);
  EXPECT_EQ(0, e.Sat.Length());
  EXPECT_EQ(0, e.gC1C.Length());
  EXPECT_EQ(nullptr, e.gC1C.v);
  EXPECT_EQ(0, e.iS9X.Length());
  Types t;
  EXPECT_EQ("", Write(e, t));
  // An empty list head is small: no storage, two counts and a pointer.
  EXPECT_LE(sizeof(myList<rObs>), 16u);
}

TEST(rxEObsData, ReadsEpochLineAndRoutesFieldsByCode) {
  Types t;
  t.Add('G', {"C1C", "L1C", "S1C"});
  t.Add('E', {"C1X", "L1X"});
  std::string text = EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 3) + "\n" +
                     "G05" + Field(23456789.123, '1', '6') + Field(-1234567.891) +
                     Field(45.25, ' ', '7') + "\n" +
                     "E11" + Field(22000000.5) + Field(115000000.125, ' ', '8') + "\n" +
                     "G12" + Field(21000000.0) + Field(110000000.0) + Field(40.0) + "\n" +
                     "> next epoch\n";
  rxEObsData e;
  rxDataSum sum;
  std::string rest = Read(e, t, sum, text, {{'G', 2}, {'E', 1}});
  EXPECT_EQ("> next epoch\n", rest);  // the stream stands after the last line

  EXPECT_TRUE(e.IsSet());
  ymdhms when(2024, 3, 1, 0, 0, 30.0L);
  mjd expected = ymdhms2mjd(when);
  EXPECT_EQ(expected.GetMJDay(), e.eph.GetMJDay());
  EXPECT_EQ(expected.GetSecond(), e.eph.GetSecond());
  EXPECT_EQ('0', e.flag);
  EXPECT_EQ(3, e.nSat);
  EXPECT_EQ(0.0, e.rClkOffset);

  ASSERT_EQ(3, e.Sat.Length());
  EXPECT_TRUE(e.Sat(1) == rSat('E', 11));
  ASSERT_EQ(2, e.SatG.Length());
  EXPECT_TRUE(e.SatG(0) == rSat('G', 5));
  EXPECT_TRUE(e.SatG(1) == rSat('G', 12));
  ASSERT_EQ(1, e.SatE.Length());

  ExpectObs(e.gC1C, 0, static_cast<long double>(23456789.123), 1, 6);
  ExpectObs(e.gL1C, 0, static_cast<long double>(-1234567.891), 0, 0);
  ExpectObs(e.gS1C, 0, static_cast<long double>(45.25), 0, 7);
  ExpectObs(e.gC1C, 1, 21000000.0L, 0, 0);
  ExpectObs(e.eC1X, 0, static_cast<long double>(22000000.5), 0, 0);
  ExpectObs(e.eL1X, 0, static_cast<long double>(115000000.125), 0, 8);
  // Codes outside the type lists stay empty, as do the unused systems.
  EXPECT_EQ(0, e.gC2W.Length());
  EXPECT_EQ(0, e.rC1C.Length());
  EXPECT_EQ(0, e.SatR.Length());
  EXPECT_EQ(&e.gL1C, e.GetObsList('G', rxObsType::L1C));
  EXPECT_EQ(&e.sC5I, e.GetObsList('S', rxObsType::C5I));
  EXPECT_EQ(nullptr, e.GetObsList('G', rxObsType::C1A));
  EXPECT_EQ(nullptr, e.GetObsList('g', rxObsType::C1C));
  EXPECT_EQ(nullptr, e.GetObsList('G', -1));
  EXPECT_TRUE(rxEObsData::HasCode('R', rxObsType::L4A));
  EXPECT_FALSE(rxEObsData::HasCode('R', rxObsType::L5X));
  EXPECT_EQ(2, e.GetNSat('G'));
  EXPECT_EQ(1, e.GetNSat('E'));
  EXPECT_EQ(0, e.GetNSat('R'));
  EXPECT_EQ(0, e.GetNSat('g'));

  EXPECT_EQ(3, sum.nSat);
  EXPECT_EQ(2, sum.nSatG);
  EXPECT_EQ(1, sum.nSatE);
  EXPECT_EQ(3, sum.lSat.Length());
  EXPECT_EQ(2, sum.lSatG.Length());
  EXPECT_EQ(0, sum.lSatR.Length());
}

// Lines that end early, lines longer than the type list, CR before the line
// end, indicators without a value, a lone identifier, the last line without a
// line feed.
TEST(rxEObsData, ShortLongAndOddLines) {
  Types t;
  t.Add('G', {"C1C", "L1C", "S1C"});
  std::string full = Field(20000000.0, '1', '2') + Field(100000000.0) + Field(33.0);
  std::string text = EpochLine(2020, 6, 25, 23, 59, 30.0, '1', 5) + "\r\n" +
                     "G01" + Field(20000000.0) + "          12.5\n" +  // value, no indicators
                     "G02\n" +                                      // identifier alone
                     "G03" + full + "999999999.999 9 junk\n" +     // longer than the list
                     "G04" + "              17" + Field(5.0) + "\r\n" +  // blank value, 1 and 7
                     "G06" + Field(1.5, '3');                      // no line feed at the end
  rxEObsData e;
  rxDataSum sum;
  Read(e, t, sum, text, {{'G', 5}});
  EXPECT_EQ('1', e.flag);
  ASSERT_EQ(5, e.SatG.Length());
  ExpectObs(e.gC1C, 0, 20000000.0L, 0, 0);
  ExpectObs(e.gL1C, 0, 12.5L, 0, 0);
  ExpectObs(e.gS1C, 0, 0.0L, 0, 0);
  for (const myList<rObs>* l : {&e.gC1C, &e.gL1C, &e.gS1C}) {
    ExpectObs(*l, 1, 0.0L, 0, 0);
    EXPECT_TRUE((*l)(1).IsNull());
  }
  ExpectObs(e.gC1C, 2, 20000000.0L, 1, 2);
  ExpectObs(e.gS1C, 2, 33.0L, 0, 0);
  ExpectObs(e.gC1C, 3, 0.0L, 1, 7);
  ExpectObs(e.gL1C, 3, 5.0L, 0, 0);
  ExpectObs(e.gS1C, 3, 0.0L, 0, 0);  // the CR is no field character
  ExpectObs(e.gC1C, 4, 1.5L, 3, 0);
}

// A field of garbage would read as the digits before it: it is read as
// blank (absent) with a warning that names the epoch, the code, the
// satellite and the field; the other fields of the line keep their values.
TEST(rxEObsData, GarbageFieldReadsAsBlankWithAWarning) {
  Types t;
  t.Add('G', {"C1C", "L1C"});
  std::string text = EpochLine(2020, 6, 25, 23, 59, 30.0, '0', 1) + "\n" + "G07" +
                     "  2034X678.921  " + Field(100000000.25, '1') + "\n";
  rxEObsData e;
  rxDataSum sum;
  testing::internal::CaptureStderr();
  Read(e, t, sum, text, {{'G', 1}});
  std::string err = testing::internal::GetCapturedStderr();
  ExpectObs(e.gC1C, 0, 0.0L, 0, 0);
  ExpectObs(e.gL1C, 0, 100000000.25L, 1, 0);
  EXPECT_TRUE(tu::SameText(
      tu::WarnFrame("Function:   GetRObsDataG(rxObsType&,char*,long int",
                    "Epoch 2020-06-25 23:59:30.0000000: field >  2034X678.921  < of C1C for "
                    "satellite G07 is not an observation: read as blank!"),
      err));
}

TEST(rxEObsData, ClockOffsetOnlyWhenApplied) {
  Types t;
  t.Add('G', {"C1C"});
  std::string text = EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 1, "-0.000123456789") + "\n" +
                     "G05" + Field(1.0) + "\n";
  {
    rxEObsData e;
    rxDataSum sum;
    Read(e, t, sum, text, {{'G', 1}}, false);
    EXPECT_EQ(0.0, e.rClkOffset);
  }
  {
    rxEObsData e;
    rxDataSum sum;
    Read(e, t, sum, text, {{'G', 1}}, true);
    EXPECT_EQ(-0.000123456789, e.rClkOffset);
  }
  {
    // An epoch line that ends before the offset reads it as 0.
    rxEObsData e;
    rxDataSum sum;
    Read(e, t, sum, EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 1) + "\nG05\n", {{'G', 1}}, true);
    EXPECT_EQ(0.0, e.rClkOffset);
  }
}

// Counts of 0, 12 and 105 lines; the same satellite twice; a lower-case
// letter; a system without a type list that has no satellite here.
TEST(rxEObsData, CountsAndTallies) {
  Types t;
  t.Add('G', {"C1C"});
  t.Add('R', {"C1C"});
  struct Case {
    int n;
  } cases[] = {{0}, {12}, {105}};
  for (const Case& c : cases) {
    std::string text = EpochLine(2024, 3, 1, 0, 0, 0.0, '0', c.n) + "\n";
    for (int i = 0; i < c.n; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "%c%02d", i % 2 ? 'R' : 'G', i / 2 + 1);
      text += id + Field(1000.0 + i) + "\n";
    }
    text += "REST\n";
    rxEObsData e;
    rxDataSum sum;
    EXPECT_EQ("REST\n", Read(e, t, sum, text, {{'G', (c.n + 1) / 2}, {'R', c.n / 2}})) << c.n;
    EXPECT_EQ(c.n, e.nSat);
    EXPECT_EQ(c.n, e.Sat.Length());
    EXPECT_EQ((c.n + 1) / 2, e.SatG.Length());
    EXPECT_EQ((c.n + 1) / 2, e.gC1C.Length());
    EXPECT_EQ(c.n / 2, e.rC1C.Length());
    EXPECT_EQ(c.n, sum.nSat);
    EXPECT_EQ(c.n, sum.lSat.Length());
    if (c.n) ExpectObs(e.rC1C, c.n / 2 - 1, 1000.0L + (c.n / 2 - 1) * 2 + 1, 0, 0);
    // Lists sized to no satellite own no storage.
    if (c.n == 0) {
      EXPECT_TRUE(e.Sat.v == nullptr && e.SatG.v == nullptr && e.gC1C.v == nullptr);
    }
  }

  // Two epochs: G01 R03, then R03 E11 G01 G01 g07 (E without a type list
  // would fail, so E has one here).
  t.Add('E', {"C1C"});
  rxDataSum sum;
  rxEObsData e1, e2;
  Read(e1, t, sum,
       EpochLine(2024, 3, 1, 0, 0, 0.0, '0', 2) + "\nG01" + Field(1.0) + "\nR03" + Field(2.0) +
           "\n",
       {{'G', 1}, {'R', 1}});
  Read(e2, t, sum,
       EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 5) + "\nR03" + Field(3.0) + "\nE11" +
           Field(4.0) + "\nG01" + Field(5.0) + "\nG01" + Field(6.0) + "\ng07" + Field(7.0) +
           "\n",
       {{'R', 1}, {'E', 1}, {'G', 2}});  // g07 belongs to no system
  EXPECT_EQ(7, sum.nSat);
  EXPECT_EQ(3, sum.nSatG);
  EXPECT_EQ(2, sum.nSatR);
  EXPECT_EQ(1, sum.nSatE);
  ASSERT_EQ(4, sum.lSat.Length());
  EXPECT_TRUE(sum.lSat(0) == rSat('G', 1));
  EXPECT_TRUE(sum.lSat(1) == rSat('R', 3));
  EXPECT_TRUE(sum.lSat(2) == rSat('E', 11));
  EXPECT_EQ('g', sum.lSat(3).GetISys());
  EXPECT_EQ(1, sum.lSatG.Length());
  ASSERT_EQ(2, e2.SatG.Length());
  ExpectObs(e2.gC1C, 0, 5.0L, 0, 0);
  ExpectObs(e2.gC1C, 1, 6.0L, 0, 0);
  EXPECT_EQ(5, e2.Sat.Length());
  EXPECT_EQ('g', e2.Sat(4).GetISys());
}

// A code listed twice is sized once and keeps the later field; a code of
// another system is warned of once at sizing and once per satellite line.
TEST(rxEObsData, DoubleAndForeignCodes) {
  Types t;
  t.Add('G', {"C1C", "L1C", "C1C"});
  t.Add('R', {"C1C", "C1A", "L1C"});
  std::string text = EpochLine(2024, 3, 1, 0, 0, 0.0, '0', 3) + "\n" +
                     "G01" + Field(1.0) + Field(2.0) + Field(3.0, '4') + "\n" +
                     "R01" + Field(10.0) + Field(11.0) + Field(12.0) + "\n" +
                     "R02" + Field(20.0) + Field(21.0) + Field(22.0) + "\n";
  rxEObsData e;
  rxDataSum sum;
  testing::internal::CaptureStderr();
  Read(e, t, sum, text, {{'G', 1}, {'R', 2}});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(1, e.gC1C.Length());
  ExpectObs(e.gC1C, 0, 3.0L, 4, 0);
  ExpectObs(e.gL1C, 0, 2.0L, 0, 0);
  ExpectObs(e.rC1C, 0, 10.0L, 0, 0);
  ExpectObs(e.rL1C, 1, 22.0L, 0, 0);
  std::string want =
      tu::WarnFrame("Function:   rxEObsData::SetRObsDataR(rxObsType&)",
                    "GLONASS Observation type: C1A UNDEFINED!");
  std::string perLine = tu::WarnFrame("Function:   GetRObsDataR(rxObsType&,char*,long int",
                                      "GLONASS Observation type: C1A UNDEFINED!");
  EXPECT_TRUE(tu::SameText(want + perLine + perLine, err));

  // The writer leaves a blank field for it, with its own warning.
  testing::internal::CaptureStderr();
  std::string out = Write(e, t);
  err = testing::internal::GetCapturedStderr();
  std::string pw = tu::WarnFrame("Function:   PrintRObsDataR(ofstream&,rxObsType&,long int",
                                 "GLONASS Observation type: C1A UNDEFINED!");
  EXPECT_TRUE(tu::SameText(pw + pw, err));
  EXPECT_NE(std::string::npos,
            out.find("R01" + Field(10.0) + std::string(16, ' ') + Field(12.0) + "\n"));
}

// Copies of read records, by construction, by assignment over records of
// another shape and within an epoch list, hold their own elements: changing
// or destroying one leaves the others as they were.
TEST(rxEObsData, CopiesAreDeepAndIndependent) {
  Types t;
  t.Add('G', {"C1C", "L1C"});
  t.Add('R', {"C1C"});
  auto text = [](int nG, double base) {
    std::string s = EpochLine(2024, 3, 1, 0, 0, base, '0', nG + 1) + "\n";
    for (int k = 0; k < nG; ++k)
      s += "G" + std::to_string(10 + k) + Field(base + k) + Field(base + 100 + k) + "\n";
    return s + "R07" + Field(base + 50) + "\n";
  };
  rxDataSum sum;
  auto e = std::make_unique<rxEObsData>();
  Read(*e, t, sum, text(3, 1.0), {{'G', 3}, {'R', 1}});
  auto expectEpoch = [](const rxEObsData& r, int nG, double base, const char* what) {
    ASSERT_EQ(nG + 1, r.Sat.Length()) << what;
    ASSERT_EQ(nG, r.SatG.Length()) << what;
    for (int k = 0; k < nG; ++k) {
      EXPECT_TRUE(r.SatG(k) == rSat('G', static_cast<unsigned short>(10 + k))) << what;
      EXPECT_EQ(static_cast<long double>(base + k), r.gC1C(k).GetObs()) << what;
      EXPECT_EQ(static_cast<long double>(base + 100 + k), r.gL1C(k).GetObs()) << what;
    }
    EXPECT_TRUE(r.SatR(0) == rSat('R', 7)) << what;
    EXPECT_EQ(static_cast<long double>(base + 50), r.rC1C(0).GetObs()) << what;
    EXPECT_TRUE(r.IsSet()) << what;
  };

  rxEObsData copy(*e);
  rxEObsData other;  // read with other counts, then assigned over
  Read(other, t, sum, text(5, 2.0), {{'G', 5}, {'R', 1}});
  other = *e;
  myList<rxEObsData> list;
  list.Resize(2, 1);
  list(1) = *e;
  myList<rxEObsData> listCopy(list);
  copy.gC1C(0) = 99.0L;
  copy.SatG(1) = rSat('G', 30);
  e.reset();  // the original's storage is freed
  expectEpoch(other, 3, 1.0, "assigned");
  expectEpoch(list(1), 3, 1.0, "in a list");
  expectEpoch(listCopy(1), 3, 1.0, "list copied");
  EXPECT_FALSE(listCopy(0).IsSet());
  EXPECT_EQ(99.0L, copy.gC1C(0).GetObs());
  EXPECT_TRUE(copy.SatG(1) == rSat('G', 30));
  EXPECT_EQ(2.0L, copy.gC1C(1).GetObs());
  // A record assigned to itself keeps its elements.
  other = other;
  expectEpoch(other, 3, 1.0, "self-assigned");
}

// Each broken epoch ends the run with its frame and exit status 1.
TEST(rxEObsData, BrokenEpochsEndTheRun) {
  const std::string exceed =
      "Epoch 2024-03-01 00:00:30.0000000: satellite lines counted per system exceed the "
      "number of satellites >2<!";
  struct Case {
    const char* what;
    std::string text;
    Counts counts;  // the owner's
    std::string place;
    std::string msg;
  } cases[] = {
      {"negative count", EpochLine(2024, 3, 1, 0, 0, 30.0, '0', -1) + "\nG01\n", {}, kSetPlace,
       "Epoch 2024-03-01 00:00:30.0000000: number of satellites >-1< not valid!"},
      {"end of file", EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 3) + "\nG01\nG02\n", {{'G', 2}},
       kSetPlace,
       "Unexpected end of RINEX file - within data section!"},
      {"next epoch taken for a satellite",
       EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 2) + "\nG01\n" +
           EpochLine(2024, 3, 1, 0, 1, 0.0, '0', 1) + "\n",
       {{'G', 1}}, "Function:   rSat::TestSat()", "Satellite system identificator >>< UNDEFINED!"},
      {"blank letter read as GPS but not counted",
       EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 2) + "\nG01\n 02\n", {{'G', 1}}, kSetPlace,
       "Epoch 2024-03-01 00:00:30.0000000: satellite field > 02< does not begin with its "
       "system letter >G<!"},
      {"digit letter, no satellite of the system counted",
       EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 1) + "\n102\n", {}, kSetPlace,
       "Epoch 2024-03-01 00:00:30.0000000: satellite field >102< does not begin with its "
       "system letter >R<!"},
      {"system without type list", EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 1) + "\nC05\n",
       {{'C', 1}}, kSetPlace,
       "Epoch 2024-03-01 00:00:30.0000000: satellite >C05< of a system without SYS / # / OBS "
       "TYPES record!"},
      // A bad date names the epoch line (its first 35 columns).
      {"bad day", EpochLine(2017, 2, 29, 0, 0, 0.0, '0', 0) + "\n", {}, kSetPlace,
       "Input DAY not valid in epoch line >" + EpochLine(2017, 2, 29, 0, 0, 0.0, '0', 0) + "<!"},
      {"bad second", "> 2024 03 01 00 00 61.0000000  0  0\n", {}, kSetPlace,
       "Input SECOND not valid in epoch line >> 2024 03 01 00 00 61.0000000  0  0<!"},
      {"year before 1901", "> 1899 03 01 00 00  0.0000000  0  0\n", {}, kSetPlace,
       "Input YEAR not valid in epoch line >> 1899 03 01 00 00  0.0000000  0  0<!"},
      // A character between two fields would continue the number before it.
      {"huge year", "> 67560 3 01 00 00  0.0000000  0  0\n", {}, kSetPlace,
       "Column 7 of epoch line >> 67560 3 01 00 00  0.0000000  0  0< is not blank!"},
      {"digit after the hour", "> 2024 03 01 00100  0.0000000  0  0\n", {}, kSetPlace,
       "Column 16 of epoch line >> 2024 03 01 00100  0.0000000  0  0< is not blank!"},
      // Garbage in a number field would read as the digits before it.
      {"letter in the hour", "> 2024 03 01 1X 00  0.0000000  0  0\n", {}, kSetPlace,
       "Field >1X< of columns 14-15 in epoch line >> 2024 03 01 1X 00  0.0000000  0  0< is "
       "not a number!"},
      {"letter in the second", "> 2024 03 01 00 00 3O.0000000  0  0\n", {}, kSetPlace,
       "Field > 3O.0000000< of columns 19-29 in epoch line >> 2024 03 01 00 00 3O.0000000  0  "
       "0< is not a number!"},
      {"letter in the count", "> 2024 03 01 00 00  0.0000000  0 1B\nG01\n", {{'G', 1}},
       kSetPlace,
       "Field > 1B< of columns 33-35 in epoch line >> 2024 03 01 00 00  0.0000000  0 1B< is "
       "not a number!"},
      // The owner's counts per system must fit the epoch: never more lines
      // than announced, never negative, every counted line read for its system.
      {"more counted than announced", EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 2) + "\nG01\nG02\n",
       {{'G', 3}}, kSetPlace, exceed},
      {"negative count of a system", EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 2) + "\nG01\nG02\n",
       {{'G', -1}}, kSetPlace, exceed},
      {"a counted line read for no system",
       EpochLine(2024, 3, 1, 0, 0, 30.0, '0', 2) + "\nG01\ng02\n", {{'G', 2}}, kSetPlace,
       "Epoch 2024-03-01 00:00:30.0000000: 1 satellite lines of system >G< read, 2 counted!"},
  };
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild([&] {
      Types t;
      t.Add('G', {"C1C"});
      rxEObsData e;
      rxDataSum sum;
      Read(e, t, sum, c.text, c.counts);
    });
    EXPECT_EQ(1, r.status) << c.what;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, c.msg), r.err)) << c.what;
  }
}

TEST(rxEObsData, WritesRinex3Record) {
  Types t;
  t.Add('G', {"C1C", "L1C"});
  t.Add('E', {"C1X"});
  t.Add('S', {"C1C"});
  std::string text = EpochLine(2020, 6, 25, 0, 0, 30.0, '0', 5, " 0.000000012345") + "\n" +
                     "E11" + Field(22000000.5) + "\n" +
                     "e12" + Field(1.0) + "\n" +  // belongs to no system: not written
                     "S20" + Field(38000000.25, ' ', '7') + "\n" +
                     "G05" + Field(0.0, '1', '7') + Field(0.25, ' ', '7') + "\n" +
                     "G07" + Field(20000000.0, '1', '5') + "\n";
  rxEObsData e;
  rxDataSum sum;
  Read(e, t, sum, text, {{'E', 1}, {'S', 1}, {'G', 2}}, true);  // e12 belongs to no system
  std::string expected =
      std::string("> 2020  6 25  0  0 30.0000000  0  5") + "      " + " 0.000000012345\n" +
      "G05" + std::string(16, ' ') + "         0.250 7\n" +
      "G07" + "  20000000.00015" + std::string(16, ' ') + "\n" +
      "S20" + "  38000000.250 7\n" +
      "E11" + "  22000000.500  \n";
  std::string withClock = Write(e, t, true);
  EXPECT_TRUE(tu::SameText(expected, withClock));
  EXPECT_EQ(56u, withClock.find('\n'));
  std::string noClock = Write(e, t, false);
  EXPECT_EQ(35u, noClock.find('\n'));
  EXPECT_EQ("> 2020  6 25  0  0 30.0000000  0  5\n", noClock.substr(0, 36));

  // A stream left in left alignment (and another fill) by an earlier record
  // writes the same text.
  std::ostringstream left;
  left << std::left << std::setfill('*');
  e.Print(left, true, t['G'], t['R'], t['E'], t['C'], t['S'], t['J'], t['I']);
  EXPECT_TRUE(tu::SameText(expected, left.str()));
}

// A value wider than its column would shift every later field: the writing
// ends naming the epoch, the satellite and the code. The widest values that
// fit are written.
TEST(rxEObsData, ValueWiderThanItsColumnEndsTheWriting) {
  Types t;
  t.Add('G', {"C1C", "L1C"});
  std::string text = EpochLine(2020, 6, 25, 0, 0, 30.0, '0', 2, " 0.000000012345") + "\n" +
                     "G05" + Field(1.0) + Field(2.0) + "\n" + "G07" + Field(3.0) + Field(4.0) +
                     "\n";
  const char* kPlace = "Function:   rxEObsData::Print(ostream&,bool,rxObsType&...)";
  const char* kWhen = "Epoch 2020-06-25 00:00:30.0000000: ";
  struct Case {
    long double l1c, clock;
    std::string msg;  // empty: written
  } cases[] = {
      {9999999999.999L, 0.5L, ""},
      {-999999999.999L, -9.5L, ""},
      {10000000000.0L, 0.5L,
       "observation L1C of satellite G07 >10000000000.000< does not fit its 14 columns of the "
       "RINEX epoch record!"},
      {-1000000000.0L, 0.5L,
       "observation L1C of satellite G07 >-1000000000.000< does not fit its 14 columns of the "
       "RINEX epoch record!"},
      {HUGE_VALL, 0.5L,
       "observation L1C of satellite G07 >inf< does not fit its 14 columns of the RINEX epoch "
       "record!"},
      {1.0L, -10.0L,
       "receiver clock offset >-10.000000000000< does not fit its 15 columns of the RINEX epoch "
       "record!"},
  };
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild([&] {
      rxEObsData e;
      rxDataSum sum;
      Read(e, t, sum, text, {{'G', 2}}, true);
      e.gL1C(1).obs = c.l1c;
      e.rClkOffset = c.clock;
      std::string w = Write(e, t, true);
      std::fputs(w.c_str(), stdout);
    });
    if (c.msg.empty()) {
      EXPECT_EQ(0, r.status) << r.err;
      EXPECT_EQ(3u, std::count(r.out.begin(), r.out.end(), '\n'));
      EXPECT_EQ(56u + 1 + 35 + 1 + 35, r.out.find_last_of('\n')) << r.out;
    } else {
      EXPECT_EQ(1, r.status) << c.msg;
      EXPECT_TRUE(tu::SameText(tu::ErrFrame(kPlace, kWhen + c.msg), r.err));
    }
  }
}

// A type-list position that holds no catalogue code (an unrecognised header
// code): the catalogue's warning, then the system's with the name "UNK"; the
// later fields keep their places.
TEST(rxEObsData, PositionWithoutCatalogueCode) {
  Types t;
  t.Add('G', {"C1C", "L1C", "S1C"});
  t['G'].Type(1) = -1;
  rxEObsData e;
  rxDataSum sum;
  testing::internal::CaptureStderr();
  Read(e, t, sum,
       EpochLine(2024, 3, 1, 0, 0, 0.0, '0', 1) + "\nG01" + Field(1.0) + Field(2.0) +
           Field(3.0) + "\n",
       {{'G', 1}});
  std::string err = testing::internal::GetCapturedStderr();
  std::string unk = tu::WarnFrame("rxObsType::GetObsDescription(int, char*)",
                                  "Observation type: <-1> UNDEFINED!");
  EXPECT_TRUE(tu::SameText(
      unk + tu::WarnFrame("Function:   rxEObsData::SetRObsDataG(rxObsType&)",
                          "GPS Observation type: UNK UNDEFINED!") +
          unk + tu::WarnFrame("Function:   GetRObsDataG(rxObsType&,char*,long int",
                              "GPS Observation type: UNK UNDEFINED!"),
      err));
  ExpectObs(e.gC1C, 0, 1.0L, 0, 0);
  ExpectObs(e.gS1C, 0, 3.0L, 0, 0);
  EXPECT_EQ(0, e.gL1C.Length());
}

// ---------------------------------------------------------------- real files

namespace {

// A real observation file as the observation file reads it (its passes
// count each epoch's satellite lines per system), with the type lists and
// clock flag of its header, and the text of each epoch of flag 0 or 1 as it
// stands in the file.
struct RealFile {
  rxO o;
  Types t;
  bool clk = false;
  std::vector<std::string> texts;  // each epoch's lines

  void Load(const std::string& path) {
    o.SetFile(path.c_str());
    o.ReadFile();
    rxObsType* lists[7] = {&o.oTypeG, &o.oTypeR, &o.oTypeE, &o.oTypeC,
                           &o.oTypeS, &o.oTypeJ, &o.oTypeI};
    for (int s = 0; s < 7; ++s) t.t[s] = *lists[s];
    clk = o.rClkOffA.RClkOffApplied;
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << path;
    char line[2048];
    while (ReadLine(in, line, 2047) == LineRead::Ok &&
           std::string(line).find("END OF HEADER") == std::string::npos) {
    }
    while (ReadLine(in, line, 2047) == LineRead::Ok) {
      std::string l = line;
      if (l.size() < 32 || l[0] != '>' || (l[31] != '0' && l[31] != '1')) continue;
      std::string text = l + "\n";
      int n = std::atoi(l.c_str() + 32);
      for (int i = 0; i < n && ReadLine(in, line, 2047) == LineRead::Ok; ++i)
        text += std::string(line) + "\n";
      texts.push_back(text);
    }
    ASSERT_EQ(static_cast<size_t>(o.rEOData.Length()), texts.size()) << path;
  }
};

// Two records hold the same epoch: time, flag, counts, satellites, and every
// list of every system's type list, element by element.
void ExpectSameEpoch(const rxEObsData& a, const rxEObsData& b, Types& t, const std::string& at) {
  EXPECT_TRUE(a.eph == b.eph) << at;
  EXPECT_EQ(a.flag, b.flag) << at;
  EXPECT_EQ(a.nSat, b.nSat) << at;
  EXPECT_EQ(a.rClkOffset, b.rClkOffset) << at;
  const char* letters = "GRSECJI";
  for (const char* p = letters; *p; ++p) {
    rxObsType& ot = t[*p];
    const myList<rSat>* sa[] = {&a.SatG, &a.SatR, &a.SatE, &a.SatC, &a.SatS, &a.SatJ, &a.SatI};
    const myList<rSat>* sb[] = {&b.SatG, &b.SatR, &b.SatE, &b.SatC, &b.SatS, &b.SatJ, &b.SatI};
    int s = static_cast<int>(std::strchr("GRECSJI", *p) - "GRECSJI");
    ASSERT_EQ(sa[s]->Length(), sb[s]->Length()) << at << " " << *p;
    for (int k = 0; k < sa[s]->Length(); ++k) EXPECT_TRUE((*sa[s])(k) == (*sb[s])(k)) << at;
    for (int j = 0; j < ot.nType; ++j) {
      const myList<rObs>* la = a.GetObsList(*p, ot.Type(j));
      const myList<rObs>* lb = b.GetObsList(*p, ot.Type(j));
      ASSERT_TRUE(la && lb) << at;
      ASSERT_EQ(la->Length(), lb->Length()) << at;
      for (int k = 0; k < la->Length(); ++k) {
        EXPECT_EQ((*la)(k).obs, (*lb)(k).obs) << at << " " << *p << " type " << j;
        EXPECT_EQ((*la)(k).lli, (*lb)(k).lli) << at;
        EXPECT_EQ((*la)(k).ss, (*lb)(k).ss) << at;
      }
    }
  }
  ASSERT_EQ(a.Sat.Length(), b.Sat.Length()) << at;
}

// The written record holds the lines of the file: the epoch line's numbers
// up to its count, and every satellite line with its trailing blanks dropped
// and an indicator 0 written as the blank that stands for it, a value below
// 1 with its leading zero (the writer
// groups the lines by system, so they are compared by satellite).
void ExpectSameLines(const std::string& original, const std::string& written,
                     const std::string& at) {
  auto lines = [](const std::string& text, bool blankZeroIndicators) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
      if (blankZeroIndicators && !v.empty()) {
        for (size_t c = 3 + 14; c < l.size(); c += 16)
          for (size_t j = c; j < c + 2 && j < l.size(); ++j)
            if (l[j] == '0') l[j] = ' ';
        // Values below 1 written without their leading zero ("-.920").
        for (size_t p = l.find(" -."); p != std::string::npos; p = l.find(" -.", p))
          l.replace(p, 3, "-0.");
        for (size_t p = l.find(" ."); p != std::string::npos; p = l.find(" .", p))
          l.replace(p, 2, "0.");
      }
      while (!l.empty() && l.back() == ' ') l.pop_back();
      v.push_back(l);
    }
    return v;
  };
  auto numbers = [](const std::string& epochLine) {
    std::istringstream in(epochLine.substr(1, 34));
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    return v;
  };
  std::vector<std::string> a = lines(original, true), b = lines(written, false);
  ASSERT_FALSE(a.empty()) << at;
  ASSERT_EQ(a.size(), b.size()) << at;
  EXPECT_EQ(numbers(a[0]), numbers(b[0])) << at;
  EXPECT_EQ(8u, numbers(b[0]).size()) << at;
  std::sort(a.begin() + 1, a.end());
  std::sort(b.begin() + 1, b.end());
  for (size_t i = 1; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << at;
}

}  // namespace

// Written back as RINEX 3 records and read again, real epochs keep their
// values, indicators and satellites.
TEST(rxEObsData, RoundTripOnRealFiles) {
  struct Case {
    const char* file;
    int maxEpochs;
  } cases[] = {
      {"ACOR00ESP_R_20213550000_01D_30S_MO.rnx", 1000},
      {"KMS300DNK_R_20221591000_01H_30S_MO.rnx", 1000},
      {"GEOP092I.24o.gz", 120},
      {"VLNS0630.22O", 1000},
      {"ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz", 600},
  };
  int done = 0;
  for (const Case& c : cases) {
    std::string path = tu::SharedData(c.file);
    if (path.empty()) continue;
    RealFile f;
    f.Load(path);
    if (HasFatalFailure()) return;
    ASSERT_GT(f.o.rEOData.Length(), 0) << c.file;
    for (int32_t k = 0; k < f.o.rEOData.Length() && k < c.maxEpochs; ++k) {
      const rxEObsData& e = f.o.rEOData(k);
      const std::string at = std::string(c.file) + " epoch " + std::to_string(k);
      std::string written = Write(f.o.rEOData(k), f.t, f.clk);
      ExpectSameLines(f.texts[k], written, at);
      // The written text has the epoch's satellite lines, grouped by system.
      rxEObsData again;
      rxDataSum sum;
      Read(again, f.t, sum, written, CountsOf(e), f.clk);
      ExpectSameEpoch(e, again, f.t, at);
      if (HasFatalFailure()) return;
    }
    ++done;
  }
  if (done == 0) GTEST_SKIP() << "shared data not found under " VELKARN_SHARED_DATA;
}

// Facts of a real file, known from the file: its first epoch (2021-12-21
// 00:00:00) has 38 satellite lines, 10 of GPS, 6 GLONASS, 8 Galileo and 14
// BDS, the first of GPS being G01 with C1C 24600158.420 (the first of its
// 12 types); its 25 epochs have 950 satellite lines of 38 satellites, 250
// of GPS (10 satellites), 150 GLONASS (6), 200 Galileo (8) and 350 BDS (14).
TEST(rxEObsData, SpotValuesOfRealFile) {
  TU_SHARED_OR_SKIP(path, "ACOR00ESP_R_20213550000_01D_30S_MO.rnx");
  rxO o;
  o.SetFile(path.c_str());
  o.ReadFile();
  ASSERT_EQ(25, o.rEOData.Length());
  const rxEObsData& e = o.rEOData(0);
  EXPECT_EQ(38, e.nSat);
  EXPECT_EQ(38, e.Sat.Length());
  const int32_t sats[7] = {e.SatG.Length(), e.SatR.Length(), e.SatE.Length(), e.SatC.Length(),
                           e.SatS.Length(), e.SatJ.Length(), e.SatI.Length()};
  const int32_t satsWanted[7] = {10, 6, 8, 14, 0, 0, 0};
  for (int s = 0; s < 7; ++s) EXPECT_EQ(satsWanted[s], sats[s]) << "GRECSJI"[s];
  ASSERT_EQ(static_cast<int>(rxObsType::C1C), o.oTypeG.Type(0));
  EXPECT_EQ(static_cast<long double>(24600158.420), e.gC1C(0).obs);
  EXPECT_TRUE(e.SatG(0) == rSat('G', 1));
  // The tallies of the whole file.
  const rxDataSum& sum = o.rDSum;
  EXPECT_EQ(950, sum.nSat);
  const int64_t lines[7] = {sum.nSatG, sum.nSatR, sum.nSatE, sum.nSatC,
                            sum.nSatS, sum.nSatJ, sum.nSatI};
  const int64_t linesWanted[7] = {250, 150, 200, 350, 0, 0, 0};
  for (int s = 0; s < 7; ++s) EXPECT_EQ(linesWanted[s], lines[s]) << "GRECSJI"[s];
  EXPECT_EQ(38, sum.lSat.Length());
  const int32_t distinct[7] = {sum.lSatG.Length(), sum.lSatR.Length(), sum.lSatE.Length(),
                               sum.lSatC.Length(), sum.lSatS.Length(), sum.lSatJ.Length(),
                               sum.lSatI.Length()};
  for (int s = 0; s < 7; ++s) EXPECT_EQ(satsWanted[s], distinct[s]) << "GRECSJI"[s];
}

// The lists of an epoch read from a file borrow their elements from the
// epoch's blocks. Every operation on them (also through GetObsList) works
// as on a list of its own: one that would free or grow the elements gives
// the list storage of its own, the other lists keep theirs, and the file's
// record is freed without a fault when it goes (the sanitizer of the test
// build sees every wrong free). The epoch read again holds that reading
// alone, whatever was done to its lists: also a list that the reading does
// not size (a code or a system outside the type lists) is empty again.
TEST(rxEObsData, OperationsOnTheListsOfAnEpochReadFromAFile) {
  // The lists of the epoch of rxO/two_types.rnx as the list printer writes
  // them (RAW layout, values without indicators), each marked when it
  // borrows its elements; SatE and gC2W are outside its type lists.
  auto lists = [](const rxEObsData& e) {
    const int16_t listForm = iomlns::PrintType;
    const uint16_t obsForm = rObsns::PrintType;
    iomlns::PrintType = iomlns::RAW;
    rObsns::PrintType = rObsns::NOLLISSI;
    std::ostringstream os;
    auto line = [&os](const char* name, const auto& l) {
      os << name << l << (l.Borrows() ? "  borrowed" : "") << "\n";
    };
    line("Sat  ", e.Sat);
    line("SatG ", e.SatG);
    line("SatR ", e.SatR);
    line("gC1C ", e.gC1C);
    line("gL1C ", e.gL1C);
    line("rC1C ", e.rC1C);
    line("rL1C ", e.rL1C);
    line("SatE ", e.SatE);
    line("gC2W ", e.gC2W);
    iomlns::PrintType = listForm;
    rObsns::PrintType = obsForm;
    return os.str();
  };
  const std::vector<std::string> asRead = {
      "Sat    5 > G01 G03 G04 R01 R02  borrowed",
      "SatG   3 > G01 G03 G04  borrowed",
      "SatR   2 > R01 R02  borrowed",
      "gC1C   3 >   20243517.560   20619020.680   21542633.500  borrowed",
      "gL1C   3 >  106380411.418  108353702.797  113207338.117  borrowed",
      "rC1C   2 >   19727826.340   23171275.620  borrowed",
      "rL1C   2 >  105456587.222  123646407.550  borrowed",
      "SatE   0 > \n\t... UNDEFINED ...",
      "gC2W   0 > \n\t... UNDEFINED ...",
  };
  const std::string path = tu::Fixture("rxO/two_types.rnx");
  struct Case {
    const char* what;
    std::function<void(rxO&, rxEObsData&)> op;
    std::vector<std::pair<int, std::string>> changed;  // lines of asRead that differ
  } cases[] = {
      {"as read", [](rxO&, rxEObsData&) {}, {}},
      {"Resize to more elements", [](rxO&, rxEObsData& e) { e.gC1C.Resize(4); },
       {{3, "gC1C   4 >          *.***          *.***          *.***          *.***"}}},
      {"Resize to its own length", [](rxO&, rxEObsData& e) { e.gC1C.Resize(3, 1); }, {}},
      {"Resize to fewer elements filled with one of its own",
       [](rxO&, rxEObsData& e) { e.gL1C.Resize(2, 1, e.gL1C(2)); },
       {{4, "gL1C   2 >  113207338.117  113207338.117"}}},
      {"Resize to none", [](rxO&, rxEObsData& e) { e.SatR.Resize(0, 0); },
       {{2, "SatR   0 > \n\t... UNDEFINED ..."}}},
      {"PushBack", [](rxO&, rxEObsData& e) { e.gC1C.PushBack(e.gL1C(0)); },
       {{3, "gC1C   4 >   20243517.560   20619020.680   21542633.500  106380411.418"}}},
      {"PushBack of a satellite", [](rxO&, rxEObsData& e) { e.SatG.PushBack(rSat('G', 5)); },
       {{1, "SatG   4 > G01 G03 G04 G05"}}},
      {"Remove", [](rxO&, rxEObsData& e) { e.gL1C.Remove(0); },
       {{4, "gL1C   2 >  108353702.797  113207338.117"}}},
      {"Remove of a satellite", [](rxO&, rxEObsData& e) { e.Sat.Remove(4); },
       {{0, "Sat    4 > G01 G03 G04 R01"}}},
      {"assignment of a list of another length", [](rxO&, rxEObsData& e) { e.gC1C = e.rC1C; },
       {{3, "gC1C   2 >   19727826.340   23171275.620"}}},
      {"assignment of a list of the same length", [](rxO&, rxEObsData& e) { e.rL1C = e.rC1C; },
       {{6, "rL1C   2 >   19727826.340   23171275.620  borrowed"}}},
      {"assignment of a value", [](rxO&, rxEObsData& e) { e.gC1C = e.gC1C(1); },
       {{3, "gC1C   3 >   20619020.680   20619020.680   20619020.680  borrowed"}}},
      {"a copy holds its own elements",
       [](rxO&, rxEObsData& e) {
         myList<rObs> copy(e.gC1C);
         copy(0) = 0.0L;
         e.gL1C = copy;
       },
       {{4, "gL1C   3 >          *.***   20619020.680   21542633.500  borrowed"}}},
      {"Resize through GetObsList",
       [](rxO&, rxEObsData& e) { e.GetObsList('R', rxObsType::C1C)->Resize(3); },
       {{5, "rC1C   3 >          *.***          *.***          *.***"}}},
      {"the epoch read again after operations on its lists",
       [](rxO& o, rxEObsData& e) {
         e.gC1C.Resize(4);
         e.SatG.PushBack(rSat('G', 5));
         e.SatE.PushBack(rSat('E', 11));
         e.gC2W.PushBack(e.gC1C(0));
         std::istringstream in(tu::ReadFile(tu::Fixture("rxO/two_types.rnx")));
         char line[2048];
         while (ReadLine(in, line, 2047) == LineRead::Ok && line[0] != '>') {
         }
         e.Set(line, in, false, o.rDSum, o.oTypeG, o.oTypeR, o.oTypeE, o.oTypeC, o.oTypeS,
               o.oTypeJ, o.oTypeI);
       },
       {}},
  };
  for (const Case& c : cases) {
    std::string expected;
    for (size_t k = 0; k < asRead.size(); ++k) {
      std::string l = asRead[k];
      for (const auto& ch : c.changed)
        if (ch.first == static_cast<int>(k)) l = ch.second;
      expected += l + "\n";
    }
    auto o = std::make_unique<rxO>();
    o->SetFile(path.c_str());
    o->ReadFile();
    ASSERT_EQ(1, o->rEOData.Length());
    c.op(*o, o->rEOData(0));
    EXPECT_TRUE(tu::SameText(expected, lists(o->rEOData(0)))) << c.what;
    o.reset();  // the record and its blocks are freed
  }
}

// Every code the record routes for a system is one that the catalogue gives
// that system, and the other way round.
TEST(rxEObsData, RoutingAgreesWithTheCatalogue) {
  rxEObsData e;
  int total = 0;
  for (const char* p = "GRECSJI"; *p; ++p)
    for (int band = 1; band <= 9; ++band)
      for (int kind = 0; kind < 4; ++kind)
        for (int a = 0; a < 20; ++a) {
          int code = band * 1000 + kind * 100 + a;
          if (rxObsType::CatalogueIndex(code) < 0) continue;
          bool routed = e.GetObsList(*p, code) != nullptr;
          EXPECT_EQ(rxObsType::IsSystemCode(*p, code), routed) << *p << " " << code;
          total += routed;
        }
  EXPECT_EQ(476, total);
}
