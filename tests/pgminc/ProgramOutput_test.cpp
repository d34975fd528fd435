// Console report layout: the title box, section titles, headings and rules,
// compared whole with the expected files under tests/data/pgminc.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "pgminc/ProgramOutput.h"
#include "testutil.h"

namespace {
// The date of the run, masked so that the title compares with a fixed file.
std::string MaskDate(const std::string& s) {
  // The date must be followed by exactly two blanks before the time for the pattern to match. The
  // mask has as many characters as the text it replaces, ten for the date and eight for the time,
  // so the columns of the title box stay where they were.
  static const std::regex date("DATE: \\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d");
  return std::regex_replace(s, date, "DATE: ####-##-##  ##:##:##");
}

void SetTitleTexts(const char* name, const char* desc, const char* author, const char* vdate,
                   const char* release) {
  // sizeof gives the buffer length only because the POut texts are arrays. snprintf cuts a text
  // that is too long and still ends it with a null character.
  std::snprintf(POut::ProgramName, sizeof POut::ProgramName, "%s", name);
  std::snprintf(POut::ProgramDescription, sizeof POut::ProgramDescription, "%s", desc);
  std::snprintf(POut::Author, sizeof POut::Author, "%s", author);
  std::snprintf(POut::ValidationDate, sizeof POut::ValidationDate, "%s", vdate);
  std::snprintf(POut::Release, sizeof POut::Release, "%s", release);
}
}  // namespace

TEST(ProgramTitle, BoxWithTheProgramTexts) {
  tu::ChildResult r = tu::InChild([] {
    SetTitleTexts("Velkarn", "RINEX [3|4].XX EXTRACTOR/PRINTER", "Arvod Metlin, DQR - Tavs PLVTR",
                  "2017 - 20XX", "23 APR 2025");
    ProgramTitle();
  });
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("pgminc/ProgramTitle.txt")), MaskDate(r.out)));
  EXPECT_EQ("", r.err);
}

TEST(ProgramTitle, LongNameShiftsItsRowAndNumbersTurnFixed) {
  tu::ChildResult r = tu::InChild([] {
    // The name has 49 characters. A field width is only a minimum, so the name is printed whole
    // and pushes the rest of its row to the right.
    SetTitleTexts("A program name well beyond thirty-five characters", "DESC", "", "", "");
    ProgramTitle();
    // By default 1.5 would print as "1.5". The expected "1.500000" shows that the title leaves
    // std::cout in fixed notation, which later output inherits.
    std::cout << 1.5 << "\n";
  });
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("pgminc/ProgramTitleLong.txt")) + "1.500000\n",
                           MaskDate(r.out)));
}

TEST(ProgramTitle, StartTextsAreEmpty) {
  // These buffers are read in the test process itself. The texts set by the tests above were
  // written in child runs and do not arrive here.
  for (const char* s : {POut::ProgramName, POut::ProgramDescription, POut::Author,
                        POut::ValidationDate, POut::Release})
    EXPECT_STREQ("", s);
}

TEST(Headings, RulesTitlesAndUnderlines) {
  tu::ChildResult r = tu::InChild([] {
    PrintChar('-', 0, 4);
    std::cout << "|\n";
    PrintChar('-', 3, 0);
    PrintCharNoEndl('*', 2, 1);
    std::cout << "|\n";
    ProgramSubTitle("RINEX [3|4].XX FILE SUMMARY", 0);
    ProgramSubTitle("INDENTED", 3);
    ProgramSubSubTitle("", 0);
    ProgramSubSubTitle("INPUT PARAMETERS", 0);
    ProgramSubSubTitle("Indented heading", 2);
    ProgramSubSubSubTitle("HEADER SECTION SUMMARY:", 0);
    ProgramSubSubTitleOver("Over", 1);
    TableLabelLine("Table");
    TableLabelLine("Table", 3);
  });
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("pgminc/Headings.txt")), r.out));
}

TEST(PrintChar, OnStreamsLeavesABlankFill) {
  // The inner block closes the file before it is read back, so nothing is still waiting in the
  // stream's buffer.
  std::string p = tu::Scratch("PrintChar_rule.txt");
  {
    std::fstream f(p, std::ios::out | std::ios::trunc);
    // The count stands before the stream and the indent after it: five dashes with no indent, then
    // two equal signs after two blanks. Only PrintChar ends its line, so the 7 lands behind "==".
    PrintChar('-', 5, f, 0);
    PrintCharNoEndl('=', 2, f, 2);
    f << std::setw(3) << 7 << "\n";
  }
  EXPECT_EQ("-----\n  ==  7\n", tu::ReadFile(p));
  std::ostringstream os;
  // The fill starts as '0' to show that it is neither used for the indent nor put back: three
  // blanks come before "##", and the 1 is padded to " 1", not "01". The count of -1 writes
  // nothing, not even a line end.
  os << std::setfill('0');
  PrintChar('#', 2, os, 3);
  PrintChar('#', -1, os, 0);
  os << std::setw(2) << 1;
  EXPECT_EQ("   ##\n 1", os.str()) << "the indent is blanks and the fill ends blank";
}
