// The option grammar: every option reaches its parameter, in either case.
#include "fGetFiles.h"

#include <string>
#include <vector>

#include "Velkarn.h"
#include "testutil.h"

namespace {
// Turns option strings into an argv, has ParseArguments fill a settings object from it and checks
// the result. Parse puts the program name at index 0, and its pointers lead into its own copy of
// the strings, so they hold only until it returns. Each test parses inside tu::InChild, prints the
// fields there and compares the captured text.
void Parse(Velkarn& rp, std::vector<std::string> args) {
  std::vector<const char*> argv{"Velkarn"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  ParseArguments(rp, static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(fGetFiles, EveryOptionSetsItsParameter) {
  for (bool upper : {false, true}) {
    std::vector<std::string> args = {"-ra", "-eb", "-cc", "-pG01", "-ts2017-02-19", "-te2017-02-20",
                                     "-ti5", "-tr0.5", "-uCYCLE", "-v", "-h"};
    const char subs[] = "grecsji";
    for (const char* s = subs; *s; ++s) {
      args.push_back(std::string("-o") + *s + "C1C");
      args.push_back(std::string("-f") + *s + "out_" + *s);
    }
    if (upper)
      for (std::string& a : args) {
        // Only switch letters are raised, with a second one for "-o", "-f" and "-t"; values keep
        // their case, so both rounds expect the same text.
        a[1] = static_cast<char>(std::toupper(a[1]));
        if (a[1] == 'O' || a[1] == 'F' || a[1] == 'T') a[2] = static_cast<char>(std::toupper(a[2]));
      }
    Velkarn rp;
    tu::ChildResult r = tu::InChild([&] {
      Parse(rp, args);
      // The fields print without separators: "abc", 1 GPS satellite, start set (1), end day 57804
      // (2017-02-20), interval 5, threshold 0.5, then three flags as 111.
      std::cout << rp.rName.Rec << rp.peFileName.Rec << rp.gfcName.Rec << rp.Sat.nRecG
                << rp.eStart.isSet << rp.eEnd.Rec.GetMJDay() << rp.Interval.Rec << rp.eRound.Rec
                << rp.oUnit.IsSet() << rp.Verbose.IsSet() << rp.Help.IsSet() << "|";
      pObsG* obs[] = {&rp.ObsG, &rp.ObsR, &rp.ObsE, &rp.ObsC, &rp.ObsS, &rp.ObsJ, &rp.ObsI};
      pChars* files[] = {&rp.oFileG, &rp.oFileR, &rp.oFileE, &rp.oFileC,
                         &rp.oFileS, &rp.oFileJ, &rp.oFileI};
      for (int k = 0; k < 7; ++k) std::cout << obs[k]->ObsT.GetSystem() << files[k]->Rec << " ";
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "abc115780450.5111|Gout_g Rout_r Eout_e Cout_c Sout_s Jout_j Iout_i ")
        << "upper " << upper;
  }
}

TEST(fGetFiles, RepeatedOptionsFollowTheirParameterRules) {
  Velkarn rp;
  tu::ChildResult r = tu::InChild([&] {
    // The later "-r", "-ti" and "-p" win. The second "-p" replaces the whole list, so the counts
    // print as 0 GPS and 1 Galileo.
    Parse(rp, {"-rfirst", "-rsecond", "-uMETER", "-uXYZ", "-ti1", "-ti2", "-pG01,G02", "-pE05"});
    std::cout << rp.rName.Rec << " " << rp.oUnit.TestParse("METER") << " " << rp.Interval.Rec << " "
              << rp.Sat.nRecG << rp.Sat.nRecE;
  });
  EXPECT_EQ(r.out, "second 1 2 01");
}
