// Command-line keyword parameter.
#include "pgminc/pEnum.h"

#include <sstream>
#include <string>

#include "testutil.h"

namespace {
// The order of calls matters. METER is defined first and so wins when a value holds both keywords,
// and SetDefault can only follow SetList, because an empty list ends the run.
void Units(pEnum& u) {
  u.SetList("METER", "Meters");
  u.SetList("CYCLE", "Cycles");
  u.SetDefault("CYCLE");
}
}  // namespace

TEST(pEnum, ChoosesTheFirstDefinedKeywordInTheUpperCasedValue) {
  struct Case {
    // "CYCLEMETER" holds both keywords and gives METER: the order of definition decides, not the
    // position in the value. "meters" matches because the value is turned to upper case and only
    // has to contain the keyword.
    const char* arg;
    const char* chosen;
  } cases[] = {{"-umeters", "METER"}, {"-uCYCLES", "CYCLE"}, {"-uCYCLEMETER", "METER"},
               {"-UMeter", "METER"}};
  for (const Case& c : cases) {
    pEnum u;
    Units(u);
    u.Parse(c.arg, 2, false, "", "");
    EXPECT_TRUE(u.IsSet()) << c.arg;
    EXPECT_TRUE(u.TestParse(c.chosen)) << c.arg;
  }
}

TEST(pEnum, ValueWithoutKeywordKeepsTheChoice) {
  for (const char* arg : {"-uXYZ", "-u"}) {
    pEnum u;
    Units(u);
    tu::ChildResult r = tu::InChild([&] {
      u.Parse(arg, 2, true, "F()", "U: ");
      std::cout << u.IsSet() << u.TestParse("CYCLE");
    });
    // For "-u" the position equals the length, which substr allows, and the result is empty.
    std::string quoted = std::string(arg).substr(2) == "XYZ" ? "XYZ" : "";
    // The 0 says that the parameter is still unset, the 1 that the default CYCLE is still the
    // choice.
    EXPECT_EQ(r.out, "01");
    EXPECT_EQ(r.err, tu::WarnFrame("Function:   pEnum::Parse(...)",
                                   "Input type of ENUM >" + quoted +
                                       "< data does not match any of predefined!"));
  }
}

TEST(pEnum, DefaultsAndEcho) {
  pEnum u;
  Units(u);
  EXPECT_FALSE(u.TestParse("METER"));
  EXPECT_TRUE(u.TestParse("CYCLE"));
  std::ostringstream out;
  // A default does not count as a given value, so the echo shows dashes here although CYCLE is
  // chosen.
  u.Print("  Unit: ", out);
  tu::ChildResult r = tu::InChild([&] {
    u.Parse("-uMETER", 2, true, "ParseArguments()", "Output phase observations UNIT: ");
  });
  EXPECT_EQ(r.err, "Velkarn :: ParseArguments()() : Output phase observations UNIT:  Meters\n");
  // The call above changed only the child's copy, so the option is parsed again before the echo.
  u.Parse("-uMETER", 2, false, "", "");
  u.Print("  Unit: ", out);
  EXPECT_EQ(out.str(), "  Unit:  ---\n  Unit: Meters\n");

  pEnum d;
  Units(d);
  // For a default the search runs the other way: the text may be a part of a keyword, so "CYC"
  // finds CYCLE. An empty text is part of any keyword and takes the first, METER.
  d.SetDefault("CYC");
  EXPECT_TRUE(d.TestParse("CYCLE"));
  d.SetDefault("");
  EXPECT_TRUE(d.TestParse("METER"));
  r = tu::InChild([&] {
    // The default is compared without a change of case, so "cycle" fits nothing and METER, chosen
    // just before, stays.
    d.SetDefault("cycle");
    std::cout << d.TestParse("METER");
  });
  EXPECT_EQ(r.out, "1");
  EXPECT_EQ(r.err, tu::WarnFrame("Function:   pEnum::SetDefault(...)",
                                 "Default type of ENUM >cycle< data does not match any of predefined!"));
}

TEST(pEnum, ErrorsWithoutKeywords) {
  pEnum u;
  // A missing keyword list ends the run with status 1, while a value that fits no keyword only
  // brings a warning.
  tu::ChildResult r = tu::InChild([&] { u.Parse("-uMETER", 2, false, "", ""); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, tu::ErrFrame("Function:   pEnum::Parse(...)",
                                "List of ENUM values has NOT been SET/DEFINED!"));
  r = tu::InChild([&] { u.SetDefault("CYCLE"); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, tu::ErrFrame("Function:   pEnum::SetDefault(...)",
                                "List of ENUM values has NOT been SET/DEFINED!"));
}

TEST(pEnum, OverLongValueIsRefused) {
  pEnum u;
  Units(u);
  // The value has 600 + 5 = 605 characters and does end in a keyword, but the length is tested
  // first and the keyword is not taken.
  std::string arg = "-u" + std::string(600, 'm') + "METER";
  tu::ChildResult r = tu::InChild([&] {
    u.Parse(arg.c_str(), 2, false, "", "");
    std::cout << u.IsSet();
  });
  EXPECT_EQ(r.out, "0");
  EXPECT_EQ(r.err, tu::WarnFrame("Function:   pEnum::Parse(...)",
                                 "Input value >" + std::string(40, 'm') +
                                     "... [605 characters]< LONGER THAN 511 characters - IGNORED!"));
}

TEST(pEnum, ResetEmptiesTheTable) {
  pEnum u;
  Units(u);
  u.Parse("-uMETER", 2, false, "", "");
  u.Reset();
  // The keywords are gone after Reset, so SetList has to be called again before the next Parse.
  EXPECT_EQ(u.nType, 0);
  EXPECT_EQ(u.tParse.Length(), 0);
  EXPECT_TRUE(u.IsSet());
}
