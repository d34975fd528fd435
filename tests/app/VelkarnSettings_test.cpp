// The settings object as constructed: defaults held unset.
#include "Velkarn.h"

#include "testutil.h"

// Pins the values that a fresh settings object gives to code reading a parameter without asking
// IsSet first.
TEST(VelkarnSettings, DefaultsAreHeldUnset) {
  Velkarn rp;
  EXPECT_FALSE(rp.Interval.IsSet());
  EXPECT_EQ(rp.Interval.Rec, 1);
  EXPECT_FALSE(rp.eRound.IsSet());
  pFloat<long double> tr;
  // The expected value is parsed from text because 0.01 has no exact binary form, and a
  // differently rounded constant could fail the exact comparison.
  tr.Parse("-tr0.01", 3, false, "", "", 0, 4);
  EXPECT_EQ(rp.eRound.Rec, tr.Rec);
  EXPECT_FALSE(rp.oUnit.IsSet());
  EXPECT_EQ(rp.oUnit.nType, 2);
  EXPECT_TRUE(rp.oUnit.TestParse("CYCLE"));
  EXPECT_EQ(rp.oUnit.tDesc(0), "Meters");
  EXPECT_EQ(rp.oUnit.tDesc(1), "Cycles");
  EXPECT_EQ(rp.eGRS80.GetA(), 6378137.0L);
  EXPECT_FALSE(rp.rName.IsSet() || rp.Sat.IsSet() || rp.ObsG.IsSet() || rp.eStart.isSet ||
               rp.oFileG.IsSet() || rp.Verbose.IsSet() || rp.Help.IsSet());
  // Modified Julian Day 51544 is 1 January 2000.
  EXPECT_EQ(rp.eEnd.Rec.GetMJDay(), 51544u);
}
