// rSat: parse of the three-character field, validation frames, compare and
// the two print styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <sstream>

#include "gdata/myList.h"
#include "gdata/rSat.h"
#include "testutil.h"

namespace {

const char kPlace[] = "Function:   rSat::TestSat()";

rSat Parse(const char* t) {
  rSat s;
  s = t;
  return s;
}

std::string Print(const rSat& s, uint16_t style = rSns::NEWSTYLE) {
  uint16_t keep = rSns::StyleType;
  rSns::StyleType = style;
  std::ostringstream os;
  os << s;
  rSns::StyleType = keep;
  return os.str();
}

// Runs f in a child and checks that it ends with status 1 and the frame.
void ExpectError(const std::function<void()>& f, const std::string& msg) {
  tu::ChildResult r = tu::InChild(f);
  EXPECT_EQ(1, r.status) << msg;
  EXPECT_TRUE(tu::SameText(tu::ErrFrame(kPlace, msg), r.err));
}

}  // namespace

TEST(rSat, ParsesLetterAndOlderDigitForms) {
  struct Case {
    const char* text;
    char sys;
    unsigned short prn;
  } cases[] = {
      {"G05", 'G', 5},  {"G 5", 'G', 5},  {" 05", 'G', 5},  {" 12", 'G', 12},
      {"R12", 'R', 12}, {"112", 'R', 12}, {"201", 'E', 1},  {"399", 'C', 99},
      {"420", 'S', 20}, {"503", 'J', 3},  {"607", 'I', 7},  {"g05", 'g', 5},
      {"C45 trailing text", 'C', 45},
  };
  for (const Case& c : cases) {
    rSat s = Parse(c.text);
    EXPECT_EQ(c.sys, s.GetISys()) << c.text;
    EXPECT_EQ(c.prn, s.GetSPrn()) << c.text;
  }
}

TEST(rSat, InvalidIdentifiersEndTheRunWithTheirFrame) {
  struct Case {
    const char* text;
    const char* msg;
  } cases[] = {
      {"G00", "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
      {"G:9", "Satellite number (PRN/SLOT) >:9< UNDEFINED!"},
      {"X05", "Satellite system identificator >X< UNDEFINED!"},
      {"X00", "Satellite system identificator >X< UNDEFINED!"},
      // Non-digits whose codes would give a number in range are refused.
      {"G0:", "Satellite number (PRN/SLOT) >0:< UNDEFINED!"},
      {"G1/", "Satellite number (PRN/SLOT) >1/< UNDEFINED!"},
      // A blank units digit, or a blank field, is shown as written, not as
      // the number that the arithmetic on its codes yields.
      {"G1 ", "Satellite number (PRN/SLOT) >1 < UNDEFINED!"},
      {"G  ", "Satellite number (PRN/SLOT) >  < UNDEFINED!"},
      // Short texts: nothing past the terminator is read.
      {"G5", "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
      {"G", "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
      {"", "Satellite system identificator >< UNDEFINED!"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ExpectError([text] {
      // Exactly sized heap copy, so a read past the end would be caught.
      char* buf = new char[text.size() + 1];
      std::copy(text.c_str(), text.c_str() + text.size() + 1, buf);
      rSat s;
      s = buf;
      delete[] buf;
    }, c.msg);
  }
  ExpectError([] { rSat s('E', 100); }, "Satellite number (PRN/SLOT) >100< UNDEFINED!");
  ExpectError([] { rSat s(0, 5); }, "Satellite system identificator >< UNDEFINED!");
}

TEST(rSat, CopiesOfAnUnassignedIdentifierEndTheRun) {
  const std::string msg = "Satellite system identificator >< UNDEFINED!";
  ExpectError([] {
    rSat d;
    rSat copy(d);
  }, msg);
  ExpectError([] {
    rSat d, e;
    e = d;
  }, msg);
  // A list copy copies every element.
  ExpectError([] {
    myList<rSat> l(2, 1, rSat());
  }, msg);
  // Self-assignment does nothing, so it does not validate.
  tu::ChildResult r = tu::InChild([] {
    rSat d;
    rSat& alias = d;
    d = alias;
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
}

TEST(rSat, CompareAndSystemTests) {
  rSat g5 = Parse("G05"), lower = Parse("g05"), g12 = Parse("G12"), r1 = Parse("R01");
  EXPECT_TRUE(g5 == Parse("G 5"));
  EXPECT_TRUE(g5 != lower);
  EXPECT_TRUE(g5 < g12);
  EXPECT_TRUE(g12 > g5);
  EXPECT_TRUE(g12 < r1);  // 'G' before 'R'
  EXPECT_FALSE(g5 < g5);
  EXPECT_FALSE(g5 > g5);

  EXPECT_TRUE(g5 == "G05");
  EXPECT_FALSE(g5 == "G 5");  // no blank in the tens position here
  EXPECT_FALSE(g5 == "g05");
  EXPECT_FALSE(g5 == "G0");   // short text: not equal, nothing past its end
  EXPECT_FALSE(g5 == static_cast<const char*>(nullptr));

  struct Case {
    const char* text;
    int system;  // index into the seven tests, -1 for none
  } cases[] = {{"G01", 0}, {"R01", 1}, {"S20", 2}, {"E01", 3}, {"C01", 4},
               {"J01", 5}, {"I01", 6}, {"g01", -1}, {"r01", -1}};
  for (const Case& c : cases) {
    rSat s = Parse(c.text);
    bool got[7] = {s.isGPSSat(), s.isGLNSat(), s.isSBSSat(), s.isGALSat(),
                   s.isBDSSat(), s.isQZSSat(), s.isIRNSat()};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(k == c.system, got[k]) << c.text << " test " << k;
  }
}

TEST(rSat, PrintsBothStyles) {
  struct Case {
    const char* text;
    const char* newStyle;
    const char* oldStyle;
  } cases[] = {
      {"G05", "G05", " 05"}, {"R12", "R12", "112"}, {"E01", "E01", "201"},
      {"C30", "C30", "330"}, {"S20", "S20", "420"}, {"J02", "J02", "502"},
      {"I09", "I09", "609"}, {"g05", "g05", "05"},
  };
  for (const Case& c : cases) {
    rSat s = Parse(c.text);
    EXPECT_EQ(c.newStyle, Print(s)) << c.text;
    EXPECT_EQ(c.oldStyle, Print(s, rSns::OLDSTYLE)) << c.text;
  }
  EXPECT_EQ(rSns::NEWSTYLE, rSns::StyleType);
}

TEST(rSat, PrintLeavesBlankFillAndIgnoresAdjustment) {
  std::ostringstream os;
  os << std::left << std::setfill('*') << Parse("G05") << "|" << std::setw(4) << 7 << "|";
  EXPECT_EQ("G05|7   |", os.str());
  std::ostringstream right;
  right << std::setw(5) << Parse("E11") << std::setw(3) << 1;
  EXPECT_EQ("    E11  1", right.str());
}
