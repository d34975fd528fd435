// GNSSc and gConst: the band table against the published carrier
// frequencies, GLONASS slots, the warnings and the system constants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include <unistd.h>

#include "gdata/GNSSc.h"
#include "testutil.h"

namespace {

rSat Sat(const char* t) {
  rSat s;
  s = t;
  return s;
}

// Runs f in a child (gConst stays untouched here) and returns its stderr;
// a failed expectation inside the child fails the test through its status.
std::string Warnings(const std::function<void()>& f) {
  // The child has its own copy of gConst, so channels set by f are gone when it ends, and tests
  // that need a satellite without a channel do not depend on the test order.
  tu::ChildResult r = tu::InChild([&f] {
    f();
    if (::testing::Test::HasFailure()) {
      // _exit does not flush the stdio buffers, so the failure text has to be flushed by hand to
      // reach the parent, which prints it when the status is not 0.
      std::fflush(nullptr);
      ::_exit(3);
    }
  });
  EXPECT_EQ(0, r.status) << r.out;
  return r.err;
}

// The speed of light is a whole number of metres per second by definition, so this literal is
// exact.
const long double kC = 299792458.0L;

}  // namespace

// A return type narrowed to double would lose digits that many checks here, made in double, cannot
// see, so the type is fixed at compile time. decltype does not run the call, and no warning is
// printed.
static_assert(std::is_same<decltype(gConst.GetFrequency(0)), long double>::value,
              "frequencies are extended precision");
static_assert(std::is_same<decltype(gConst.GetWaveLength(0, rSat())), long double>::value,
              "wavelengths are extended precision");

TEST(GNSSc, BandsCarryThePublishedSignalFrequencies) {
  struct Case {
    int id;
    long double mhz;        // published carrier frequency
    long double wl;         // wavelength rounded to 10 decimals
    const char* name;
  } cases[] = {
      {GNSSc::G1, 1575.42L, 0.1902936728L, "GPS L1 ([CLDS]1x)"},
      {GNSSc::G2, 1227.60L, 0.2442102134L, "GPS L2 ([CLDS]2x)"},
      {GNSSc::G5, 1176.45L, 0.2548280488L, "GPS L5 ([CLDS]5x)"},
      {GNSSc::E1, 1575.42L, 0.1902936728L, "GALILEO E1 ([CLDS]1x)"},
      {GNSSc::E5, 1176.45L, 0.2548280488L, "GALILEO E5a ([CLDS]5x)"},
      {GNSSc::E6, 1278.75L, 0.2344418049L, "GALILEO E6 ([CLDS]6x)"},
      {GNSSc::E7, 1207.14L, 0.2483493696L, "GALILEO E5b ([CLDS]7x)"},
      {GNSSc::E8, 1191.795L, 0.2515470010L, "GALILEO E5 ([CLDS]8x)"},
      {GNSSc::C1, 1575.42L, 0.1902936728L, "BDS B1A+B1C ([CLDS]1x)"},
      {GNSSc::C2, 1561.098L, 0.1920394863L, "BDS B1 ([CLDS]1x)"},
      {GNSSc::C5, 1176.45L, 0.2548280488L, "BDS B2A ([CLDS]5x)"},
      {GNSSc::C6, 1268.52L, 0.2363324646L, "BDS B3+B3A ([CLDS]6x)"},
      {GNSSc::C7, 1207.14L, 0.2483493696L, "BDS B2+B2B ([CLDS]7x)"},
      {GNSSc::C8, 1191.795L, 0.2515470010L, "BDS B2A+B2B ([CLDS]8x)"},
      {GNSSc::S1, 1575.42L, 0.1902936728L, "SBAS L1 ([CLDS]1x)"},
      {GNSSc::S5, 1176.45L, 0.2548280488L, "SBAS L5 ([CLDS]5x)"},
      {GNSSc::J1, 1575.42L, 0.1902936728L, "QZSS L1 ([CLDS]1x)"},
      {GNSSc::J2, 1227.60L, 0.2442102134L, "QZSS L2 ([CLDS]2x)"},
      {GNSSc::J5, 1176.45L, 0.2548280488L, "QZSS L5 (X[CLDS]5x)"},
      {GNSSc::J6, 1278.75L, 0.2344418049L, "QZSS LEX(6) ([CLDS]6x)"},
      {GNSSc::I1, 1575.42L, 0.1902936728L, "IRNSS L1 ([CLDS]1x)"},
      {GNSSc::I5, 1176.45L, 0.2548280488L, "IRNSS L5 ([CLDS]5x)"},
      {GNSSc::I9, 2492.028L, 0.1203005977L, "IRNSS S ([CLDS]9x)"},
      {GNSSc::R3, 1202.025L, 0.2494061754L, "GLONASS G3 ([CLDS]3x)"},
      {GNSSc::R4, 1600.995L, 0.1872538378L, "GLONASS G4 ([CLDS]4x)"},
      {GNSSc::R6, 1248.06L, 0.2402067673L, "GLONASS G6 ([CLDS]6x)"},
  };
  // The table leaves out R1 and R2, whose frequencies need a satellite. Its 26 rows therefore
  // belong to an nFreqId of 28, and a band added without a row stops the test here.
  ASSERT_EQ(GNSSc::nFreqId - 2, static_cast<int>(sizeof cases / sizeof cases[0]));
  // This test sets no channel for R05. If a band with a fixed frequency looked the channel up, the
  // result would be 0 and the comparisons with the satellite would fail.
  rSat anySat = Sat("R05");
  for (const Case& c : cases) {
    long double f = gConst.GetFrequency(c.id);
    long double wl = gConst.GetWaveLength(c.id);
    // EXPECT_NEAR works in double, where neighbouring values near 1.5e9 Hz are about 2.4e-7 apart,
    // so 1e-6 leaves room for a few such steps. The wavelength check below subtracts in extended
    // precision first and can be far tighter.
    EXPECT_NEAR(static_cast<double>(c.mhz * 1e6L), static_cast<double>(f), 1e-6) << c.name;
    // c / f in extended precision, and the rounded table value.
    EXPECT_NEAR(0.0L, wl - kC / f, 1e-18L) << c.name;
    // A value rounded to 10 decimals is off by up to 0.5e-10; the small extra covers the
    // conversion to double.
    EXPECT_NEAR(static_cast<double>(c.wl), static_cast<double>(wl), 0.51e-10) << c.name;
    // The satellite does not matter outside G1 and G2 of GLONASS.
    EXPECT_EQ(f, gConst.GetFrequency(c.id, anySat)) << c.name;
    EXPECT_EQ(wl, gConst.GetWaveLength(c.id, anySat)) << c.name;
    // The longest names, such as GALILEO E5a ([CLDS]5x), have 22 characters, so 23 bytes is the
    // least a caller may pass.
    char name[23] = "";
    EXPECT_STREQ(c.name, gConst.SetCarrierName(c.id, name));
  }
  char name[23];
  // R1 and R2 have a name without a satellite, although their frequency without one gives a
  // warning and 0.
  EXPECT_STREQ("GLONASS G1 ([CLDS]1x)", gConst.SetCarrierName(GNSSc::R1, name));
  EXPECT_STREQ("GLONASS G2 ([CLDS]2x)", gConst.SetCarrierName(GNSSc::R2, name));
  EXPECT_EQ(kC, gConst.GetC());
}

TEST(GNSSc, GlonassCarriersFollowTheStoredChannel) {
  // Channels -7 .. +6 (and the old +7..+13 range) of the FDMA bands.
  std::string err = Warnings([] {
    // Every product and sum is a whole number of hertz, so exact comparison is right. Channel -7
    // gives 1602000000 - 7 * 562500 = 1598062500 Hz in the first band and 1246000000 - 7 * 437500
    // = 1242937500 Hz in the second.
    for (int k = -7; k <= 13; ++k) {
      rSat s = Sat("R05");
      gConst.SetRFreqChannel(s, k);
      long double f1 = gConst.GetFrequency(GNSSc::R1, s);
      long double f2 = gConst.GetFrequency(GNSSc::R2, s);
      EXPECT_EQ(1602.0e6L + k * 0.5625e6L, f1) << k;
      EXPECT_EQ(1246.0e6L + k * 0.4375e6L, f2) << k;
      // Exact equality holds only if the wavelength comes from the same extended precision
      // division; a rounded table value would fail.
      EXPECT_EQ(kC / f1, gConst.GetWaveLength(GNSSc::R1, s)) << k;
      EXPECT_EQ(kC / f2, gConst.GetWaveLength(GNSSc::R2, s)) << k;
      EXPECT_EQ(k, gConst.GetRFreqChannel(s));
      EXPECT_TRUE(gConst.IsRFreqChannSet(s));
    }
    rSat s = Sat("R24");
    gConst.SetRFreqChannel(s, -7);
    EXPECT_EQ(1598.0625e6L, gConst.GetFrequency(GNSSc::R1, s));
    EXPECT_EQ(1242.9375e6L, gConst.GetFrequency(GNSSc::R2, s));
    gConst.SetRFreqChannel(s, 6);  // a later call overwrites
    EXPECT_EQ(1605.375e6L, gConst.GetFrequency(GNSSc::R1, s));
    EXPECT_EQ(1248.625e6L, gConst.GetFrequency(GNSSc::R2, s));
    // A satellite without a channel reads as channel 0, which is also a valid channel, so only
    // IsRFreqChannSet can tell the two apart. Asking for the number gives no warning, since the
    // output has to stay empty.
    EXPECT_FALSE(gConst.IsRFreqChannSet(Sat("R06")));
    EXPECT_EQ(0.0L, gConst.GetRFreqChannel(Sat("R06")));
  });
  EXPECT_EQ("", err);
}

TEST(GNSSc, WarningsGiveZero) {
  struct Case {
    std::function<long double()> f;
    const char* place;
    const char* msg;
  } cases[] = {
      {[] { return gConst.GetFrequency(GNSSc::R1); }, "Function:   GNSSc::GetFrequency(FI)",
       "GLONASS G1 freqency satellite dependent!"},
      {[] { return gConst.GetFrequency(GNSSc::R2); }, "Function:   GNSSc::GetFrequency(FI)",
       "GLONASS G2 freqency satellite dependent!"},
      {[] { return gConst.GetFrequency(28); }, "Function:   GNSSc::GetFrequency(FI)",
       "Wrong input frequency identifier!"},
      {[] { return gConst.GetFrequency(-1, Sat("R01")); }, "Function:   GNSSc::GetFrequency(FI)",
       "Wrong input frequency identifier!"},
      {[] { return gConst.GetWaveLength(GNSSc::R1); }, "Function:   GNSSc::GetWaveLength(WI)",
       "GLONASS G1 wavelength satellite dependent!"},
      {[] { return gConst.GetWaveLength(GNSSc::R2); }, "Function:   GNSSc::GetWaveLength(WI)",
       "GLONASS G2 wavelength satellite dependent!"},
      {[] { return gConst.GetWaveLength(-1); }, "Function:   GNSSc::GetWaveLength",
       "Wrong input wavelength identifier!"},
      {[] { return gConst.GetWaveLength(28, Sat("G01")); }, "Function:   GNSSc::GetWaveLength",
       "Wrong input wavelength identifier!"},
      {[] { return gConst.GetFrequency(GNSSc::R1, Sat("G05")); },
       "Function:   GNSSc::GetFrequency(FI,S)", "Input sattelite not GLONASS satellite: G05!"},
      {[] { return gConst.GetFrequency(GNSSc::R2, Sat("r05")); },
       "Function:   GNSSc::GetFrequency(FI,S)", "Input sattelite not GLONASS satellite: r05!"},
      {[] { return gConst.GetWaveLength(GNSSc::R1, Sat("E12")); },
       "Function:   GNSSc::GetWaveLength(FI,S)", "Input sattelite not GLONASS satellite: E12!"},
      {[] { return gConst.GetFrequency(GNSSc::R1, Sat("R07")); },
       "Function:   GNSSc::GetFrequency(FI,S)",
       "GLONASS FREQUENCY CHANNEL not set for satellite: R07!"},
      {[] { return gConst.GetWaveLength(GNSSc::R2, Sat("R07")); },
       "Function:   GNSSc::GetWaveLength(FI,S)",
       "GLONASS FREQUENCY CHANNEL not set for satellite: R07!"},
  };
  // Each call runs in its own child, so its warning is compared alone and nothing carries over to
  // the next row. The rows also fix the order of the checks: the identifier comes before the
  // satellite, and the system before the channel. The system letter is case-sensitive, so r05 is
  // refused like G05.
  for (const Case& c : cases) {
    auto f = c.f;
    std::string err = Warnings([f] { EXPECT_EQ(0.0L, f()); });
    EXPECT_TRUE(tu::SameText(tu::WarnFrame(c.place, c.msg), err));
  }
  // Channel 0 set afterwards: 1602 MHz without a warning.
  std::string err = Warnings([] {
    rSat s = Sat("R07");
    // Setting 0 must count as set. Code that took the value 0 as a sign of a missing channel would
    // warn here and return 0 instead of 1602 MHz.
    gConst.SetRFreqChannel(s, 0);
    EXPECT_EQ(1602.0e6L, gConst.GetFrequency(GNSSc::R1, s));
  });
  EXPECT_EQ("", err);
  // A bad identifier leaves the name buffer as it was.
  err = Warnings([] {
    char name[23] = "unchanged";
    // EXPECT_EQ compares the two addresses: the caller's own buffer comes back even on an error.
    // The text is compared separately below.
    EXPECT_EQ(name, gConst.SetCarrierName(30, name));
    EXPECT_STREQ("unchanged", name);
  });
  EXPECT_TRUE(tu::SameText(tu::WarnFrame("Function:   GNSSc::SetCarrierName(FI,name)",
                                         "Wrong input frequency identifier!"),
                           err));
}

TEST(GNSSc, SlotsBeyondTheListEndTheRun) {
  // The satellite number is used directly as the list index, so with 50 entries R49 is the last
  // usable one. The error ends the process with status 1, which is why it runs in a child.
  tu::ChildResult r = tu::InChild([] { gConst.SetRFreqChannel(Sat("R50"), 1); });
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(tu::SameText(
      tu::ErrFrame("Operator:   myList::()", "List index not in range: i=50 not in [0,49]"), r.err));
  // Reading goes through the same range check as setting, before any question of whether a channel
  // is set.
  r = tu::InChild([] { gConst.GetFrequency(GNSSc::R1, Sat("R99")); });
  EXPECT_EQ(1, r.status);
}

TEST(GNSSc, SystemConstants) {
  // -2 sqrt(GM) / c^2 with each convention's own GM.
  for (char sys : {'G', 'E', 'C'}) {
    long double k = -2.0L * std::sqrt(gConst.GetGMEarth(sys)) / (kC * kC);
    // The constants are given to 1e-19, so rounding accounts for at most half of that; a constant
    // paired with the other GM would be off by about 3e-17.
    EXPECT_NEAR(0.0, static_cast<double>(gConst.GetkRelativity(sys) - k), 1e-19) << sys;
  }
  EXPECT_EQ(static_cast<long double>(-4.442807309e-10), gConst.GetkRelativity('C'));
  EXPECT_EQ(static_cast<long double>(-4.442807309e-10), gConst.GetkRelativity('E'));
  EXPECT_EQ(static_cast<long double>(-4.442807633e-10), gConst.GetkRelativity('G'));
  // R shares the constant of G while its GM in the table below equals that of E and C, so R cannot
  // join the loop above.
  EXPECT_EQ(gConst.kRelativityG, gConst.GetkRelativity('R'));

  struct Case {
    char sys;
    double w, gm;
  } cases[] = {
      {'G', 7.2921151467e-5, 3.986005e14},   {'J', 7.2921151467e-5, 3.986005e14},
      {'I', 7.2921151467e-5, 3.986005e14},   {'S', 7.2921151467e-5, 3.986005e14},
      {'X', 7.2921151467e-5, 3.986005e14},   {'E', 7.2921151467e-5, 3.986004418e14},
      {'C', 7.292115e-5, 3.986004418e14},    {'R', 7.292115e-5, 3.986004418e14},
  };
  // The expected values are double literals widened to long double, as the constants are; with an
  // L suffix they would differ in the last digits and the exact comparison would fail. A letter
  // that names no system, X, gets the values of G.
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<long double>(c.w), gConst.GetWEarth(c.sys)) << c.sys;
    EXPECT_EQ(static_cast<long double>(c.gm), gConst.GetGMEarth(c.sys)) << c.sys;
  }
  // Index 0 to 49 must exist in both lists, because satellite numbers index them without an
  // offset.
  EXPECT_EQ(50, gConst.brfrc.Length());
  EXPECT_EQ(50, gConst.rwl2.Length());
}
