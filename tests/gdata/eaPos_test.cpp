// Elevation and azimuth of satellites seen from real station positions,
// checked against an independent computation (atan2 in a frame built from
// the ellipsoid normal), the cardinal directions, the zenith, the
// validation frames and the printer in every unit.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>
#include <sstream>

#include "functions/FunConst.h"
#include "gdata/SatAzimuthZenit.h"
#include "gdata/eaPos.h"
#include "geodetic_reference.h"
#include "testutil.h"

namespace {
// Angles are held in radians. Multiplying by kToDeg gives degrees, dividing by it goes back.
const long double P = pi;
const long double kToDeg = 180 / P;

elipsoid Grs80() {
  elipsoid el;
  el.Set(elipsoidns::GRS80);
  return el;
}

// APPROX POSITION XYZ of real station files (ESBC, ACOR, DUTH).
const xyz kStations[] = {xyz(3582105.2910L, 532589.7313L, 5232754.8054L),
                         xyz(4594489.8680L, -678367.9920L, 4357065.8700L),
                         xyz(4362689.8809L, 2026647.9686L, 4174234.2239L)};

// The print settings in eaPosns are globals shared by all tests, so they are put back after each
// one. Otherwise a test that leaves RAD or a narrow width behind would change the output of the
// next.
class EaPosTest : public ::testing::Test {
 protected:
  void TearDown() override {
    eaPosns::NDec = 6;
    eaPosns::Width = 14;
    eaPosns::Unit = eaPosns::DEG;
  }
};

// Both frames name the same method and differ in the message only. The elevation is tested first,
// so it is the one reported when both angles are bad.
std::string ElevErr() { return tu::ErrFrame("Function:   eaPos::TestPos()", "Input ELEVATION ANGLE not valid"); }
std::string AzErr() { return tu::ErrFrame("Function:   eaPos::TestPos()", "Input AZIMUTH not valid"); }

std::string Print(const eaPos& p) {
  std::ostringstream os;
  os << p;
  return os.str();
}
}  // namespace

TEST_F(EaPosTest, SatellitesPlacedInTheLocalFrameComeBackAtTheirAngles) {
  const elipsoid el = Grs80();
  for (const xyz& rec : kStations) {
    ref::Geo g = ref::ToGeodetic({rec.GetX(), rec.GetY(), rec.GetZ()}, el.GetA(), el.GetF());
    ref::Frame fr = ref::LocalFrame(g.lat, g.lon);
    // The elevation stops short of 90 degrees, where the azimuth is undefined. Azimuth 0 is not in
    // the list below, because a tiny rounding error there could come back as almost 360.
    for (long double elevDeg : {-10.0L, 0.0L, 5.0L, 30.0L, 45.0L, 72.5L, 89.9L}) {
      for (long double azDeg : {0.5L, 45.0L, 90.0L, 135.0L, 180.0L, 225.0L, 270.0L, 315.0L, 359.5L}) {
        const long double E = elevDeg / kToDeg, A = azDeg / kToDeg;
        const long double r = 2.2e7L;
        // North, east and up parts of a vector of length r: cos E gives the horizontal share,
        // which A splits, with A counted from north towards east. At E = 0 and A = 90 degrees the
        // whole length goes east.
        const long double cn = r * std::cos(E) * std::cos(A), ce = r * std::cos(E) * std::sin(A),
                          cu = r * std::sin(E);
        // Each local part is multiplied by its axis vector and added to the station, which turns
        // the local vector into an Earth-centred position.
        xyz sat(rec.GetX() + cn * fr.n.x + ce * fr.e.x + cu * fr.u.x,
                rec.GetY() + cn * fr.n.y + ce * fr.e.y + cu * fr.u.y,
                rec.GetZ() + cn * fr.n.z + ce * fr.e.z + cu * fr.u.z, 1e-4L);
        eaPos p(rec, sat, el);
        EXPECT_LD_NEAR(elevDeg, p.GetE() * kToDeg, 1e-9L) << elevDeg << " " << azDeg;
        EXPECT_LD_NEAR(azDeg, p.GetA() * kToDeg, 1e-9L) << elevDeg << " " << azDeg;
        long double Z, A2;
        SatelliteAzimuthZenith(rec, sat, el, Z, A2);
        EXPECT_LD_NEAR(90 - elevDeg, Z * kToDeg, 1e-9L);
        // The azimuth must be identical to the last bit, whether it comes from the class or from
        // the zenith function.
        EXPECT_EQ(p.GetA(), A2);
      }
    }
  }
}

TEST_F(EaPosTest, OrbitPositionsAgreeWithAnIndependentComputation) {
  const elipsoid el = Grs80();
  // Satellite positions on GNSS-like orbits (metres), spread over the sky.
  const xyz sats[] = {xyz(15600000, 7540000, 20140000), xyz(18760000, 2750000, 18610000),
                      xyz(17610000, 14630000, 13480000), xyz(19170000, 610000, 18390000),
                      xyz(-5000000, 16000000, 21000000), xyz(26000000, -3000000, 2000000),
                      xyz(10000000, -20000000, 15000000), xyz(-15000000, -10000000, 19000000)};
  for (const xyz& rec : kStations) {
    ref::Geo g = ref::ToGeodetic({rec.GetX(), rec.GetY(), rec.GetZ()}, el.GetA(), el.GetF());
    ref::Frame fr = ref::LocalFrame(g.lat, g.lon);
    for (const xyz& sat : sats) {
      // With a unit vector from receiver to satellite, the dot products with the axes are its
      // direction cosines.
      ref::Vec v = ref::Unit({sat.GetX() - rec.GetX(), sat.GetY() - rec.GetY(), sat.GetZ() - rec.GetZ()});
      const long double n = ref::Dot(v, fr.n), e = ref::Dot(v, fr.e), u = ref::Dot(v, fr.u);
      const long double wantE = std::atan2(u, std::sqrt(n * n + e * e));
      long double wantA = std::atan2(e, n);
      // atan2 gives -pi to pi while the azimuth runs from 0 to 2 pi, so due west changes from -90
      // to 270 degrees.
      if (wantA < 0) wantA += 2 * P;
      long double E, A;
      SatelliteAzimuthElevation(rec, sat, el, E, A);
      EXPECT_LD_NEAR(wantE * kToDeg, E * kToDeg, 1e-9L);
      EXPECT_LD_NEAR(wantA * kToDeg, A * kToDeg, 1e-9L);
    }
  }
}

TEST_F(EaPosTest, CardinalDirectionsAndZenith) {
  const elipsoid el = Grs80();
  // On the equator at longitude 0: north is +z, east +y, up +x.
  const xyz rec(6378137, 0, 0);
  // The last two expected azimuths are written as an arc tangent plus a quadrant correction, 315
  // and 225 degrees, because they are compared exactly and another way of writing them could
  // differ in the last bit.
  struct Case {
    xyz d;
    long double e, a;
  } cases[] = {{xyz(0, 0, 1000), 0, 0},          {xyz(0, 1000, 0), 0, P / 2},
               {xyz(0, 0, -1000), 0, P},         {xyz(0, -1000, 0), 0, 3 * P / 2},
               {xyz(0, -1000, 1000), 0, std::atan(-1.0L) + 2 * P},
               {xyz(0, -1000, -1000), 0, std::atan(1.0L) + P}};
  for (const Case& c : cases) {
    eaPos p(rec, rec + c.d, el);
    EXPECT_LD_NEAR(c.e, p.GetE(), 1e-18L);
    EXPECT_EQ(c.a, p.GetA());
  }
  // Straight above and below: asin(+-1) in extended precision is accepted.
  eaPos up(rec, xyz(2.6e7L, 0, 0), el);
  EXPECT_EQ(std::asin(1.0L), up.GetE());
  // In extended precision asin(1) is slightly larger than P / 2, so a limit of exactly P / 2 would
  // refuse a satellite straight overhead.
  EXPECT_GT(up.GetE(), P / 2);
  // At the zenith both horizontal parts are zero and the azimuth is given as 0.
  EXPECT_EQ(0.0L, up.GetA());
  // This point lies inside the Earth on the same axis, exactly below the station.
  eaPos down(rec, xyz(1000, 0, 0), el);
  EXPECT_EQ(-std::asin(1.0L), down.GetE());
  eaPosns::NDec = 4;
  eaPosns::Width = 12;
  EXPECT_EQ("     90.0000      0.0000", Print(up));
}

TEST_F(EaPosTest, UndefinedDirectionsEndTheRunOnTheElevation) {
  const elipsoid el = Grs80();
  const xyz sat(15600000, 7540000, 20140000);
  // A receiver at the Earth's centre has no local vertical, and a satellite at the receiver has no
  // direction. Both give NaN, which the validation in Set refuses.
  struct Case {
    xyz rec, sat;
  } cases[] = {{xyz(0, 0, 0), sat}, {kStations[0], kStations[0]}};
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild([&] {
      eaPos p;
      p.Set(0, 0);
      p.Set(c.rec, c.sat, el);
    });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(ElevErr(), r.err);
  }
  long double E = 0, A = 0;
  // The free function does not validate: it hands NaN back, and the caller has to check for it.
  SatelliteAzimuthElevation(xyz(0, 0, 0), sat, el, E, A);
  EXPECT_TRUE(std::isnan(E) && std::isnan(A));
}

TEST_F(EaPosTest, Validation) {
  eaPos p(0.5, 1.0);
  EXPECT_EQ(0.5L, p.GetE());
  EXPECT_EQ(1.0L, p.GetA());
  // The limits themselves are valid: elevation from -P / 2 to P / 2, azimuth from 0 to 2 P.
  p.Set(P / 2, 2 * P);
  p.Set(-P / 2, 0);
  eaPos q(p);
  q = p;
  EXPECT_EQ(-P / 2, q.GetE());
  // elev tells which of the two messages is expected. An excess of only 1e-15 is refused, and NaN
  // counts as out of range.
  struct Case {
    std::function<void()> f;
    bool elev;
  } cases[] = {
      {[] { eaPos x(0.5, -0.1); }, false},
      {[] { eaPos x; x.Set(1.6, 1.0); }, true},
      {[] { eaPos x; x.SetE(2); }, true},
      {[] { eaPos x; x.SetA(2 * P + 1e-15L); }, false},
      {[] { eaPos x; x.SetA(NAN); }, false},
      {[] { eaPos x(NAN, NAN); }, true},
      {[] { eaPos x; x.Set(-P / 2 - 1e-15L, 0); }, true},
  };
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild(c.f);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.elev ? ElevErr() : AzErr(), r.err);
  }
  eaPos x;
  x.SetE(0.3L);  // SetE tests the elevation only
  x.SetA(6);
  EXPECT_TRUE(x.TestE() && x.TestA());
}

TEST_F(EaPosTest, PrintUnits) {
  eaPosns::NDec = 4;
  eaPosns::Width = 12;
  eaPos p(0.7853981633974483L, 3.9269908169872414L);
  EXPECT_EQ("     45.0000    225.0000", Print(p));
  // 359.99996 degrees rounds to 360.0000 at four decimals, and the printer does not wrap it to 0.
  // substr(12) skips the elevation field.
  eaPos nearly(0.1L, 2 * P - 0.00004L / kToDeg);
  EXPECT_EQ("    360.0000", Print(nearly).substr(12));
  eaPosns::Unit = eaPosns::RAD;
  EXPECT_EQ("      0.7854      3.9270", Print(p));
  eaPosns::Unit = eaPosns::DMS;
  // DMS packs minutes and seconds into the decimals: 30.5 degrees is 30 deg 30' and prints as
  // 30.3000, while 0.25 degrees is 15' and prints as 0.1500.
  eaPos d(30.5L / kToDeg, 0.25L / kToDeg);
  EXPECT_EQ("     30.3000      0.1500", Print(d));
  eaPosns::Unit = eaPosns::DMSV;
  // In DMSV the degrees, minutes and seconds are separate numbers and NDec applies to the seconds.
  // Extra width goes in front of the degrees.
  eaPosns::NDec = 2;
  EXPECT_EQ(" 30 30  0.00  0 15  0.00", Print(d));
  eaPosns::Width = 14;
  EXPECT_EQ("   30 30  0.00    0 15  0.00", Print(d));
  // An unknown unit prints nothing at all and does not end the run.
  eaPosns::Unit = 7;
  EXPECT_EQ("", Print(d));
}

// The receiver prepared once gives the very same angles as the call with
// its position.
TEST(ReceiverFrame, SameAnglesAsTheCallWithThePosition) {
  elipsoid grs;
  grs.Set(elipsoidns::GRS80);
  const xyz recs[] = {xyz(3582105.2910L, 532589.7313L, 5232754.8054L),
                      xyz(-2353614.1280L, -3641385.3680L, 4751291.7570L),
                      xyz(1130773.0L, -4831253.0L, 3994200.0L)};
  for (const xyz& rec : recs) {
    ReceiverFrame f;
    // The frame must be set before the first call that takes it. It then serves all 2000
    // satellites of this receiver.
    SetReceiverFrame(rec, grs, f);
    for (int i = 0; i < 2000; ++i) {
      const long double a = i * 0.0031L, b = i * 0.0017L;
      const xyz sat(26.6e6L * std::cos(a) * std::cos(b), 26.6e6L * std::sin(a) * std::cos(b),
                    26.6e6L * std::sin(b));
      long double e1, a1, e2, a2;
      SatelliteAzimuthElevation(rec, sat, grs, e1, a1);
      SatelliteAzimuthElevation(f, sat, e2, a2);
      // There is no tolerance here: both calls must agree bit for bit, and a NaN would fail as
      // well.
      ASSERT_TRUE(e1 == e2 && a1 == a2) << i;
    }
  }
}
