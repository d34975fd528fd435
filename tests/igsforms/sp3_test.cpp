// sp3: reading SP3-c/d files (real files and small crafted ones), the
// refusals of broken files, the summary, Lagrange interpolation of
// positions, velocities and clocks, and the SP3 writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "gdata/GNSSc.h"
#include "igsforms/sp3.h"
#include "testutil.h"

namespace {

// Crafted SP3 text, written to scratch files, is pushed through the reader, the interpolation and
// the writer, and the results are compared with the formulas that made the text. An Sp3Spec
// describes a file, Sp3Text turns it into lines, WriteSp3 stores it and ReadInto loads it into an
// sp3 object. Refusals end the process, so they run in a child whose exit status and error text
// are compared. Line numbers and columns in the expected messages follow from the exact layout
// Sp3Text writes, so a change there moves them. The last tests repeat the work on real orbit
// files.
const char* const kPlaceSet = "Function:   sp3EData::Set()";
// The place texts are part of whole error frames that are compared with the output, so a renamed
// function or a changed parameter list in the reader must be copied here to the letter.
const char* const kPlaceRead = "Function:   sp3::ReadFile()";
const char* const kPlaceCalc = "Function:   sp3::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)";

// ---------------------------------------------------------------------------
// A small SP3-c file built in the test: satellites G01, R02, E03 at a
// 900 s interval from 2020-06-25 00:00 (MJD 59025), positions and clocks
// from low-degree polynomials of the epoch index, so that Lagrange
// interpolation reproduces them exactly.
// ---------------------------------------------------------------------------

double PolyX(int k, double tau) { return 15000 + 1000 * k + 100 * tau + 2 * tau * tau - 0.01 * tau * tau * tau; }
// Kilometres, with tau counted in epoch intervals and k the satellite's index in the list. The k
// term only shifts the curve, so satellites differ in position but share one velocity. For k = 1
// and tau = 0 the value is -19500 km, which the reader must return as -19500000 m.
double PolyY(int k, double tau) { return -20000 + 500 * k + 50 * tau - tau * tau; }
double PolyZ(int k, double tau) { return 10000 - 700 * k - 30 * tau + 0.5 * tau * tau; }
// Microseconds. Degree three is the highest that a 4-point clock window reproduces exactly; a term
// in tau to the fourth would break the clock checks of the interpolation tests. For k = 1 and tau
// = 0 it gives 110, read back as 110e-6 s.
double PolyC(int k, double tau) { return 100 + 10 * k + 0.5 * tau - 0.01 * tau * tau + 0.001 * tau * tau * tau; }

// One position record: P, a satellite of three characters and four fields 14 wide, so 4 + 4 * 14 =
// 60 columns. The tests that cut files count on this length. At whole epoch indexes the
// polynomials need no more than six decimals, so writing them loses nothing.
std::string Rec(const std::string& sat, double x, double y, double z, double c) {
  char b[128];
  std::snprintf(b, sizeof b, "P%s%14.6f%14.6f%14.6f%14.6f", sat.c_str(), x, y, z, c);
  return b;
}

// The date is fixed, so i * interval must stay below 86400 s. The last epoch of the 30-epoch files
// is 29 * 900 = 26100 s, written as 07:15:00. The line is 31 columns long, the length named in the
// message for a cut epoch line.
std::string EpochLine(int i, int interval = 900) {
  int s = i * interval;
  char b[64];
  std::snprintf(b, sizeof b, "*  2020  6 25 %2d %2d %11.8f", s / 3600, (s % 3600) / 60,
                static_cast<double>(s % 60));
  return b;
}

// What a crafted file holds. The announced and the written number of epochs are separate so that
// the header can contradict the data. The satellite texts go into the list fields as they stand,
// valid or not, and must be three characters wide to keep the columns.
struct Sp3Spec {
  int nEphHeader = 3;      // epochs announced
  int nEph = 3;            // epoch blocks written
  std::vector<std::string> sats = {"G01", "R02", "E03"};
  // Empty means that the size of sats is written. Any other text is copied unchecked, which lets a
  // test announce -3 or 99 satellites.
  std::string nSatText;    // replaces the count of the first list line
  // Record line of satellite k in epoch i ("" for none).
  std::function<std::string(int, int)> rec;
  bool eof = true;
};

std::string Sp3Text(const Sp3Spec& sp) {
  std::ostringstream o;
  char b[128];
  std::snprintf(b, sizeof b, "#cP2020  6 25  0  0  0.00000000 %7d ORBIT IGb14 FIT TEST",
                sp.nEphHeader);
  o << b << "\n";
  // Start day and interval are constants here and must agree with EpochLine, because the reader
  // compares each epoch line it takes with start plus index times interval. Tests that need
  // another value replace this text afterwards.
  o << "## 2111 345600.00000000   900.00000000 59025 0.0000000000000\n";
  for (int l = 0; l < 5; ++l) {
    if (l == 0) {
      std::string n = sp.nSatText;
      if (n.empty()) {
        std::snprintf(b, sizeof b, "%2zu", sp.sats.size());
        n = b;
      }
      o << "+   " << n << "   ";
    } else {
      o << "+        ";
    }
    // Satellite l * 17 + f goes into field f of line l, so an eighteenth satellite would open the
    // second line. Five lines hold 85; slots past the end of the list are filled with a zero
    // field.
    for (int f = 0; f < 17; ++f) {
      size_t k = l * 17 + f;
      o << (k < sp.sats.size() ? sp.sats[k] : std::string("  0"));
    }
    o << "\n";
  }
  for (int l = 0; l < 5; ++l) {
    o << "++       ";
    for (int f = 0; f < 17; ++f) o << (l * 17 + f < static_cast<int>(sp.sats.size()) ? "  5" : "  0");
    o << "\n";
  }
  o << "%c M  cc GPS ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n"
       "%c cc cc ccc ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n"
       "%f  1.2500000  1.025000000  0.00000000000  0.000000000000000\n"
       "%f  0.0000000  0.000000000  0.00000000000  0.000000000000000\n"
       "%i    0    0    0    0      0      0      0      0         0\n"
       "%i    0    0    0    0      0      0      0      0         0\n"
       "/* crafted test orbit\n";
  for (int i = 0; i < sp.nEph; ++i) {
    o << EpochLine(i) << "\n";
    for (size_t k = 0; k < sp.sats.size(); ++k) {
      // A set rec decides the record alone, and an empty string from it leaves the line out, so an
      // epoch can hold fewer records than the list has satellites. Without rec each satellite gets
      // its polynomial record.
      std::string r = sp.rec ? sp.rec(i, static_cast<int>(k))
                             : Rec(sp.sats[k], PolyX(k, i), PolyY(k, i), PolyZ(k, i), PolyC(k, i));
      if (!r.empty()) o << r << "\n";
    }
  }
  if (sp.eof) o << "EOF\n";
  return o.str();
}

// The record Sp3Text writes by default, for a rec function that alters a few records and passes on
// the rest. The epoch comes first here, as in rec, whereas PolyX and its companions take the
// satellite first.
std::string Polynomial(const Sp3Spec& sp, int i, int k) {
  return Rec(sp.sats[k], PolyX(k, i), PolyY(k, i), PolyZ(k, i), PolyC(k, i));
}

// The file name carries the test's name: tests that write a file of the same
// name run at the same time under ctest and would read each other's halves.
std::string WriteSp3(const std::string& name, const std::string& text) {
  // GoogleTest returns null when no test is running, and the prefix is then empty. Tests sharing a
  // helper such as WindowFile still get separate files, since the name is that of the running
  // test.
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string p = tu::Scratch(std::string(t ? t->name() : "") + "_" + name);
  tu::WriteFile(p, text);
  return p;
}

// Sets the default numbers of points (12 for positions, 4 for clocks) before the file is opened.
// Reading and interpolating are then both possible; CalcSatPosition on an object without these
// settings ends the run.
void ReadInto(sp3& s, const std::string& path) {
  s.SetInterpolation();
  s.SetFile(path.c_str());
  s.ReadFile();
}

// Runs the reading of a file in a child and returns its standard error.
tu::ChildResult ReadInChild(const std::string& path) {
  // A refused file ends the process that reads it, which here must not be the test itself. The sp3
  // object lives and dies in the child, so a test that wants the data has to call ReadInto
  // directly.
  return tu::InChild([&] {
    sp3 s;
    ReadInto(s, path);
  });
}

// The offset counts from 2020-06-25 00:00, the start of the crafted files, and may be negative:
// At(-90) lies a tenth of an interval before the first epoch.
mjd At(long double secondsFromStart) {
  mjd e(59025, 0);
  e += secondsFromStart;
  return e;
}

rSat Sat(const char* t) {
  rSat s;
  s = t;
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

TEST(sp3, ReadsPositionsInMetresAndClocksInSeconds) {
  Sp3Spec sp;
  // The function is stored inside sp and also refers to sp, so sp must outlive each use of it. A
  // copy of the spec would go on reading the satellites of the original.
  sp.rec = [&](int i, int k) {
    if (i == 1 && k == 0)  // X bad, Y and Z numbers: the whole position is bad
      return std::string("PG01 999999.999999  -1000.000000   2000.000000     12.500000");
    // 999999.999999 in the clock field marks the clock alone as missing; the position of R02 in
    // this epoch must stay valid.
    if (i == 1 && k == 1) return Rec("R02", 1000, 2000, 3000, 999999.999999);
    if (i == 1 && k == 2) return std::string();  // no record in this epoch
    if (i == 2 && k == 0) return Rec("G01", 0, 0, 0, 5);  // 0, 0, 0 marks a missing position
    return Polynomial(sp, i, k);
  };
  std::string path = WriteSp3("sp3_units.sp3", Sp3Text(sp));
  sp3 s;
  ReadInto(s, path);
  EXPECT_EQ(3, s.GetNEph());
  EXPECT_EQ(3, s.GetNSat());
  EXPECT_EQ(1, s.GetNSatG());
  EXPECT_EQ(1, s.GetNSatR());
  EXPECT_EQ(1, s.GetNSatE());
  EXPECT_EQ(0, s.GetNSatC());
  EXPECT_EQ(900.0L, s.GetInterval());

  const sp3EData& e0 = s.GetEpochData(0);
  EXPECT_TRUE(e0.isOKPos(1));
  // Satellite 1 has X = 15000 + 1000 km at the first epoch, hence 16000000 m after the conversion.
  EXPECT_NEAR(16000000.0, static_cast<double>(e0.Pos(1).GetX()), 1e-6);
  EXPECT_NEAR(-19500000.0, static_cast<double>(e0.Pos(1).GetY()), 1e-6);
  EXPECT_NEAR(110e-6, static_cast<double>(e0.Pos(1).GetT()), 1e-15);
  EXPECT_TRUE(e0.Sat(2) == Sat("E03"));

  const sp3EData& e1 = s.GetEpochData(1);
  EXPECT_FALSE(e1.isOKPos(0));
  // The file holds 999999.999999, -1000 and 2000 for this record. One bad coordinate voids all
  // three, and the slot then reads as zeros instead of keeping the two good numbers.
  EXPECT_EQ(0.0L, e1.Pos(0).GetX());
  EXPECT_EQ(0.0L, e1.Pos(0).GetY());
  EXPECT_TRUE(e1.isOKTime(0)) << "the clock of a record with a bad position may be valid";
  EXPECT_NEAR(12.5e-6, static_cast<double>(e1.Pos(0).GetT()), 1e-15);
  EXPECT_TRUE(e1.isOKPos(1));
  EXPECT_FALSE(e1.isOKTime(1));
  EXPECT_EQ(0.0L, e1.Pos(1).GetT());
  EXPECT_FALSE(e1.isOKPos(2));
  EXPECT_FALSE(e1.isOKTime(2));
  EXPECT_EQ(0, e1.Sat(2).GetISys()) << "a slot without record keeps the default identifier";

  const sp3EData& e2 = s.GetEpochData(2);
  EXPECT_FALSE(e2.isOKPos(0)) << "0, 0, 0 is not a valid position";
  EXPECT_TRUE(e2.isOKTime(0));
  // Subtracting two epochs gives a number that is zero for equal ones. The third epoch lies 2 *
  // 900 = 1800 s after the start.
  EXPECT_EQ(0, At(1800) - e2.eph);
}

// A list field with a blank system letter means GPS, so \" 01\" and a record G01 are the same
// satellite. The lower-case g05 is kept as an identifier of its own: it counts in the total of
// three, yet the G and R counts add up to two.
TEST(sp3, ListFieldsInTheOldFormAndWithALowerCaseLetter) {
  Sp3Spec sp;
  sp.sats = {" 01", "g05", "R02"};
  // The list and the records need different texts here, as the first satellite is listed in the
  // old form and recorded as G01, so the default records would not do.
  sp.rec = [&](int i, int k) {
    const char* name[] = {"G01", "g05", "R02"};
    return Rec(name[k], PolyX(k, i), PolyY(k, i), PolyZ(k, i), PolyC(k, i));
  };
  std::string path = WriteSp3("sp3_oldform.sp3", Sp3Text(sp));
  sp3 s;
  ReadInto(s, path);
  EXPECT_EQ(3, s.GetNSat());
  EXPECT_EQ(1, s.GetNSatG());
  EXPECT_EQ(1, s.GetNSatR());
  rSat lower;
  lower = "g05";
  EXPECT_TRUE(s.Check4Sat(lower));
  EXPECT_TRUE(s.GetEpochData(1).isOKPos(1));
  ::testing::internal::CaptureStdout();
  s.PrintSummary();
  EXPECT_EQ("  nEpoch:      3\n  nSat  :      3\n   G:   1 > G01\n   R:   1 > R02\n\n\n",
            ::testing::internal::GetCapturedStdout())
      << "g05 stands in the list but in no system";
  // A record written G05 is not the listed g05.
  sp.rec = [&](int i, int k) {
    const char* name[] = {"G01", "G05", "R02"};
    return Rec(name[k], PolyX(k, i), PolyY(k, i), PolyZ(k, i), PolyC(k, i));
  };
  tu::ChildResult r = ReadInChild(WriteSp3("sp3_oldform_upper.sp3", Sp3Text(sp)));
  EXPECT_EQ(tu::ErrFrame(kPlaceSet,
                         "Satellite >G05< in ORBIT SP3 data section not listed in the beginning "
                         "of the file!"),
            r.err);
}

// The header decides how many epochs are read: with two announced and three written, the third is
// ignored without an error. The reverse, fewer epochs than announced, is refused in the test of
// broken files.
TEST(sp3, EpochsAfterTheAnnouncedOnesAreNotReadAndEofIsOptional) {
  Sp3Spec sp;
  sp.nEphHeader = 2;
  sp.eof = false;
  std::string path = WriteSp3("sp3_surplus.sp3", Sp3Text(sp));
  sp3 s;
  ReadInto(s, path);
  EXPECT_EQ(2, s.GetNEph());
  // A last epoch whole but for its EOF line, and the line end of its last
  // record, reads as a whole file.
  sp.nEphHeader = 3;
  std::string whole = Sp3Text(sp);
  // The text ends with the E03 record and its newline, because eof is still false; this removes
  // that newline, so the clock field is the last thing in the file.
  whole.pop_back();
  sp3 w;
  ReadInto(w, WriteSp3("sp3_noeof.sp3", whole));
  ASSERT_EQ(3, w.GetNEph());
  const sp3EData& lastEpoch = w.GetEpochData(2);
  EXPECT_TRUE(lastEpoch.isOKPos(2));
  EXPECT_NEAR(PolyX(2, 2) * 1000, static_cast<double>(lastEpoch.Pos(2).GetX()), 1e-3);
  // Zero epochs announced and none written is a valid file. The satellite list is still read, and
  // the expected summary has no line for the epochs.
  sp.nEphHeader = sp.nEph = 0;
  std::string none = WriteSp3("sp3_noepochs.sp3", Sp3Text(sp));
  sp3 z;
  ReadInto(z, none);
  EXPECT_EQ(0, z.GetNEph());
  ::testing::internal::CaptureStdout();
  z.PrintSummary();
  EXPECT_TRUE(tu::SameText("  nSat  :      3\n   G:   1 > G01\n   R:   1 > R02\n   E:   1 > E03\n\n\n",
                           ::testing::internal::GetCapturedStdout()));
  // The values 1, 2, 3 show whether a call that finds no position leaves the caller's coordinates
  // alone.
  xyz x(1, 2, 3), v;
  rSat g = Sat("G01");
  mjd t = At(0);
  z.CalcSatPosition(g, t, x, v);
  EXPECT_FALSE(z.GetPositionStatus()) << "a file without epochs gives no position";
  EXPECT_EQ(1.0L, x.GetX());
}

// Each case starts from a good file, damages it and names the whole frame the reader must print.
// An edit of the text alone must keep the columns, so most replacements have the length of what
// they replace.
TEST(sp3, BrokenFilesEndTheRunWithClearFrames) {
  struct Case {
    const char* name;
    // Receives the spec and the text already built from it. A change to the spec has no effect
    // until the edit builds the text again with Sp3Text; a change to the text alone leaves the
    // header as it was.
    std::function<void(Sp3Spec&, std::string&)> edit;
    const char* place;
    std::string msg;
  };
  std::string longLine(600, 'x');
  Case cases[] = {
      {"missing epoch: the epoch lines disagree with the header's stamps",
       [](Sp3Spec& sp, std::string& t) {
         (void)sp;
         size_t p = t.find("*  2020  6 25  0 15");
         t.replace(p, 19, "*  2020  6 25  0 30");
       },
       kPlaceSet,
       "Epoch >2020-06-25 00:30:00.00000000< of line 24 of ORBIT SP3 file differs from the epoch "
       ">2020-06-25 00:15:00.00000000< given by the header's start and interval!"},
      {"unreadable epoch line",
       [](Sp3Spec&, std::string& t) {
         size_t p = t.find("*  2020  6 25  0 15");
         t.replace(p, 10, "*  2020 13");
       },
       kPlaceSet,
       "Epoch line >*  2020 13 25  0 15  0.00000000< (line 24) of ORBIT SP3 file not valid!"},
      {"announced epochs missing at the end of the file",
       [](Sp3Spec& sp, std::string& t) {
         sp.nEphHeader = 4;
         sp.eof = false;
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Unexpected end of ORBIT SP3 file >%PATH%< after 3 of the 4 epochs its header lists!"},
      {"announced epochs missing after the EOF line",
       [](Sp3Spec& sp, std::string& t) {
         // Here the EOF line is present after three epochs. It must not pass as a proper end while
         // the header still promises two more.
         sp.nEphHeader = 5;
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Unexpected end of ORBIT SP3 file >%PATH%< after 3 of the 5 epochs its header lists!"},
      // A copy that stopped inside the last epoch: its missing positions
      // would pass for satellites without orbit.
      {"file cut among the last epoch's records",
       [](Sp3Spec& sp, std::string& t) {
         sp.eof = false;
         t = Sp3Text(sp);
         // The cut falls exactly between two lines, so nothing in the remaining text is malformed.
         // Only the count, two records against three listed satellites, tells that the epoch is
         // incomplete.
         t.erase(t.rfind("PE03"));
       },
       kPlaceSet,
       "Unexpected end of ORBIT SP3 file >%PATH%< - within data section (the epoch of line 28 "
       "holds 2 position records, the header lists 3 satellites)!"},
      {"file cut inside the last epoch's last record",
       [](Sp3Spec& sp, std::string& t) {
         sp.eof = false;
         t = Sp3Text(sp);
         // Keeps 40 of the record's 60 columns, so the cut falls inside the Z field and the clock
         // is gone.
         t.erase(t.rfind("PE03") + 40);
       },
       kPlaceSet,
       "Unexpected end of ORBIT SP3 file >%PATH%< - within data section (the position record "
       "of line 31 ends at column 40, before column 60)!"},
      // Cut where the text left would read as a field or line out of form.
      {"file cut after the sign of a coordinate",
       [](Sp3Spec& sp, std::string& t) {
         sp.eof = false;
         // X of R02 is written as -1234.500000 after two blanks. Ten columns of the record leave
         // \"  -123\", which would convert to a number without complaint, so the length of the
         // line has to be judged before its fields.
         sp.rec = [](int i, int k) {
           return k == 1 ? Rec("R02", -1234.5, 2, 3, 4) : Rec(k ? "E03" : "G01", 1, 2, 3, i);
         };
         t = Sp3Text(sp);
         t.erase(t.rfind("PR02") + 10);
       },
       kPlaceSet,
       "Unexpected end of ORBIT SP3 file >%PATH%< - within data section (the position record "
       "of line 30 ends at column 10, before column 60)!"},
      {"file cut before a record's satellite",
       [](Sp3Spec& sp, std::string& t) {
         sp.eof = false;
         t = Sp3Text(sp);
         // Two characters, P and E, remain. Looking for the satellite first would report an
         // unknown identifier instead of a file cut short.
         t.erase(t.rfind("PE03") + 2);
       },
       kPlaceSet,
       "Unexpected end of ORBIT SP3 file >%PATH%< - within data section (the position record "
       "of line 31 ends at column 2, before column 60)!"},
      {"file cut inside the last epoch line",
       [](Sp3Spec& sp, std::string& t) {
         sp.eof = false;
         t = Sp3Text(sp);
         t.erase(t.rfind("*  2020") + 9);
       },
       kPlaceSet,
       "Unexpected end of ORBIT SP3 file >%PATH%< - within data section (the epoch line of line "
       "28 ends at column 9, before column 31)!"},
      // The header's start a hair before a whole minute: shown as that
      // minute, never as second 60 of the minute before.
      {"start just short of a whole minute, first epoch elsewhere",
       [](Sp3Spec&, std::string& t) {
         // 0.4159722222222 of a day is 35939.999999998 s, about 2e-9 s short of 09:59:00. Printed
         // with eight decimals the seconds would round to 60, so the message has to carry them
         // into the minute.
         t.replace(t.find("59025 0.0000000000000"), 21, "59025 0.4159722222222");
       },
       kPlaceSet,
       "Epoch >2020-06-25 00:00:00.00000000< of line 20 of ORBIT SP3 file differs from the epoch "
       ">2020-06-25 09:59:00.00000000< given by the header's start and interval!"},
      {"EOF line right after the comments",
       [](Sp3Spec& sp, std::string& t) {
         sp.nEph = 0;
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Unexpected end of ORBIT SP3 file >%PATH%< after 0 of the 3 epochs its header lists!"},
      {"a record where an epoch line should be",
       [](Sp3Spec&, std::string& t) {
         // Erases the first epoch line with its newline, so that the record of G01 is the first
         // line after the comments.
         size_t p = t.find("*  2020  6 25  0  0");
         t.erase(p, t.find('\n', p) - p + 1);
       },
       kPlaceSet, "Unexpected first character >P< of ORBIT SP3 file - data section!"},
      // Garbage in an accuracy base would read as the digits before it.
      {"letter in the base of the position accuracies",
       [](Sp3Spec&, std::string& t) {
         size_t p = t.find("%f  1.2500000");
         t.replace(p, 13, "%f  1.25O0000");
       },
       kPlaceRead,
       "Base of the position accuracies >  1.25O0000< in ORBIT SP3 file header not valid!"},
      {"satellite not in the header list",
       [](Sp3Spec&, std::string& t) {
         size_t p = t.find("PE03");
         t.replace(p, 4, "PG33");
       },
       kPlaceSet,
       "Satellite >G33< in ORBIT SP3 data section not listed in the beginning of the file!"},
      {"one record more than listed satellites",
       [](Sp3Spec&, std::string& t) {
         size_t p = t.find("PE03");
         // The added G01 record makes E03 the fourth record of an epoch with three listed
         // satellites. The frame names the line of that fourth record, not of the one inserted: 24
         // in this text.
         t.insert(p, Rec("G01", 1, 2, 3, 4) + "\n");
       },
       kPlaceSet,
       "Number of satellites in ORBIT SP3 data section greater than in the beginning of the "
       "file (line %PE03%)!"},
      {"garbage in a coordinate field",
       [](Sp3Spec&, std::string& t) {
         size_t p = t.find("PR02") + 4;
         t.replace(p, 14, "  12x45.000000");
       },
       kPlaceSet,
       "Field >  12x45.000000< of columns 5-18 in line 22 of ORBIT SP3 file is not a number!"},
      {"negative number of epochs",
       [](Sp3Spec& sp, std::string& t) {
         sp.nEphHeader = -3;
         t = Sp3Text(sp);
       },
       kPlaceRead, "Number of epochs >     -3< in ORBIT SP3 file header not valid!"},
      {"negative number of satellites",
       [](Sp3Spec& sp, std::string& t) {
         sp.nSatText = "-3";
         t = Sp3Text(sp);
       },
       kPlaceRead, "Number of satellites >  -3   < in ORBIT SP3 file header not valid!"},
      {"more satellites than the list lines hold",
       [](Sp3Spec& sp, std::string& t) {
         // Five list lines of 17 fields hold 85 satellites, so 99 cannot be right, whatever the
         // fields contain.
         sp.nSatText = "99";
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Number of satellites >99< in ORBIT SP3 file header greater than its 5 satellite-list "
       "lines hold!"},
      {"zero interval",
       [](Sp3Spec&, std::string& t) { t.replace(t.find("   900.00000000"), 15, "     0.00000000"); },
       kPlaceRead, "Epoch interval >     0.00000000< in ORBIT SP3 file header not valid!"},
      {"interval beyond any orbit file",
       [](Sp3Spec&, std::string& t) { t.replace(t.find("   900.00000000"), 15, "        9.9e300"); },
       kPlaceRead, "Epoch interval >        9.9e300< in ORBIT SP3 file header not valid!"},
      {"over-long line",
       [&](Sp3Spec&, std::string& t) {
         size_t p = t.find("/* crafted");
         t.insert(p, "/* " + longLine + "\n");
       },
       kPlaceRead, "Line >19< of ORBIT SP3 file longer than 510 characters!"},
      {"header only",
       [](Sp3Spec&, std::string& t) { t = t.substr(0, t.find("%c M")); },
       kPlaceRead, "Unexpected end of ORBIT SP3 file - within header section!"},
      {"empty file", [](Sp3Spec&, std::string& t) { t.clear(); }, kPlaceRead,
       "Unexpected end of ORBIT SP3 file - within header section!"},
      // A satellite listed twice would get two slots in every epoch, one never
      // filled; a thousand times over it took gigabytes.
      {"satellite listed twice",
       [](Sp3Spec& sp, std::string& t) {
         sp.sats = {"G01", "R02", "E03", "G01"};
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Satellite >G01< listed twice in ORBIT SP3 file header (satellite-list line >3<)!"},
      {"satellite listed twice, once in the older digit form",
       [](Sp3Spec& sp, std::string& t) {
         // The two texts differ but denote the same satellite, so duplicates must be sought among
         // the identifiers after conversion, not among the raw fields.
         sp.sats = {"G01", "R02", "E03", " 01"};
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Satellite >G01< listed twice in ORBIT SP3 file header (satellite-list line >3<)!"},
      {"list field that is no satellite",
       [](Sp3Spec& sp, std::string& t) {
         sp.sats = {"G01", "X02", "E03"};
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Satellite system identificator >X< UNDEFINED! Satellite field >X02< of columns 13-15 in "
       "satellite-list line >3< of ORBIT SP3 file!"},
      {"more epochs announced than the file can hold",
       [](Sp3Spec& sp, std::string& t) {
         // The announced count is weighed against the size of the file before any epoch is read,
         // so a wrong number in the header is reported as such and not as an early end of the
         // file.
         sp.nEphHeader = 999999;
         t = Sp3Text(sp);
       },
       kPlaceRead,
       "Number of epochs >999999< in ORBIT SP3 file header greater than the file of %BYTES% bytes "
       "can hold!"},
  };
  int n = 0;
  for (auto& c : cases) {
    Sp3Spec sp;
    std::string text = Sp3Text(sp);
    c.edit(sp, text);
    // The placeholders stand for values known only after the edit: the size of the text, a line
    // number and the scratch path. One occurrence of each is replaced, so a message may hold a
    // placeholder once.
    std::string msg = c.msg;
    size_t b = msg.find("%BYTES%");
    if (b != std::string::npos) msg.replace(b, 7, std::to_string(text.size()));
    b = msg.find("%PE03%");  // the line of the first record of E03
    if (b != std::string::npos) {
      // Counts the newlines before the first E03 record in the edited text and adds one, since
      // lines are numbered from one.
      long line = 1 + std::count(text.begin(), text.begin() + text.find("PE03"), '\n');
      msg.replace(b, 6, std::to_string(line));
    }
    const std::string path = tu::Scratch(
        std::string("BrokenFilesEndTheRunWithClearFrames_sp3_broken_") + std::to_string(n++) +
        ".sp3");
    b = msg.find("%PATH%");
    if (b != std::string::npos) msg.replace(b, 6, path);
    tu::WriteFile(path, text);
    tu::ChildResult r = ReadInChild(path);
    EXPECT_EQ(1, r.status) << c.name;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, msg), r.err)) << c.name;
  }
}

// A copy of the orbit file that stopped anywhere in its last epoch, before
// its EOF line: a cut that leaves the epoch whole (its last record's clock
// field complete) reads as a whole file; every other one is refused as a
// file cut short, in one frame naming the file, never as a line out of form.
TEST(sp3, FileCutAnywhereInItsLastEpochIsRefusedAsCutShort) {
  // Walks through each length the file can have from the loss of the whole last epoch up to the
  // full text. The last epoch is 32 + 3 * 61 = 215 characters with its newlines, so 216 files are
  // read; the last two, with and without the final newline, must pass.
  Sp3Spec sp;
  sp.eof = false;
  const std::string text = Sp3Text(sp);
  const size_t last = text.rfind("*  2020");
  // End of the last record's clock field: its start plus the 60 columns Rec writes. Without the
  // newline the file is already whole at this length.
  const size_t whole = text.rfind("PE03") + 60;
  // Creates an empty file to fix the path, which the expected message contains; the loop then
  // writes each shortened text over it.
  const std::string path = WriteSp3("sp3_cut.sp3", "");
  const std::string cut = "Error -> Unexpected end of ORBIT SP3 file >" + path + "<";
  for (size_t p = last; p <= text.size(); ++p) {
    tu::WriteFile(path, text.substr(0, p));
    const tu::ChildResult r = ReadInChild(path);
    if (p >= whole) {
      EXPECT_EQ(0, r.status) << "cut at " << p << "\n" << r.err;
      continue;
    }
    EXPECT_EQ(1, r.status) << "cut at " << p;
    // Counts the frame's opening mark, so a reader that reported the cut and then a second error
    // in its wake would fail here.
    EXPECT_EQ(1u, tu::Count(r.err, "\n**** ")) << "cut at " << p << "\n" << r.err;
    EXPECT_NE(std::string::npos, r.err.find(cut)) << "cut at " << p << "\n" << r.err;
  }
}

// SetFile alone must refuse both names: ReadFile is never called. The length limit is tested with
// 300 characters against 255, and the second name lies in a directory that does not exist.
TEST(sp3, FileNamesAreCheckedBeforeReading) {
  std::string longName(300, 'a');
  tu::ChildResult r = tu::InChild([&] {
    sp3 s;
    s.SetFile(longName.c_str());
  });
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(tu::SameText(tu::ErrFrame("Function:   sp3::SetFile()",
                                        "Input ORBIT SP3 file name >" + longName +
                                            "< longer than 255 characters!"),
                           r.err));
  r = tu::InChild([&] {
    sp3 s;
    s.SetFile("no/such/orbit.sp3");
  });
  EXPECT_TRUE(tu::SameText(tu::ErrFrame("Function:   sp3::SetFile()",
                                        "Input ORBIT SP3 file can not be opened - "
                                        ">no/such/orbit.sp3<: No such file or directory!"),
                           r.err));
}

// ---------------------------------------------------------------------------
// Interpolation
// ---------------------------------------------------------------------------

namespace {

// 30 epochs of the polynomial orbit; G01 has a bad position at epoch 12 and
// R02 a bad clock at epoch 12.
std::string WindowFile() {
  Sp3Spec sp;
  sp.nEphHeader = sp.nEph = 30;
  sp.rec = [&](int i, int k) {
    // The clock of G01 stays good at the epoch with the bad position. Where a test then finds no
    // clock for G01, it is the missing position that withholds it.
    if (i == 12 && k == 0) return Rec("G01", 999999.999999, 999999.999999, 999999.999999, PolyC(0, i));
    if (i == 12 && k == 1) return Rec("R02", PolyX(1, i), PolyY(1, i), PolyZ(1, i), 999999.999999);
    return Polynomial(sp, i, k);
  };
  return WriteSp3("sp3_window.sp3", Sp3Text(sp));
}

}  // namespace

// A 12-point polynomial reproduces the cubic orbit exactly, so the formulas give the true values
// between the epochs as well as on them. The tolerances leave room for rounding only.
TEST(sp3Interpolation, ReproducesPolynomialsWithVelocityAndRelativisticClock) {
  Sp3Spec sp;
  sp.nEphHeader = sp.nEph = 30;
  std::string path = WriteSp3("sp3_poly.sp3", Sp3Text(sp));
  sp3 s;
  ReadInto(s, path);
  const long double c = gConst.GetC();
  // Covers epochs on a node (0, 13, 29), where a Lagrange formula written as quotients would
  // divide by zero, epochs between nodes near both ends, and -0.1, which is extrapolated 90 s
  // before the start.
  for (double tau : {0.0, 4.5, 13.0, 13.25, 28.7, 29.0, -0.1}) {
    for (int k = 0; k < 3; ++k) {
      rSat rs = Sat(sp.sats[k].c_str());
      mjd t = At(tau * 900.0L);
      xyz x, v;
      s.CalcSatPosition(rs, t, x, v);
      ASSERT_TRUE(s.GetPositionStatus()) << tau;
      ASSERT_TRUE(s.GetTimeStatus()) << tau;
      EXPECT_NEAR(PolyX(k, tau) * 1000, static_cast<double>(x.GetX()), 1e-5) << tau;
      EXPECT_NEAR(PolyY(k, tau) * 1000, static_cast<double>(x.GetY()), 1e-5) << tau;
      EXPECT_NEAR(PolyZ(k, tau) * 1000, static_cast<double>(x.GetZ()), 1e-5) << tau;
      // The derivative of PolyX by tau is 100 + 4 tau - 0.03 tau^2 in km per interval; times 1000
      // / 900 makes it m/s. At tau = 0 this is about 111.1 m/s. The satellite index drops out, so
      // all three satellites share the value.
      double vx = (100 + 4 * tau - 0.03 * tau * tau) * 1000 / 900;
      double vy = (50 - 2 * tau) * 1000 / 900;
      double vz = (-30 + tau) * 1000 / 900;
      EXPECT_NEAR(vx, static_cast<double>(v.GetX()), 1e-8) << tau;
      EXPECT_NEAR(vy, static_cast<double>(v.GetY()), 1e-8) << tau;
      EXPECT_NEAR(vz, static_cast<double>(v.GetZ()), 1e-8) << tau;
      // The relativistic term is twice the product of position and velocity over c squared, in
      // seconds. It is already taken off the clock in x, which is why the next check subtracts it
      // from the polynomial.
      long double rel = 2 * (x.GetX() * v.GetX() + x.GetY() * v.GetY() + x.GetZ() * v.GetZ()) / c / c;
      EXPECT_NEAR(static_cast<double>(rel), static_cast<double>(s.GetRelativity()), 1e-18);
      EXPECT_NEAR(PolyC(k, tau) * 1e-6 - static_cast<double>(rel), static_cast<double>(x.GetT()),
                  1e-15)
          << tau;
    }
  }
}

TEST(sp3Interpolation, WindowFollowsTheEqualSpacing) {
  std::string path = WindowFile();
  sp3 s;
  ReadInto(s, path);
  // G01's bad node 12 lies in the 12-point window exactly for epochs in
  // [6, 18) intervals after the start (window from 5 before the epoch at or
  // before t to 6 after it, shifted inside the file at its ends). R02's bad
  // clock 12 lies in the 4-point window for epochs in [10, 14).
  struct Case {
    // Epoch in intervals from the start. The values come in pairs on either side of a change: at
    // 5.999 the window is nodes 0 to 11, at 6 it is 1 to 12 and takes in the bad node; at 17.999
    // it starts at 12, at 18 it starts at 13.
    double tau;
    // Whether G01 has a position and R02 a clock. A bad position costs G01 its clock too, whereas
    // the bad clock of R02 leaves its position valid at each of these epochs.
    bool posG, clkR;
  } cases[] = {{-0.1, true, true}, {5.999, true, true}, {6.0, false, true}, {9.999, false, true},
               {10.0, false, false}, {13.999, false, false}, {14.0, false, true},
               {17.999, false, true}, {18.0, true, true}, {28.5, true, true}, {29.9, true, true}};
  rSat g = Sat("G01"), r = Sat("R02");
  for (const auto& c : cases) {
    mjd t = At(c.tau * 900.0L);
    // Marker values, made anew for each epoch, so that a coordinate written despite a refused
    // position shows up.
    xyz x(7, 8, 9), v;
    x.SetT(11);
    s.CalcSatPosition(g, t, x, v);
    EXPECT_EQ(c.posG, s.GetPositionStatus()) << c.tau;
    EXPECT_EQ(c.posG, s.GetTimeStatus()) << c.tau << ": no clock without a position";
    if (!c.posG) {
      EXPECT_EQ(7.0L, x.GetX()) << "x is left as passed";
      EXPECT_EQ(11.0L, x.GetT());
    }
    s.CalcSatPosition(r, t, x, v);
    EXPECT_TRUE(s.GetPositionStatus()) << c.tau;
    EXPECT_EQ(c.clkR, s.GetTimeStatus()) << c.tau;
  }
}

// Three ways to one position must agree to the last bit: the full call with velocity and clock,
// the call without them, and PositionAt. Where there is no position, all three leave 7, 8, 9 in
// place, so the equality checks hold there too.
TEST(sp3Interpolation, PositionAloneIsThePositionOfTheFullComputation) {
  std::string path = WindowFile();
  sp3 s;
  ReadInto(s, path);
  // Alternating both paths at one abscissa and then at the next checks the
  // kept weights: the position-only path keeps no derivatives, and the full
  // path must not take its weights without them.
  sp3::PositionWeights weights;
  // 3.3 stands twice so that weights can be reused at an unchanged abscissa. 31.0 lies more than
  // one interval past the last epoch at 29, and C05 is not in the file, so refusals are compared
  // as well.
  for (double tau : {-0.1, 0.0, 3.3, 3.3, 5.999, 6.0, 12.0, 13.5, 18.0, 28.5, 29.9, 31.0}) {
    for (const char* id : {"G01", "R02", "E03", "C05"}) {
      rSat rs = Sat(id);
      mjd t = At(tau * 900.0L);
      xyz full(7, 8, 9), alone(7, 8, 9), v;
      full.SetT(11);
      alone.SetT(11);
      // At 3.3 the position-only call goes first, so the full call finds weights kept without
      // derivatives; at the other epochs the order is reversed.
      const bool posFirst = tau == 3.3;
      // The starting values are the opposite of what the position-only path must report, so a path
      // that failed to set its status would not pass unnoticed.
      bool okAlone = false, timeAlone = true;
      long double relAlone = -1;
      // The status and the relativity belong to the sp3 object and are overwritten by the next
      // computation, so they are copied right after the call, before the other path runs.
      auto alonePath = [&] {
        s.CalcSatPosition(rs, t, alone);
        okAlone = s.GetPositionStatus();
        timeAlone = s.GetTimeStatus();
        relAlone = s.GetRelativity();
      };
      if (posFirst) alonePath();
      s.CalcSatPosition(rs, t, full, v);
      const bool ok = s.GetPositionStatus();
      if (!posFirst) alonePath();
      EXPECT_EQ(ok, okAlone) << id << " " << tau;
      EXPECT_FALSE(timeAlone) << id << " " << tau;
      EXPECT_EQ(0.0L, relAlone);
      // Exact equality: the same sums in the same order.
      EXPECT_EQ(full.GetX(), alone.GetX()) << id << " " << tau;
      EXPECT_EQ(full.GetY(), alone.GetY()) << id << " " << tau;
      EXPECT_EQ(full.GetZ(), alone.GetZ()) << id << " " << tau;
      if (ok) {
        EXPECT_EQ(0.0L, alone.GetT()) << "no clock";
      }
      // The path for several threads: the same bits and status, with its
      // weights kept by the caller across satellites and abscissae.
      xyz shared(7, 8, 9);
      // The status comes back as the return value and the weights stay with the caller, so threads
      // sharing one sp3 need not share either. The weights still hold the previous satellite or
      // epoch on entry and must be renewed when the abscissa changes.
      EXPECT_EQ(ok, s.PositionAt(rs, t, shared, weights)) << id << " " << tau;
      EXPECT_EQ(full.GetX(), shared.GetX()) << id << " " << tau;
      EXPECT_EQ(full.GetY(), shared.GetY()) << id << " " << tau;
      EXPECT_EQ(full.GetZ(), shared.GetZ()) << id << " " << tau;
    }
  }
}

// Positions are given up to one interval outside the file. With epochs from 0 to 29 * 900 = 26100
// s, the range is -900 to 27000 s with both ends included; one second further there is a warning
// and no position.
TEST(sp3Interpolation, NoPositionOutsideTheFileOrForUnknownSatellites) {
  std::string path = WindowFile();
  sp3 s;
  ReadInto(s, path);
  rSat e = Sat("E03"), c = Sat("C05");
  xyz x, v;
  const std::string warn = tu::WarnFrame(
      kPlaceCalc, "Calculation epoch NOT in epoch interval of input precise orbit file!");
  struct Case {
    long double sec;
    bool ok;
    std::string err;
  } cases[] = {{-100, true, ""}, {-900, true, ""}, {-901, false, warn}, {29 * 900 + 900, true, ""},
               {29 * 900 + 901, false, warn}, {86400 * 3, false, warn}};
  // GoogleTest allows one capture of standard error at a time, so each is closed by reading it
  // before the next begins. The three paths are thus checked for the same warning separately.
  for (const auto& k : cases) {
    mjd t = At(k.sec);
    ::testing::internal::CaptureStderr();
    s.CalcSatPosition(e, t, x, v);
    EXPECT_EQ(k.err, ::testing::internal::GetCapturedStderr()) << k.sec;
    EXPECT_EQ(k.ok, s.GetPositionStatus()) << k.sec;
    sp3::PositionWeights w;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(k.ok, s.PositionAt(e, t, x, w)) << k.sec;
    EXPECT_EQ(k.err, ::testing::internal::GetCapturedStderr()) << k.sec;
    // The same words from BeyondMargin alone, none from the quiet path.
    ::testing::internal::CaptureStderr();
    s.BeyondMargin(e, t);
    // The last argument turns the warning of PositionAt off. The text captured here therefore
    // comes from BeyondMargin, and must be there once, not twice.
    EXPECT_EQ(k.ok, s.PositionAt(e, t, x, w, false)) << k.sec;
    EXPECT_EQ(k.err, ::testing::internal::GetCapturedStderr()) << k.sec;
  }
  // 450 s lies well inside the file, so the missing position is due to the unknown satellite
  // alone, and this too must pass without a warning.
  mjd t = At(450);
  ::testing::internal::CaptureStderr();
  s.BeyondMargin(c, At(86400 * 3));  // a satellite the file lacks: no word
  s.CalcSatPosition(c, t, x, v);
  EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
  EXPECT_FALSE(s.GetPositionStatus());
  EXPECT_FALSE(s.GetTimeStatus());
}

// Eleven epochs cannot fill a window of 12 points, and the computation reports no position instead
// of ending the run.
TEST(sp3Interpolation, TooFewEpochsGiveNoPosition) {
  Sp3Spec sp;
  sp.nEphHeader = sp.nEph = 11;
  std::string path = WriteSp3("sp3_eleven.sp3", Sp3Text(sp));
  sp3 s;
  ReadInto(s, path);
  rSat g = Sat("G01");
  mjd t = At(900);
  xyz x, v;
  s.CalcSatPosition(g, t, x, v);
  EXPECT_FALSE(s.GetPositionStatus());
  EXPECT_FALSE(s.GetTimeStatus());
  sp3::PositionWeights w;
  EXPECT_FALSE(s.PositionAt(g, t, x, w));
  // The number of points can be changed after reading, without loading the file again. Ten points
  // fit into eleven epochs and are still more than the cubic needs.
  s.SetInterpolation(10, 4);
  s.CalcSatPosition(g, t, x, v);
  EXPECT_TRUE(s.GetPositionStatus());
  EXPECT_NEAR(PolyX(0, 1) * 1000, static_cast<double>(x.GetX()), 1e-5);
}

// An odd number of points is raised by one with a warning, separately for positions and clocks,
// whereas fewer than two ends the run. The value 1 is both odd and too small: the frame expected
// for it has no warning before it, so the size must be checked first.
TEST(sp3Interpolation, SettingsAreChecked) {
  sp3 s;
  ::testing::internal::CaptureStderr();
  s.SetInterpolation(7, 3);
  const char* place = "Function:   sp3::SetInterpolation(long,long)";
  EXPECT_EQ(tu::WarnFrame(place,
                          "Input NUMBER OF POINTS for positional Lagrangian polynomial odd (n=7) - "
                          "increasing to even number!") +
                tu::WarnFrame(place,
                              "Input NUMBER OF POINTS for temporal Lagrangian polynomial odd "
                              "(n=3) - increasing to even number!"),
            ::testing::internal::GetCapturedStderr());
  tu::ChildResult r = tu::InChild([] {
    sp3 z;
    z.SetInterpolation(1, 4);
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame(place,
                         "Input NUMBER OF POINTS for positional Lagrangian polynomial too small "
                         "(<2)!"),
            r.err);
  r = tu::InChild([] {
    sp3 z;
    z.SetInterpolation(4, 1);
  });
  EXPECT_EQ(tu::ErrFrame(place,
                         "Input NUMBER OF POINTS for temporal Lagrangian polynomial too small "
                         "(<2)!"),
            r.err);
  // Neither settings nor a file are given. The frame names the missing settings, so that check has
  // to come before anything that needs the data.
  r = tu::InChild([] {
    sp3 z;
    rSat g = Sat("G01");
    mjd t = At(0);
    xyz x, v;
    z.CalcSatPosition(g, t, x, v);
  });
  EXPECT_EQ(tu::ErrFrame(kPlaceCalc, "Interpolation PARAMETERS (# of interpolating points) NOT SET!"),
            r.err);
}

// Recomputes the light-time solution from its own result. With the receiver and orbit used here
// the range is about 24600 km, or some 0.08 s of travel.
TEST(sp3Interpolation, LightTimeRangeAtTransmission) {
  Sp3Spec sp;
  sp.nEphHeader = sp.nEph = 30;
  std::string path = WriteSp3("sp3_poly.sp3", Sp3Text(sp));
  sp3 s;
  ReadInto(s, path);
  rSat g = Sat("G01");
  mjd t = At(13.5 * 900);
  xyz rec(4000000, 1000000, 4800000), x, v;
  long double range = s.CalcSatPosition(g, t, rec, x, v);
  ASSERT_TRUE(s.GetPositionStatus());
  // The returned range is that from the receiver, turned with the Earth
  // during the travel time, to the satellite at transmission.
  long double tau = -range / gConst.GetC();
  mjd te = t;
  te += tau;
  EXPECT_NEAR(0, static_cast<double>(s.GetTransmissionEpoch() - te), 1e-9);
  xyz xe, ve;
  s.CalcSatPosition(g, te, xe, ve);
  // The minus sign makes the angle positive: the Earth's rotation rate times the travel time.
  // Without the turn, the distance would miss the returned range by far more than the tolerance
  // allows.
  xyz rot = rec.RotateZ(-tau * gConst.GetWEarth('G'));
  EXPECT_NEAR(static_cast<double>(range), static_cast<double>((rot - xe).GetLength()), 1e-5);
  EXPECT_GT(range, 1.0e7L);
}

// ---------------------------------------------------------------------------
// Writer
// ---------------------------------------------------------------------------

TEST(sp3Writer, WritesHeaderEpochsAndBadValues) {
  Sp3Spec sp;
  sp.nEphHeader = sp.nEph = 2;
  // Covers plain values down to the last decimal, a bad position beside a good clock, and a
  // missing record, which the writer must put out as a line with all four fields set to
  // 999999.999999.
  sp.rec = [&](int i, int k) {
    if (i == 0 && k == 0) return Rec("G01", 0.001, -2.5, 26000, 0.000001);
    if (i == 0 && k == 1)  // bad position, valid clock
      return std::string("PR02 999999.999999 999999.999999 999999.999999    -12.345678");
    if (i == 1 && k == 2) return std::string();  // no record
    return Polynomial(sp, i, k);
  };
  std::string path = WriteSp3("sp3_writer_in.sp3", Sp3Text(sp));
  sp3 s;
  ReadInto(s, path);
  std::string out = tu::Scratch("sp3_writer_out.sp3");
  s.PrintFile(out.c_str());
  std::string text = tu::ReadFile(out);
  // The date of writing stands in line 22; check its form, then compare the rest.
  size_t d = text.find("/*   Date: ");
  ASSERT_NE(std::string::npos, d);
  size_t e = text.find('\n', d);
  std::string dateLine = text.substr(d, e - d);
  // 11 characters of lead text, 20 of date and time, 13 for the closing words. The date itself
  // changes from run to run, so its width is all that can be checked before it is replaced.
  EXPECT_EQ(11u + 20u + 13u, dateLine.size()) << dateLine;
  EXPECT_EQ("   LOCAL TIME", dateLine.substr(31));
  text.replace(d, e - d, "/*   Date: <date>");
  std::string zeros17;
  for (int i = 0; i < 17; ++i) zeros17 += "  0";
  std::string expected =
      "#cP2020  6 25  0  0  0.00000000       2 ORBIT IGb14 PRT  DQR\n"
      "## 2111 345600.00000000   900.00000000 59025 0.0000000000000\n"
      "+    3   G01R02E03  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n"
      "+        " + zeros17 + "\n+        " + zeros17 + "\n+        " + zeros17 + "\n+        " + zeros17 + "\n"
      "++         5  5  5  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n"
      "++       " + zeros17 + "\n++       " + zeros17 + "\n++       " + zeros17 + "\n++       " + zeros17 + "\n"
      "%c M  cc GPS ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n"
      "%c cc cc ccc ccc cccc cccc cccc cccc ccccc ccccc ccccc ccccc\n"
      "%f  1.2500000  1.025000000  0.00000000000  0.000000000000000\n"
      "%f  0.0000000  0.000000000  0.00000000000  0.000000000000000\n"
      "%i    0    0    0    0      0      0      0      0         0\n"
      "%i    0    0    0    0      0      0      0      0         0\n"
      "/* GNSS SATELLITE PRECISE EPHEMERIS FILE:                   \n"
      "/*   PRINTING APPLICATION: Velkarn\n"
      "/*   Author: Arvod Metlin, ZV DQR - PLVTR\n"
      "/*   Date: <date>\n"
      "*  2020  6 25  0  0  0.00000000\n"
      "PG01      0.001000     -2.500000  26000.000000      0.000001\n"
      "PR02 999999.999999 999999.999999 999999.999999    -12.345678\n"
      "PE03  17000.000000 -19000.000000   8600.000000    120.000000\n"
      "*  2020  6 25  0 15  0.00000000\n"
      "PG01  15101.990000 -19951.000000   9970.500000    100.491000\n"
      "PR02  16101.990000 -19451.000000   9270.500000    110.491000\n"
      "PE03 999999.999999 999999.999999 999999.999999 999999.999999\n"
      "EOF\n";
  EXPECT_TRUE(tu::SameText(expected, text));

  // Every third epoch of a longer file: the header tells the new count and interval.
  sp.nEphHeader = sp.nEph = 7;
  // Drops the special records, whose function would still apply to epochs 0 and 1, and returns to
  // the polynomial for each record.
  sp.rec = nullptr;
  std::string seven = WriteSp3("sp3_writer_seven.sp3", Sp3Text(sp));
  sp3 s7;
  ReadInto(s7, seven);
  std::string thin = tu::Scratch("sp3_writer_thin.sp3");
  // Steps by three through seven epochs: 0, 3 and 6 are written, at 2700 s. Reading the result
  // back also checks the new header, since the reader refuses epoch lines that do not follow from
  // its start and interval.
  s7.PrintFile(thin.c_str(), 3);
  sp3 back;
  ReadInto(back, thin);
  EXPECT_EQ(3, back.GetNEph());
  EXPECT_EQ(2700.0L, back.GetInterval());
  EXPECT_EQ(0, back.GetEpochData(2).eph - s7.GetEpochData(6).eph);
  EXPECT_NEAR(static_cast<double>(s7.GetEpochData(6).Pos(1).GetX()),
              static_cast<double>(back.GetEpochData(2).Pos(1).GetX()), 1e-6);
}

// A value wider than its column would shift the later fields: the writing
// ends naming the epoch, the satellite and the value. A stream left in left
// alignment by an earlier writer gets the same text.
// A record of the satellite and its four texts, each right-aligned in 14.
std::string Fields14(const std::string& head, const std::vector<std::string>& f) {
  // Takes texts instead of numbers, because Rec would widen a field for a value such as
  // -1234567.891 with six decimals. Each text must be at most 14 characters long, as the padding
  // is 14 minus its length.
  std::string r = head;
  for (const std::string& t : f) r += std::string(14 - t.size(), ' ') + t;
  return r;
}

TEST(sp3Writer, ValuesWiderThanTheirColumnsEndTheWriting) {
  auto written = [](const std::string& in, bool leftStream) {
    return tu::InChild([in, leftStream] {
      sp3 s;
      ReadInto(s, in);
      // Alignment and fill character stay set on a stream until changed. Left alone, they would
      // turn padding blanks into stars behind the numbers. Since this happens in the child, the
      // test's own output is not affected.
      if (leftStream) std::cout << std::left << std::setfill('*');
      s.PrintFile();
    });
  };
  // Two runs can fall into different seconds, so the date is taken out of both texts before they
  // are compared.
  auto dateless = [](std::string t) {
    size_t d = t.find("/*   Date: ");
    if (d != std::string::npos) t.replace(d, t.find('\n', d) - d, "/*   Date: <date>");
    return t;
  };
  Sp3Spec sp;
  std::string plain = WriteSp3("sp3_fit_plain.sp3", Sp3Text(sp));
  tu::ChildResult right = written(plain, false), left = written(plain, true);
  EXPECT_EQ(0, left.status);
  EXPECT_TRUE(tu::SameText(dateless(right.out), dateless(left.out)));

  const char* kPrint = "Function:   sp3EData::Print(ostream&)";
  struct Case {
    std::string record;  // of E03 in the second epoch ("" for none)
    const char* place;
    std::string msg;
  } cases[] = {
      {Fields14("PE03", {"-1234567.891", "26000.0", "-999999.123456", "1234567.891"}), kPrint,
       "Epoch 2020-06-25 00:15:00.00000000: X coordinate [km] of satellite E03 >-1234567.891000< "
       "does not fit its 14 columns of the ORBIT SP3 file!"},
      {Fields14("PE03", {"9999999.123456", "26000.0", "-999999.123456", "12345678.912"}),
       kPrint,
       "Epoch 2020-06-25 00:15:00.00000000: clock [microseconds] of satellite E03 "
       ">12345678.912000< does not fit its 14 columns of the ORBIT SP3 file!"},
      {"", "Function:   sp3::PrintFile_All(ostream&)",
       "Epoch interval >1000000000.00000000< does not fit its 15 columns of the ORBIT SP3 file "
       "header!"},
  };
  int n = 0;
  for (const Case& c : cases) {
    Sp3Spec w;
    std::string rec = c.record;
    // Puts the case's record in place of E03 in the second epoch. For the case without a record
    // the text is built again below with a single epoch, so this branch is not reached there.
    w.rec = [&](int i, int k) { return i == 1 && k == 2 ? rec : Polynomial(w, i, k); };
    std::string text = Sp3Text(w);
    if (rec.empty()) {
      // One epoch at an interval of 10^9 s.
      w.nEphHeader = w.nEph = 1;
      text = Sp3Text(w);
      // The replacement is 15 characters long, like the original, and a legal interval to the
      // reader. With one epoch no later epoch line can contradict it. Written with eight decimals
      // it takes 19 characters, too many for the 15 columns.
      text.replace(text.find("   900.00000000"), 15, "   1000000000.0");
    }
    tu::ChildResult r = written(WriteSp3("sp3_fit_" + std::to_string(n++) + ".sp3", text), false);
    EXPECT_EQ(1, r.status) << c.msg;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, c.msg), r.err));
  }
}

// No file has been read into the object, so the refusal must come from opening the output, before
// any orbit data are needed.
TEST(sp3Writer, UnwritableFileEndsTheRun) {
  tu::ChildResult r = tu::InChild([] {
    sp3 s;
    s.PrintFile("no/such/dir/out.sp3");
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("Function:   sp3::PrintFile(char*)",
                         "Output file: no/such/dir/out.sp3 for ORBIT SP3 print can not be opened "
                         "for writing!"),
            r.err);
}

// ---------------------------------------------------------------------------
// Real files
// ---------------------------------------------------------------------------

namespace {
const char* const kCod = "COD0MGXFIN_20230500000_01D_05M_ORB.SP3.gz";
const char* const kGrg177 = "GRG0MGXFIN_20201770000_01D_15M_ORB.SP3.gz";
const char* const kGrg176 = "GRG0MGXFIN_20201760000_01D_15M_ORB.SP3.gz";

// BDS satellites in inclined geosynchronous orbits (the others listed in
// the 5-minute file are medium Earth orbiters).
bool IsBdsIgso(const rSat& s) {
  // Judges by the number alone, so it would also say yes to G05. Ask it about BDS satellites only,
  // as the caller does by testing isBDSSat first.
  int n = s.GetSPrn();
  return n <= 10 || n == 13 || n == 16 || (n >= 38 && n <= 40);
}
}  // namespace

TEST(sp3RealFiles, HeaderFactsSpotValuesAndSummary) {
  // Values each real file must give. Some entries switch a check off: an empty summary, a firstX
  // of 0 and a badPos of -1. The 5-minute file has 289 epochs, as 288 * 300 s reach the next
  // midnight and both ends are stored; the 15-minute files stop at 96, at 23:45.
  struct Facts {
    const char* file;
    const char* summary;  // expected summary under tests/data/sp3, or ""
    int nEph, nSat, g, r, e, c, j;
    long double interval;
    unsigned day;
    const char* firstSat;
    double firstX, firstClk;  // km and microseconds in the first record
    int badPos, badClk;       // position and clock flags false over the file
  } table[] = {
      {kCod, "sp3/COD0MGXFIN_20230500000_summary.txt", 289, 118, 32, 20, 26, 37, 3, 300, 59994,
       "G01", 20308.731285, 211.020877, 61, 647},
      {kGrg177, "sp3/GRG0MGXFIN_20201770000_summary.txt", 96, 75, 30, 21, 24, 0, 0, 900, 59025,
       "E01", -11562.163582, -884.707516, -1, -1},
      {kGrg176, "", 96, 75, 30, 21, 24, 0, 0, 900, 59024, "E01", 0, 0, -1, -1},
  };
  for (const auto& f : table) {
    TU_SHARED_OR_SKIP(path, f.file);
    sp3 s;
    ReadInto(s, path);
    EXPECT_EQ(f.nEph, s.GetNEph()) << f.file;
    EXPECT_EQ(f.nSat, s.GetNSat()) << f.file;
    EXPECT_EQ(f.g, s.GetNSatG()) << f.file;
    EXPECT_EQ(f.r, s.GetNSatR()) << f.file;
    EXPECT_EQ(f.e, s.GetNSatE()) << f.file;
    EXPECT_EQ(f.c, s.GetNSatC()) << f.file;
    EXPECT_EQ(f.j, s.GetNSatJ()) << f.file;
    EXPECT_EQ(0, s.GetNSatS() + s.GetNSatI()) << f.file;
    EXPECT_EQ(f.interval, s.GetInterval()) << f.file;
    EXPECT_EQ(f.day, s.GetStartEpoch().GetMJDay()) << f.file;
    EXPECT_EQ(0.0L, s.GetStartEpoch().GetSecond()) << f.file;
    const sp3EData& e0 = s.GetEpochData(0);
    EXPECT_TRUE(e0.Sat(0) == Sat(f.firstSat)) << f.file;
    if (f.firstX != 0) {
      EXPECT_NEAR(f.firstX * 1000, static_cast<double>(e0.Pos(0).GetX()), 1e-6) << f.file;
      EXPECT_NEAR(f.firstClk * 1e-6, static_cast<double>(e0.Pos(0).GetT()), 1e-15) << f.file;
    }
    EXPECT_EQ(0, s.GetEpochData(f.nEph - 1).eph - s.GetEndEpoch()) << f.file;
    if (f.badPos >= 0) {
      int badPos = 0, badClk = 0;
      for (int i = 0; i < f.nEph; ++i)
        for (int k = 0; k < f.nSat; ++k) {
          // The negated flag counts as one when the value is bad, so the sums are the numbers of
          // missing positions and clocks over all epochs and satellites.
          badPos += !s.GetEpochData(i).isOKPos(k);
          badClk += !s.GetEpochData(i).isOKTime(k);
        }
      EXPECT_EQ(f.badPos, badPos) << f.file << ": the 0, 0, 0 records are missing positions";
      EXPECT_EQ(f.badClk, badClk) << f.file;
    }
    if (*f.summary) {
      ::testing::internal::CaptureStdout();
      s.PrintSummary();
      EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture(f.summary)),
                               ::testing::internal::GetCapturedStdout()))
          << f.file;
    }
  }
}

TEST(sp3RealFiles, BrokenFilesOfTheSharedDataEndWithClearFrames) {
  struct Case {
    const char* file;
    const char* place;
    const char* msg;
  } cases[] = {
      {"bad/minimal.sp3d", kPlaceRead,
       "Unexpected end of ORBIT SP3 file >%PATH%< after 1 of the 288 epochs its header lists!"},
      {"bad/truncated.sp3", kPlaceRead, "Line >5< of ORBIT SP3 file header does not begin with >++<!"},
      {"bad/minimal.sp3c", kPlaceRead, "Line >5< of ORBIT SP3 file header does not begin with >++<!"},
      {"bad/igs19362.sp3c", kPlaceRead, "Line >1< of ORBIT SP3 file header does not begin with >#<!"},
      {"bad/header.sp3", kPlaceRead, "Unexpected end of ORBIT SP3 file - within header section!"},
      {"bad/blank.sp3", kPlaceRead, "Unexpected end of ORBIT SP3 file - within header section!"},
  };
  for (const auto& c : cases) {
    TU_SHARED_OR_SKIP(path, c.file);
    tu::ChildResult r = ReadInChild(path);
    EXPECT_EQ(1, r.status) << c.file;
    std::string msg = c.msg;
    const size_t at = msg.find("%PATH%");
    if (at != std::string::npos) msg.replace(at, 6, path);
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(c.place, msg), r.err)) << c.file;
  }
}

TEST(sp3RealFiles, WrittenFileReadsBackToTheSameValues) {
  TU_SHARED_OR_SKIP(path, kCod);
  sp3 a;
  ReadInto(a, path);
  std::string copy = tu::Scratch("sp3_cod_copy.sp3");
  a.PrintFile(copy.c_str());
  sp3 b;
  ReadInto(b, copy);
  ASSERT_EQ(a.GetNEph(), b.GetNEph());
  ASSERT_EQ(a.GetNSat(), b.GetNSat());
  EXPECT_EQ(a.GetInterval(), b.GetInterval());
  long double maxPos = 0, maxClk = 0;
  for (int i = 0; i < a.GetNEph(); ++i) {
    const sp3EData& ea = a.GetEpochData(i);
    const sp3EData& eb = b.GetEpochData(i);
    ASSERT_EQ(0, ea.eph - eb.eph) << i;
    for (int k = 0; k < a.GetNSat(); ++k) {
      ASSERT_TRUE(ea.Sat(k) == eb.Sat(k)) << i << " " << k;
      ASSERT_EQ(ea.isOKPos(k), eb.isOKPos(k)) << i << " " << k;
      ASSERT_EQ(ea.isOKTime(k), eb.isOKTime(k)) << i << " " << k;
      // The difference covers the clock as well as the coordinates, which the line for maxClk
      // relies on. Missing values read as zero in both files and add nothing to the maxima; their
      // flags are compared just before.
      xyz d = ea.Pos(k) - eb.Pos(k);
      maxPos = std::max({maxPos, std::fabs(d.GetX()), std::fabs(d.GetY()), std::fabs(d.GetZ())});
      maxClk = std::max(maxClk, std::fabs(d.GetT()));
    }
  }
  EXPECT_LE(maxPos, 1e-6L) << "positions to the millimetre as written";
  EXPECT_LE(maxClk, 1e-15L) << "clocks to the picosecond as written";
  ::testing::internal::CaptureStdout();
  a.PrintSummary();
  b.PrintSummary();
  std::string both = ::testing::internal::GetCapturedStdout();
  // Both summaries were printed into one capture. If they are the same, the text splits into two
  // equal halves, whatever its content.
  EXPECT_EQ(both.substr(0, both.size() / 2), both.substr(both.size() / 2));
}

// Uses the orbit as its own reference: each third epoch goes into a thinner file, and the
// positions left out are interpolated from it and compared with the originals. 289 epochs give 97
// at 900 s, with both ends of the day kept.
TEST(sp3RealFiles, FifteenMinuteOrbitInterpolatesTheDroppedFiveMinuteEpochs) {
  TU_SHARED_OR_SKIP(path, kCod);
  sp3 full;
  ReadInto(full, path);
  std::string thinPath = tu::Scratch("sp3_cod_15min.sp3");
  full.PrintFile(thinPath.c_str(), 3);
  sp3 thin;
  ReadInto(thin, thinPath);
  ASSERT_EQ(97, thin.GetNEph());
  ASSERT_EQ(900.0L, thin.GetInterval());

  myList<rSat> sats;
  full.GetSats(sats);
  // Dropped epochs whose 12-point window has six 15-minute nodes on each
  // side, and those in the first and last five intervals, where the window
  // is shifted inside the file and the polynomial is evaluated near its end.
  struct Tally {
    // One tally for each system compared; satellites of other systems find none and are passed
    // over. The maxima are in metres. The gap between eligible and compared is the number of
    // positions the thin file could not supply.
    char sys;
    long double maxInner = 0, maxEdge = 0;
    int compared = 0, eligible = 0;
  } tally[] = {{'G'}, {'R'}, {'E'}, {'C'}};
  for (int i = 0; i < full.GetNEph(); ++i) {
    // These epochs are in the thin file as nodes, so comparing them would say nothing about the
    // interpolation.
    if (i % 3 == 0) continue;
    // i / 3 is the 15-minute node at or before the epoch, and its window runs from 5 nodes before
    // it to 6 after. For i = 16 that is node 5 and window 0 to 10 plus 11, just inside; for i = 14
    // it is node 4, whose window must be shifted. At the far end node 90 is the last inner one.
    bool inner = i / 3 >= 5 && i / 3 + 6 <= thin.GetNEph() - 1;
    const sp3EData& e = full.GetEpochData(i);
    mjd t = e.eph;
    for (int k = 0; k < sats.Length(); ++k) {
      rSat rs = sats(k);
      Tally* ty = nullptr;
      for (auto& x : tally)
        if (x.sys == rs.GetISys()) ty = &x;
      // The null test must come first, as ty is used below. Satellites without a position in the
      // full file have no reference and do not count as eligible.
      if (!ty || (rs.isBDSSat() && IsBdsIgso(rs)) || !e.isOKPos(k)) continue;
      ++ty->eligible;
      xyz x, v;
      thin.CalcSatPosition(rs, t, x, v);
      if (!thin.GetPositionStatus()) continue;
      ++ty->compared;
      long double err = (x - e.Pos(k)).GetLength();
      // A reference to the maximum that applies, so the update below changes the tally itself.
      long double& m = inner ? ty->maxInner : ty->maxEdge;
      if (err > m) m = err;
    }
  }
  for (const auto& ty : tally) {
    EXPECT_LT(ty.maxInner, 0.05L) << ty.sys << ": largest difference in metres";
    // Evaluated near the end of a shifted window, the eccentric Galileo
    // E14 reaches 12 cm in the first interval of the day.
    EXPECT_LT(ty.maxEdge, 0.25L) << ty.sys << ": largest difference in metres";
    // Only windows holding one of C11's 0, 0, 0 records give no position.
    EXPECT_GT(ty.compared, ty.eligible * 99 / 100) << ty.sys;
    std::printf("  %c: %d of %d dropped-epoch positions compared, largest difference %.4Lf m "
                "(%.4Lf m in the first and last five intervals)\n",
                ty.sys, ty.compared, ty.eligible, ty.maxInner, ty.maxEdge);
  }
}

// Weights kept from the previous computation change nothing: every
// satellite at every epoch, computed epoch by epoch (weights reused) and
// satellite by satellite (weights new at each call), gives the same bits.
TEST(sp3RealFiles, SameValuesInAnyOrderOfComputation) {
  TU_SHARED_OR_SKIP(path, kCod);
  sp3 a, b;
  ReadInto(a, path);
  ReadInto(b, path);
  myList<rSat> sats;
  a.GetSats(sats);
  const mjd t0 = a.GetStartEpoch();
  // 40 epochs at 1234.5 s reach 48145.5 s, well inside the day. Apart from the first, none falls
  // on a 300 s epoch, so nearly all the values come from real interpolation.
  const int nT = 40;
  std::vector<xyz> byEpoch, byEpochV;
  for (int t = 0; t < nT; ++t)
    for (int32_t k = 0; k < sats.Length(); ++k) {
      mjd e = t0;
      e += static_cast<long double>(t * 1234.5L);
      xyz x, v;
      a.CalcSatPosition(sats(k), e, x, v);
      // A refused position is stored as -1 in all four fields, so a result that exists in one
      // order and not in the other fails the comparison.
      byEpoch.push_back(a.GetPositionStatus() ? x : xyz(-1, -1, -1, -1));
      byEpochV.push_back(v);
    }
  for (int32_t k = 0; k < sats.Length(); ++k)
    for (int t = 0; t < nT; ++t) {
      mjd e = t0;
      e += static_cast<long double>(t * 1234.5L);
      xyz x, v;
      b.CalcSatPosition(sats(k), e, x, v);
      // The first loop stored the results epoch by epoch, so satellite k at epoch t is entry t *
      // nSat + k. With the 118 satellites of this file, t = 2 and k = 5 give entry 241.
      const size_t i = static_cast<size_t>(t) * static_cast<size_t>(sats.Length()) +
                       static_cast<size_t>(k);
      const xyz want = byEpoch[i];
      const xyz got = b.GetPositionStatus() ? x : xyz(-1, -1, -1, -1);
      ASSERT_TRUE(want.GetX() == got.GetX() && want.GetY() == got.GetY() &&
                  want.GetZ() == got.GetZ() && want.GetT() == got.GetT())
          << k << " " << t;
      if (b.GetPositionStatus()) {
        ASSERT_TRUE(byEpochV[i].GetX() == v.GetX() && byEpochV[i].GetZ() == v.GetZ());
      }
    }
}
