// rxDataSum: construction, print layout and deep assignment.
#include <gtest/gtest.h>

#include <string>

#include "rinex4/rxDataSum.h"
#include "testutil.h"

namespace {

// Print writes to standard output, so its text is taken through the capture of googletest. Only
// one capture can be active at a time, and fetching the text ends it.
std::string Printed(rxDataSum& s) {
  testing::internal::CaptureStdout();
  s.Print();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(rxDataSum, EmptyTallies) {
  rxDataSum s;
  EXPECT_EQ(0, s.nEpoch);
  EXPECT_EQ(0, s.nSat);
  EXPECT_EQ(0, s.nSatG + s.nSatR + s.nSatE + s.nSatC + s.nSatS + s.nSatJ + s.nSatI);
  EXPECT_EQ(0, s.lSat.Length());
  EXPECT_EQ(0, s.lSatI.Length());
  // With zero tallies the epoch line and the system lists are left out, while the satellite total
  // and the full list are still printed.
  EXPECT_TRUE(tu::SameText("  nSat =          0 []\n"
                           "  Sat:   0 > \n\t... UNDEFINED ...\n"
                           "\n",
                           Printed(s)));
}

TEST(rxDataSum, PrintAndAssignment) {
  rxDataSum s;
  s.nEpoch = 120;
  s.nSat = 361;
  s.nSatG = 240;
  s.nSatE = 120;
  rSat g07('G', 7), g02('G', 2), e11('E', 11), g07low('g', 7);
  for (const rSat& x : {g07, g02, e11, g07low}) s.lSat.PushBack(x);
  s.lSatG.PushBack(g07);
  s.lSatG.PushBack(g02);
  s.lSatE.PushBack(e11);
  // The total is printed as stored, not summed from the systems: 240 + 120 is 360, yet 361
  // appears.
  EXPECT_TRUE(tu::SameText("  nEpoch =    120\n"
                           "  nSat =        361 [   G:      240   E:      120]\n"
                           "  Sat:   4 > G07 G02 E11 g07\n"
                           "   G:   2 > G07 G02\n"
                           "   E:   1 > E11\n"
                           "\n",
                           Printed(s)));

  rxDataSum copy;
  // This entry makes the assignment replace a filled list with an empty one; a copy that skipped
  // empty source lists would leave R01 behind.
  copy.lSatR.PushBack(rSat('R', 1));
  copy = s;
  std::string original = Printed(s);
  EXPECT_EQ(original, Printed(copy));
  EXPECT_EQ(0, copy.lSatR.Length());
  // The copy is deep: changing it leaves the source as it was.
  copy.lSat(0) = rSat('R', 5);
  copy.nSatG = 1;
  EXPECT_TRUE(s.lSat(0) == g07);
  EXPECT_EQ(original, Printed(s));
  // Assignment to itself changes nothing.
  rxDataSum& self = s;
  s = self;
  EXPECT_EQ(original, Printed(s));
}
