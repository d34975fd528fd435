// Command-line satellite list: parse, system lists, echo, checks.
#include "pgminc/pSats.h"

#include <sstream>
#include <string>

#include "testutil.h"

namespace {
// The list operator reads its layout from the shared iomlns::PrintType, which stays at RAW after
// the call. RAW gives the count, a ">" and the elements, so a list of two reads "  2 > G01 G02".
std::string Raw(const myList<rSat>& l) {
  iomlns::PrintType = iomlns::RAW;
  std::ostringstream s;
  s << l;
  return s.str();
}
}  // namespace

TEST(pSats, HelpExampleFillsTheSystemLists) {
  pSats p;
  // The 2 matches the length of the "-p" prefix, after which the identifiers begin.
  p.Parse("-pG01,G02,E10,E15,R24,R09,C05", 2, false, "", "");
  EXPECT_TRUE(p.IsSet());
  EXPECT_EQ(p.nRec, 7);
  EXPECT_EQ(Raw(p.RecG), "  2 > G01 G02");
  // Each system list keeps the order of the argument and is not sorted: R24 stays before R09.
  EXPECT_EQ(Raw(p.RecR), "  2 > R24 R09");
  EXPECT_EQ(Raw(p.RecE), "  2 > E10 E15");
  EXPECT_EQ(Raw(p.RecC), "  1 > C05");
  EXPECT_EQ(p.nRecG + p.nRecR + p.nRecE + p.nRecC, 7);
  EXPECT_EQ(p.nRecS + p.nRecJ + p.nRecI, 0);
  std::ostringstream out;
  p.Print("  List of GNSS satellites     : ", out);
  EXPECT_EQ(out.str(), "  List of GNSS satellites     :   7 > G01 G02 E10 E15 R24 R09 C05\n");
}

TEST(pSats, SeparatorsAreNotExaminedAndLowerCaseLettersCount) {
  pSats p;
  // Identifiers stand at every fourth character, so n of them need 4n-1 characters whatever lies
  // between: here 11 for three.
  p.Parse("-pG01;G02 E05", 2, false, "", "");
  EXPECT_EQ(Raw(p.Rec), "  3 > G01 G02 E05");
  pSats q;
  q.Parse("-pg05,r07", 2, false, "", "");
  EXPECT_EQ(Raw(q.RecG), "  1 > G05");
  EXPECT_EQ(Raw(q.RecR), "  1 > R07");
}

TEST(pSats, ListsOfBadLengthAreRefusedAndChangeNothing) {
  const std::string warn = tu::WarnFrame(
      "Function:   pSats::Parse(...)",
      "Format of input LIST OF SATELLITES not defined correctly  - form as >G01,G02,J12,R03<!");
  // Without the prefix these lists have 6, 5 and 0 characters, and none of these is of the form
  // 4n-1.
  for (const char* arg : {"-pG01G02", "-pG1,G2", "-p"}) {
    pSats p;
    tu::ChildResult r = tu::InChild([&] {
      p.Parse(arg, 2, false, "", "");
      // The state is printed inside the callback because changes made in the child process do not
      // reach the p of the test. "00" means not set and no GPS satellite.
      std::cout << p.IsSet() << p.nRecG;
    });
    EXPECT_EQ(r.out, "00") << arg;
    EXPECT_EQ(r.err, warn) << arg;
  }
  // A refused list after a taken one leaves the taken one as it was.
  pSats p;
  p.Parse("-pG01,G02", 2, false, "", "");
  tu::ChildResult r = tu::InChild([&] {
    p.Parse("-pG1", 2, false, "", "");
    std::cout << Raw(p.Rec) << "|" << Raw(p.RecG);
  });
  EXPECT_EQ(r.out, "  2 > G01 G02|  2 > G01 G02");
}

TEST(pSats, LaterListReplacesAndRepeatsAreKeptOnce) {
  pSats p;
  p.Parse("-pG01,G02", 2, false, "", "");
  p.Parse("-pE05", 2, false, "", "");
  EXPECT_EQ(Raw(p.Rec), "  1 > E05");
  EXPECT_EQ(p.nRecG, 0);
  EXPECT_EQ(Raw(p.RecE), "  1 > E05");
  pSats q;
  // The lower-case g01 is raised to G01 before it is compared, so four entries leave two.
  q.Parse("-pG01,E05,G01,g01", 2, false, "", "");
  EXPECT_EQ(Raw(q.Rec), "  2 > G01 E05");
  EXPECT_EQ(Raw(q.RecG), "  1 > G01");
}

TEST(pSats, InvalidIdentifierEndsTheRun) {
  pSats p;
  // Unlike a list of bad length, which only warns, a well-formed list with an impossible satellite
  // exits with status 1, hence the child process.
  tu::ChildResult r = tu::InChild([&] { p.Parse("-pG00,G01", 2, false, "", ""); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, tu::ErrFrame("Function:   rSat::TestSat()", "Satellite number (PRN/SLOT) >0< UNDEFINED!"));
  r = tu::InChild([&] { p.Parse("-pX01", 2, false, "", ""); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, tu::ErrFrame("Function:   rSat::TestSat()", "Satellite system identificator >X< UNDEFINED!"));
}

TEST(pSats, LogLineAndOverLongList) {
  pSats p;
  tu::ChildResult r = tu::InChild([&] { p.Parse("-pG01,E10", 2, true, "ParseArguments()", "List of satellites: "); });
  EXPECT_EQ(r.err, "Velkarn :: ParseArguments()() : List of satellites:    2 > G01 E10\n");
  std::string list;
  // 258 identifiers and 257 commas make 774 + 257 = 1031 characters. That is 4*258-1, so the form
  // is right and only the limit of 1027, which is 257 identifiers, refuses the list.
  for (int i = 0; i < 258; ++i) list += i ? ",G01" : "G01";
  r = tu::InChild([&] {
    p.Parse(("-p" + list).c_str(), 2, false, "", "");
    std::cout << p.IsSet();
  });
  EXPECT_EQ(r.out, "0");
  EXPECT_NE(r.err.find("[1031 characters]< LONGER THAN 1027 characters - IGNORED!"), std::string::npos);
}

TEST(pSats, CheckAndPrintAvailable) {
  pSats p;
  p.Parse("-pG01,G05,G07,E11", 2, false, "", "");
  myList<rSat> inFile;
  inFile.Resize(2);
  inFile(0) = "G07";
  inFile(1) = "G01";
  myList<bool> isSat;
  // The flags follow the chosen GPS satellites G01 G05 G07, not the order of inFile, and E11 gets
  // none. Check sizes the empty isSat to three.
  p.Check(inFile, isSat, 'G');
  ASSERT_EQ(isSat.Length(), 3);
  EXPECT_TRUE(isSat(0));
  EXPECT_FALSE(isSat(1));
  EXPECT_TRUE(isSat(2));
  std::ostringstream out;
  p.PrintAvailable(" User defined list", isSat, 'G', out);
  EXPECT_EQ(out.str(),
            "  List of GPS satellites  :  User defined list\n"
            "  GPS satellites          :   3 > G01 G05 G07\n"
            "  Available               :         X   -   X\n\n");
  // No chosen satellite of a system: the flags stay as the caller gave them.
  myList<bool> untouched(2, 1, true);
  p.Check(inFile, untouched, 'R');
  EXPECT_EQ(untouched.Length(), 2);
  // Parse accepts lower-case letters, but the system argument here must be upper case.
  tu::ChildResult r = tu::InChild([&] { p.Check(inFile, isSat, 'g'); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, tu::ErrFrame("Function:   pSats::Check(...)",
                                "Input satellite system >g< not defined i.e. from list [G|R|E|C|S|J|I]!"));
  r = tu::InChild([&] { p.PrintAvailable("", isSat, 'X', std::cout); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, tu::ErrFrame("Function:   pSats::PrintAvailable(...)",
                                "Input satellite system >X< not defined i.e. from list [G|R|E|C|S|J|I]!"));
}

TEST(pSats, SetManuallyExcludeAndReset) {
  myList<rSat> all;
  all.Resize(3);
  all(0) = "R03";
  all(1) = "G02";
  all(2) = "R01";
  pSats p;
  p.SetManually(all);
  EXPECT_TRUE(p.IsSet());
  EXPECT_EQ(Raw(p.RecR), "  2 > R03 R01");
  rSat r01;
  r01 = "R01";
  // The satellite has to leave both the full list and its system list, and the counts must follow.
  p.ExcludeSatellite(r01);
  EXPECT_EQ(Raw(p.Rec), "  2 > R03 G02");
  EXPECT_EQ(Raw(p.RecR), "  1 > R03");
  EXPECT_EQ(p.nRecR, 1);
  p.Reset();
  EXPECT_FALSE(p.IsSet());
  EXPECT_EQ(p.nRec + p.nRecG + p.nRecR, 0);
  std::ostringstream out;
  // An empty selection prints "---" instead of a count and a list.
  p.Print("  S: ", out);
  EXPECT_EQ(out.str(), "  S:  ---\n");
}
