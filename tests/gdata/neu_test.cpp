// Local vectors: arithmetic (t included where the type says so), and the
// RINEX and plain print layouts with their units.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>
#include <sstream>

#include "gdata/neu.h"

namespace {
// Units, layout and time flags are globals. TearDown resets them after each test, even a failed
// one, so a test may change them freely and none depends on the order of running.
class NeuTest : public ::testing::Test {
 protected:
  void TearDown() override {
    neuns::Unit = 1;
    neuns::UnitT = 1;
    neuns::PrintType = neuns::NORINEX;
    neuns::PrintTime = false;
    neuns::ReadTime = false;
  }
};
}  // namespace

TEST_F(NeuTest, ArithmeticCarriesT) {
  neu a(1, 2, 2, 3);
  // Only the first three components count: sqrt(1 + 4 + 4) = 3, whereas t = 3 would make it
  // sqrt(18).
  EXPECT_EQ(3.0L, a.GetLength());
  EXPECT_TRUE(a + neu(1, 1, 1, 1) == neu(2, 3, 3, 4));
  EXPECT_TRUE(a - neu(1, 1, 1, 1) == neu(0, 1, 1, 2));
  EXPECT_TRUE(a * 2 == neu(2, 4, 4, 6));
  EXPECT_TRUE(2.0L * a == neu(2, 4, 4, 6));
  neu d(a);
  d /= 2;
  EXPECT_TRUE(d == neu(0.5, 1, 1, 1.5));
  EXPECT_TRUE(ElementP(a, neu(2, 2, 2, 2)) == neu(2, 4, 4, 6));
  EXPECT_TRUE(sqrt(neu(4, 9, 16, 25)) == neu(2, 3, 4, 5));
  // A difference of 2e-14 is unequal, one of 0.5e-14 still equal.
  EXPECT_FALSE(a == neu(1, 2, 2 + 2e-14L, 3));
  EXPECT_TRUE(a == neu(1, 2, 2 + 0.5e-14L, 3));
}

TEST_F(NeuTest, PrintLayouts) {
  neu v(0.1, 0.2, 1.5);
  std::ostringstream plain;
  plain << v;
  EXPECT_EQ("        0.1000        0.2000        1.5000", plain.str());
  neuns::PrintType = neuns::RINEX;
  neuns::Unit = neuns::MM;  // not applied in the RINEX layout
  std::ostringstream rinex;
  rinex << v;
  // The RINEX layout prints the components in reverse order.
  EXPECT_EQ("        1.5000        0.2000        0.1000", rinex.str());
  neuns::PrintType = neuns::NORINEX;
  std::ostringstream mm;
  mm << v;
  EXPECT_EQ("      100.0000      200.0000     1500.0000", mm.str());
}

TEST_F(NeuTest, ReadUndoesPrintAndNamedFactorsFit) {
  neuns::Unit = neuns::CM;
  neuns::ReadTime = true;
  neuns::UnitT = neuns::NS;
  EXPECT_EQ(1000000000u, neuns::UnitT);
  std::istringstream is("10 20 150 2500");
  neu v;
  is >> v;
  // Reading divides by the factors: 10 / 100 = 0.1 and 2500 / 1e9 = 2.5e-6.
  EXPECT_TRUE(v == neu(0.1, 0.2, 1.5, 2.5e-6));
  neuns::PrintTime = true;
  neuns::UnitT = neuns::MS;
  neuns::Unit = 1;
  std::ostringstream os;
  os << neu(0, 0, 0.1234, 0.5);
  // t is printed as 0.5 * 1000 = 500.000000, directly behind the third component without a blank.
  EXPECT_EQ("        0.0000        0.0000        0.1234500.000000", os.str());
}
