// Command-line observation-type list of one system.
#include "pgminc/pObsG.h"

#include <sstream>
#include <string>

#include "testutil.h"

namespace {
// Each piece of a list is tested one level below pObsG, so its warning names another place than
// the warnings for the list as a whole.
const char* kPieceWarnPlace = "Function:   rxObsType::Set(char*,ifstream&)";

std::string Echo(pObsG& p) {
  std::ostringstream out;
  p.Print("  List of GPS observations   : ", out);
  return out.str();
}
}  // namespace

TEST(pObsG, HelpExampleAndEcho) {
  pObsG p;
  p.Parse("-ogC1C,C1W,L1L,L2L", 3, false, "", "", 'G');
  EXPECT_TRUE(p.IsSet());
  EXPECT_EQ(p.ObsT.nType, 4);
  EXPECT_EQ(p.ObsT.GetSystem(), 'G');
  EXPECT_EQ(Echo(p), "  List of GPS observations   :   4 > C1C C1W L1L L2L\n");
  pObsG unset;
  EXPECT_EQ(Echo(unset), "  List of GPS observations   :  ---\n");
}

TEST(pObsG, EmptyAndBadPiecesAreWarnedOfAndSkipped) {
  pObsG p;
  tu::ChildResult r = tu::InChild([&] {
    // Both ',' and ';' separate, which makes four pieces: "C1C", an empty one, "L1C" and "x1c".
    // The empty and the lower-case piece each bring a warning, and the two good codes are kept in
    // their order.
    p.Parse("-ogC1C,,L1C;x1c", 3, false, "", "", 'G');
    std::cout << Echo(p);
  });
  EXPECT_EQ(r.out, "  List of GPS observations   :   2 > C1C L1C\n");
  EXPECT_EQ(r.err, tu::WarnFrame(kPieceWarnPlace, "Observation type: <> UNDEFINED!") +
                       tu::WarnFrame(kPieceWarnPlace, "Observation type: <x1c> UNDEFINED!"));
}

TEST(pObsG, ListWithoutAnyCodeLeavesTheParameterUnset) {
  // Two warnings come in a fixed order, first for the piece and then for the list that ends up
  // without a code. The empty value of "-og" counts as one empty piece and takes the same path.
  for (const char* arg : {"-ogc1c", "-og"}) {
    pObsG p;
    tu::ChildResult r = tu::InChild([&] {
      p.Parse(arg, 3, false, "", "", 'G');
      std::cout << p.IsSet();
    });
    std::string val = std::string(arg).substr(3);
    EXPECT_EQ(r.out, "0") << arg;
    EXPECT_EQ(r.err, tu::WarnFrame(kPieceWarnPlace, "Observation type: <" + val + "> UNDEFINED!") +
                         tu::WarnFrame("Function:   pObsG::Parse(...)",
                                       "List of observation types >" + val +
                                           "< holds NO RINEX observation code - IGNORED!"))
        << arg;
  }
}

TEST(pObsG, RepeatedOptionAddsCodesAndLogs) {
  pObsG p;
  p.Parse("-ogC1C", 3, false, "", "", 'G');
  tu::ChildResult r = tu::InChild([&] {
    // The count of 2 in the log covers the whole list, the C1C from the earlier call as well as
    // the new code.
    p.Parse("-ogL1C", 3, true, "ParseArguments()", "List of GPS observations: ", 'G');
  });
  EXPECT_EQ(r.err, "Velkarn :: ParseArguments()() : List of GPS observations:    2 > C1C L1C\n");
  // The child's addition did not reach this p, which still holds C1C alone, so L1C is new here and
  // makes two.
  p.Parse("-ogL1C", 3, false, "", "", 'G');
  EXPECT_EQ(p.ObsT.nType, 2);
}

TEST(pObsG, OverLongListAndPiece) {
  pObsG p;
  // 512 characters are one over the limit for a whole list, so nothing of it is used.
  std::string arg = "-og" + std::string(512, 'C');
  tu::ChildResult r = tu::InChild([&] {
    p.Parse(arg.c_str(), 3, false, "", "", 'G');
    std::cout << p.IsSet();
  });
  EXPECT_EQ(r.out, "0");
  EXPECT_NE(r.err.find("[512 characters]< LONGER THAN 511 characters - IGNORED!"), std::string::npos);
  // Here the list is short enough, but one piece has 32 characters against a limit of 31. Only
  // that piece is dropped, and C1C stays.
  arg = "-ogC1C," + std::string(32, 'Z');
  r = tu::InChild([&] {
    p.Parse(arg.c_str(), 3, false, "", "", 'G');
    std::cout << p.ObsT.nType;
  });
  EXPECT_EQ(r.out, "1");
  EXPECT_NE(r.err.find("[32 characters]< LONGER THAN 31 characters - IGNORED!"), std::string::npos);
}

TEST(pObsG, CheckAndPrintAvailable) {
  pObsG p;
  p.Parse("-orC1C,L5Q", 3, false, "", "", 'R');
  rxObsType header;
  header.SetSystem('R');
  header.Set("C1C");
  myList<bool> isO;
  // Check gives one flag for each code of p, in the order of p's list: C1C is in the header, L5Q
  // is not.
  p.Check(header, isO);
  ASSERT_EQ(isO.Length(), 2);
  EXPECT_TRUE(isO(0));
  EXPECT_FALSE(isO(1));
  std::ostringstream out;
  // The flags are printed below the codes by position, X for present and - for absent, so isO must
  // come from a Check on the same list.
  p.PrintAvailable(" User defined list", isO, 'R', out);
  EXPECT_EQ(out.str(),
            "  List of GLONASS observations:  User defined list\n"
            "  GLONASS observations        :   2 > C1C L5Q\n"
            "  Available                   :         X   -\n\n");
  // 'Q' is none of the known system letters, which ends the run with status 1, hence the child.
  tu::ChildResult r = tu::InChild([&] { p.PrintAvailable("", isO, 'Q', std::cout); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, tu::ErrFrame("Function:   pObsG::PrintAvailable(...)",
                                "Input satellite system >Q< not defined i.e. from list [G|R|E|C|S|J|I]!"));
}

TEST(pObsG, SetManuallyCopiesTheHeaderList) {
  rxObsType header;
  header.SetSystem('E');
  header.Set("C1X");
  header.Set("L5Q");
  pObsG p;
  // The system letter comes over with the codes, so p needs no Parse to know that it belongs to
  // 'E'.
  p.SetManually(header);
  EXPECT_TRUE(p.IsSet());
  EXPECT_EQ(p.ObsT.nType, 2);
  EXPECT_EQ(p.ObsT.GetSystem(), 'E');
  p.Reset();
  EXPECT_FALSE(p.IsSet());
  // Reset takes back only the set flag; the two codes remain in the list.
  EXPECT_EQ(p.ObsT.nType, 2);
}
