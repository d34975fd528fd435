// GLONASS slot, code-phase bias and phase-shift records.
#include "rinex4/rxRFreqChannel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "functions/LineReader.h"
#include "rinex4/rxRCodPhsBias.h"
#include "rinex4/rxSysPhaseShift.h"
#include "rxTestLines.h"
#include "testutil.h"

namespace {

using rxt::H;
using rxt::Print;
using rxt::ReadRecord;
// The label is 20 characters long, so each such line is 80 characters plus its newline. The tests
// cut the expected next line at 80 for that reason.
std::string G(const std::string& head) { return H(head, "GLONASS SLOT / FRQ #"); }
// This label has 17 characters, so a line is 77 characters plus its newline, which is where the 77
// in the tests below comes from.
std::string P(const std::string& head) { return H(head, "SYS / PHASE SHIFT"); }

// 24 GLONASS entries as the ESBC file lists its slots.
const std::string kSlots24 =
    G(" 24 R01  1 R02 -4 R03  5 R04  6 R05  1 R06 -4 R07  5 R08  6") +
    G("    R09 -2 R10 -7 R11  0 R12 -1 R13 -2 R14 -7 R15  0 R16 -1") +
    G("    R17  4 R18 -3 R19  3 R20  2 R21  4 R22 -3 R23  3 R24  2");

}  // namespace

// Each case puts a further line after the record and checks that ReadRecord gets it back unread.
// That shows the count in columns 1-3 decides how many lines Set takes: 24 entries at eight a line
// take three, 8 take one. In the third case the extra line looks like a continuation, yet a count
// of 24 must leave it alone.
TEST(rxRFreqChannel, CountsConsumeTheirLines) {
  struct Case { std::string text; int n; std::string next; };
  std::string after = G(" 99 next line");
  Case cases[] = {
      {kSlots24 + after, 24, after},
      {G("  8 R01  1 R02 -4 R03  5 R04  6 R05  1 R06 -4 R07  5 R08  6") + after, 8, after},
      {kSlots24 + G("    125 -5") + after, 24, G("    125 -5")},
  };
  for (const Case& c : cases) {
    rxRFreqChannel f;
    std::string next = ReadRecord(f, c.text, "fc_count.txt");
    EXPECT_TRUE(f.IsSet());
    EXPECT_EQ(c.n, f.nSat);
    EXPECT_EQ(c.n, f.Sat.Length());
    EXPECT_EQ(c.n, f.FrChannel.Length());
    // ReadRecord hands the next line back without its newline, so the newline is dropped from the
    // expected text too.
    EXPECT_EQ(c.next.substr(0, c.next.size() - 1), next);
  }
  rxRFreqChannel f;
  std::string text = kSlots24;
  // Overwrites the count in columns 2-3, turning 24 into 25, so that the fourth line now belongs
  // to the record.
  text.replace(1, 2, "25");
  ReadRecord(f, text + G("    125 -5"), "fc_25.txt");
  ASSERT_EQ(25, f.nSat);
  rSat r25;
  r25 = "R25";
  EXPECT_TRUE(f.Sat(24) == r25) << "the older digit code 1 reads as R";
  bool ok = false;
  EXPECT_EQ(-5.0, f.GetFreqChannel(r25, ok));
  EXPECT_TRUE(ok);
  rSat r10;
  r10 = "R10";
  EXPECT_EQ(-7.0, f.GetFreqChannel(r10, ok));
  rSat r26;
  r26 = "R26";
  // 0 is also a real channel (R11 has it), so a caller can tell a missing satellite from channel 0
  // by the flag alone.
  EXPECT_EQ(0.0, f.GetFreqChannel(r26, ok));
  EXPECT_FALSE(ok);
}

TEST(rxRFreqChannel, SummaryAndHeaderLines) {
  rxRFreqChannel f;
  ReadRecord(f, kSlots24, "fc_sum.txt");
  // The summary breaks after eleven satellites, so 24 come out as 11, 11 and 2, whereas the header
  // form keeps eight a line. A blank line closes the summary.
  EXPECT_TRUE(tu::SameText(
      "  # of GLONASS frequency channels: 24\n"
      "                                 : R01  1 R02 -4 R03  5 R04  6 R05  1 R06 -4 R07  5 R08  6 R09 -2 R10 -7 R11  0\n"
      "                                 : R12 -1 R13 -2 R14 -7 R15  0 R16 -1 R17  4 R18 -3 R19  3 R20  2 R21  4 R22 -3\n"
      "                                 : R23  3 R24  2\n"
      "\n",
      Print(f, rxRFreqChannel::SUM)));
  EXPECT_TRUE(tu::SameText(kSlots24, Print(f, rxRFreqChannel::RINEX)));
  rxRFreqChannel g;
  std::string three = G("  3 R01  1 R02 -4 R03  5");
  ReadRecord(g, three, "fc_3.txt");
  EXPECT_EQ(three, Print(g, rxRFreqChannel::RINEX));
}

TEST(rxRFreqChannel, CountZeroAndNegativeCount) {
  rxRFreqChannel f;
  std::string after = G("  1 R01  1");
  // A count of zero takes just its own line; the entry line after it must still be there for the
  // next read.
  EXPECT_EQ(after.substr(0, 80), ReadRecord(f, G("  0") + after, "fc_0.txt"));
  // A record read with no satellites still counts as set, which keeps it apart from one that was
  // not read at all.
  EXPECT_TRUE(f.IsSet());
  EXPECT_EQ(0, f.nSat);
  EXPECT_EQ(0, f.Sat.Length());
  EXPECT_EQ("  # of GLONASS frequency channels: 0\n                                 :\n\n",
            Print(f, rxRFreqChannel::SUM));
  EXPECT_EQ(G("  0"), Print(f, rxRFreqChannel::RINEX)) << "label in column 61";

  // A negative count ends the process with status 1, so the read runs in a child and the test
  // looks at its status and error text.
  tu::ChildResult r = tu::InChild([] {
    rxRFreqChannel g;
    ReadRecord(g, G(" -3 R01  1 R02 -4 R03  5"), "fc_neg.txt");
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("Function:   rxRFreqChannel::Set(char*,ifstream&)",
                         "Number of GLONASS satellites >-3< must not be negative!"),
            r.err);
}

TEST(rxRFreqChannel, CountBeyondTheHeaderEndsInTheSatelliteValidation) {
  // More entries than the record holds: the entries that follow read as
  // blanks, whether the record meets the end of the header, the end of the
  // file or a short line.
  // The message names the field and the record.
  const std::string tails[] = {H("", "END OF HEADER"), std::string(), "    R09 -2\n"};
  // Entries start in column 5 and are seven columns apart. The ninth therefore opens the
  // continuation line in columns 5-7, which is blank in the first two tails. The third tail does
  // supply R09, so the tenth entry, in columns 12-14, is the first one missing.
  const char* cols[] = {"5-7", "5-7", "12-14"};
  for (int k = 0; k < 3; ++k) {
    std::string tail = tails[k];
    tu::ChildResult r = tu::InChild([tail] {
      rxRFreqChannel g;
      ReadRecord(g, G(" 10 R01  1 R02 -4 R03  5 R04  6 R05  1 R06 -4 R07  5 R08  6") + tail,
                 "fc_over.txt");
    });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(tu::ErrFrame("Function:   rxRFreqChannel::Set(char*,ifstream&)",
                           std::string("Satellite number (PRN/SLOT) >  < UNDEFINED! Satellite "
                                       "field >   < of columns ") +
                               cols[k] + " in GLONASS SLOT / FRQ # record!"),
              r.err);
  }
}

TEST(rxRFreqChannel, PrintOutAndCrLf) {
  rxRFreqChannel f;
  std::ostringstream a;
  char val[] = " header";
  // A record not yet set prints --- in place of the value passed in. After a successful read the
  // same call prints the value itself, whose own leading blank separates it from the title.
  f.PrintOut("Channels from:", val, a);
  EXPECT_EQ("Channels from: ---\n", a.str());
  std::string text = G("  9 R01  1 R02 -4 R03  5 R04  6 R05  1 R06 -4 R07  5 R08  6");
  // Puts the carriage return before the newline, after the label. The count of 9 forces a
  // continuation line, where the carriage return directly follows the last number and must not
  // disturb it.
  text.insert(text.size() - 1, "\r");
  ReadRecord(f, text + "    R09 -2\r\n", "fc_crlf.txt");
  ASSERT_EQ(9, f.nSat);
  EXPECT_EQ(-2.0, f.FrChannel(8));
  std::ostringstream b;
  f.PrintOut("Channels from:", val, b);
  EXPECT_EQ("Channels from: header\n", b.str());
}

TEST(rxRCodPhsBias, ReadsTheFourBiases) {
  rxRCodPhsBias b;
  std::ostringstream none;
  // An unset record prints nothing, not even a blank labelled line.
  none << b;
  EXPECT_EQ("", none.str());
  char line[2048];
  std::strcpy(line, H(" C1C  -71.940 C1P  -71.940 C2C  -71.940 C2P  -71.940",
                      "GLONASS COD/PHS/BIS").c_str());
  b.Set(line);
  EXPECT_TRUE(b.isC1C && b.isC1P && b.isC2C && b.isC2P);
  EXPECT_DOUBLE_EQ(-71.94, b.C2P);
  std::ostringstream os;
  os << b;
  EXPECT_EQ(H(" C1C  -71.940 C1P  -71.940 C2C  -71.940 C2P  -71.940", "GLONASS COD/PHS/BIS"),
            os.str());

  // The child lets the warning on stderr and the printed record on stdout be checked separately.
  // An unknown type is just a warning: the status stays 0 and the entries after it are still read.
  tu::ChildResult r = tu::InChild([] {
    rxRCodPhsBias c;
    char l[2048];
    // The types stand out of their usual order with one 13-column field left blank, so a bias has
    // to be matched by its code and not by its position.
    std::strcpy(l, H(" C2P    1.250              L1C    3.000 C1C   -0.500",
                     "GLONASS COD/PHS/BIS").c_str());
    c.Set(l);
    std::cout << c.isC1C << c.isC1P << c.isC2C << c.isC2P << "|" << c;
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(tu::WarnFrame("Function:   rxRCodPhsBias::Set(char*)",
                          "Observation type: L1C UNDEFINED!"),
            r.err);
  // The flags read 1001 because C1C and C2P were found. Printing restores the fixed order and
  // closes the gaps left by absent types.
  EXPECT_EQ("1001|" + H(" C1C   -0.500 C2P    1.250", "GLONASS COD/PHS/BIS"), r.out);
}

TEST(rxSysPhaseShift, CountZeroLeavesNoSatellites) {
  rxSysPhaseShift p;
  EXPECT_EQ(-1, p.ObsType);
  // Fills the object with two satellites first, so that the next read into the same object has
  // something to clear.
  ReadRecord(p, P("G L1C  0.25000  02 G01 G02"), "ps_2.txt");
  EXPECT_EQ(2, p.Sat.Length());
  ReadRecord(p, P("G L1C  0.25000"), "ps_0.txt");
  EXPECT_TRUE(p.IsSet());
  EXPECT_EQ('G', p.sysIdent);
  EXPECT_STREQ("L1C", p.rObs);
  EXPECT_DOUBLE_EQ(0.25, p.PhShift);
  EXPECT_EQ(0, p.nSat);
  EXPECT_EQ(0, p.Sat.Length()) << "no satellite of the earlier record stays";
  std::ostringstream os;
  os << p;
  // A count of zero is printed as blanks, not as a digit.
  EXPECT_EQ(P("G L1C  0.25000"), os.str());
}

TEST(rxSysPhaseShift, SatellitesOverTwoLines) {
  rxSysPhaseShift p;
  // Ten satellites fit on a line, from column 20 in steps of four, and the other two continue at
  // column 20 of the next line. The numbers skip E06 and E10, so index 11 holds E14.
  std::string rec = P("E L8Q -0.25000  12 E01 E02 E03 E04 E05 E07 E08 E09 E11 E12") +
                    P("                   E13 E14");
  std::string after = P("G L2X -0.25000");
  EXPECT_EQ(after.substr(0, 77), ReadRecord(p, rec + after, "ps_12.txt"));
  ASSERT_EQ(12, p.Sat.Length());
  rSat e14;
  e14 = "E14";
  EXPECT_TRUE(p.Sat(11) == e14);
  std::ostringstream os;
  os << p;
  EXPECT_TRUE(tu::SameText(rec, os.str()));
  rxSysPhaseShift copy(p), assigned;
  assigned = p;
  EXPECT_EQ(12, copy.Sat.Length());
  EXPECT_TRUE(assigned.Sat(11) == e14);
  rxSysPhaseShift ten;
  // Exactly ten satellites fill the line, and the reader must not fetch a continuation line for
  // them.
  std::string one = P("C L2I  0.00000  10 C01 C02 C03 C04 C05 C06 C07 C08 C09 C10");
  EXPECT_EQ(after.substr(0, 77), ReadRecord(ten, one + after, "ps_10.txt"));
}

TEST(rxSysPhaseShift, EmptyLinesBadLettersAndCounts) {
  // A system letter with nothing after it makes a line empty, with or without padding and label;
  // an observation code is enough to make it count as filled.
  EXPECT_TRUE(rxSysPhaseShift::IsEmptyLine(P("G").c_str()));
  EXPECT_TRUE(rxSysPhaseShift::IsEmptyLine("R"));
  EXPECT_FALSE(rxSysPhaseShift::IsEmptyLine(P("G L1C").c_str()));
  const char* place = "Function:   rxSysPhaseShift::DecodePhShifts(char*,ifstream&)";
  struct Case { std::string line; std::string place; std::string msg; };
  // The column numbers follow from the layout: with a count of 3 and two satellites given, the
  // third is missed in columns 28-30 (20 + 2 * 4). With a count of 11 the eleventh would open a
  // second line, so columns 20-22 are named although the file has ended.
  Case cases[] = {
      {P("g L1C  0.25000"), place,
       "Satellite system identificator >g< UNDEFINED! (SYS / PHASE SHIFT record)"},
      {P("M L1C  0.25000"), place,
       "Satellite system identificator >M< UNDEFINED! (SYS / PHASE SHIFT record)"},
      {P("G L1C  0.25000  -1 G01"), place, "Number of satellites >-1< must not be negative!"},
      {P("G L1C  0.25000  03 G01 G02") + H("", "END OF HEADER"), place,
       "Satellite number (PRN/SLOT) >  < UNDEFINED! Satellite field >   < of columns 28-30 "
       "in SYS / PHASE SHIFT record!"},
      {P("G L1C  0.25000  11 G01 G02 G03 G04 G05 G06 G07 G08 G09 G10"), place,
       "Satellite number (PRN/SLOT) >  < UNDEFINED! Satellite field >   < of columns 20-22 "
       "in SYS / PHASE SHIFT record!"},
  };
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild([c] {
      rxSysPhaseShift p;
      ReadRecord(p, c.line, "ps_bad.txt");
    });
    EXPECT_EQ(1, r.status) << c.line;
    EXPECT_EQ(tu::ErrFrame(c.place, c.msg), r.err);
  }
}
