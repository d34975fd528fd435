// Cartesian <-> geodetic conversions on every ellipsoid, checked against
// independent formulas, round trips from pole to pole and from below the
// ellipsoid to far beyond the GNSS orbits, and a published worked example.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>
#include <limits>

#include "functions/FunConst.h"
#include "gdata/xyz_flh.h"
#include "geodetic_reference.h"

namespace {
const long double kDeg = static_cast<long double>(pi) / 180;
const int kEllipsoids[] = {elipsoidns::GRS80, elipsoidns::WGS84, elipsoidns::PZ90, elipsoidns::BESSEL,
                           elipsoidns::SPHERE};
const long double kHeights[] = {-1000, 0, 537.325L, 8848, 1e5L, 2.02e7L, 3.6e7L, 4e7L};

// Distance of two positions (0 for equal ones, where the length of the
// difference, having no direction, is NaN).
long double Dist(const xyz& a, const xyz& b) {
  const long double dx = a.GetX() - b.GetX(), dy = a.GetY() - b.GetY(), dz = a.GetZ() - b.GetZ();
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

elipsoid Ell(int id) {
  elipsoid el;
  el.Set(id);
  return el;
}
}  // namespace

TEST(XyzFlh, WorkedExampleOfAPublishedConversion) {
  // WGS84: 53 deg 48' 33.820" N, 2 deg 07' 46.380" E, h 73.0 m is
  // X 3771793.968, Y 140253.342, Z 5124304.349 m (a geodesy guidance note's
  // worked example of the geographic/geocentric conversion).
  const elipsoid el = Ell(elipsoidns::WGS84);
  const long double lat = (53 + 48 / 60.0L + 33.820L / 3600) * kDeg;
  const long double lon = (2 + 7 / 60.0L + 46.380L / 3600) * kDeg;
  flh g;
  g.Set(lat, lon, 73.0L, 0);
  xyz p = flh2xyz(g, el);
  EXPECT_LD_NEAR(3771793.968L, p.GetX(), 0.0005L);
  EXPECT_LD_NEAR(140253.342L, p.GetY(), 0.0005L);
  EXPECT_LD_NEAR(5124304.349L, p.GetZ(), 0.0005L);
  flh back = xyz2flh(xyz(3771793.968L, 140253.342L, 5124304.349L), el);
  EXPECT_LD_NEAR(lat, back.GetF(), 1e-10L);  // the published values carry 1 mm
  EXPECT_LD_NEAR(lon, back.GetL(), 1e-10L);
  EXPECT_LD_NEAR(73.0L, back.GetH(), 0.001L);
}

TEST(XyzFlh, StationNearGrazOnGrs80) {
  const elipsoid el = Ell(elipsoidns::GRS80);
  xyz p(4194423, 1162702, 4647245, 3.5);
  flh g = xyz2flh(p, el);
  EXPECT_LD_NEAR(0.8214764552L, g.GetF(), 1e-10L);
  EXPECT_LD_NEAR(0.2704121397L, g.GetL(), 1e-10L);
  EXPECT_LD_NEAR(537.325L, g.GetH(), 0.001L);
  EXPECT_EQ(3.5L, g.GetT());
  ref::Geo r = ref::ToGeodetic({4194423, 1162702, 4647245}, el.GetA(), el.GetF());
  EXPECT_LD_NEAR(r.lat, g.GetF(), 1e-15L);
  EXPECT_LD_NEAR(r.h, g.GetH(), 1e-7L);
  xyz q = flh2xyz(g, el);
  EXPECT_LD_NEAR(0, Dist(q, p), 1e-6L);
  EXPECT_EQ(3.5L, q.GetT());
}

TEST(XyzFlh, RoundTripsAndIndependentValuesPoleToPole) {
  for (int id : kEllipsoids) {
    const elipsoid el = Ell(id);
    for (int latStep = -36; latStep <= 36; ++latStep) {
      long double latDeg = latStep * 2.5L;
      for (long double extra : {0.0L, 1e-9L}) {
        const long double lat = (latDeg - (latDeg > 0 ? extra : -extra)) * kDeg;
        for (long double lonDeg : {-180.0L, -123.4L, 0.0L, 15.5L, 97.0L, 179.9L}) {
          const long double lon = lonDeg * kDeg;
          for (long double h : kHeights) {
            flh g;
            g.Set(lat, lon, h, 0);
            xyz p = flh2xyz(g, el);
            ref::Vec rp = ref::ToCartesian({lat, lon, h}, el.GetA(), el.GetF());
            ASSERT_LD_NEAR(0, Dist(p, xyz(rp.x, rp.y, rp.z)), 1e-6L)
                << id << " " << latDeg << " " << lonDeg << " " << h;
            flh b = xyz2flh(p, el);
            ASSERT_LD_NEAR(lat, b.GetF(), 1e-11L) << id << " " << latDeg << " " << lonDeg << " " << h;
            ASSERT_LD_NEAR(h, b.GetH(), 1e-4L) << id << " " << latDeg << " " << lonDeg << " " << h;
            if (std::fabs(latStep) != 36) {
              long double dl = std::remainder(b.GetL() - lon, 2 * static_cast<long double>(pi));
              ASSERT_LD_NEAR(0, dl, 1e-11L) << id << " " << latDeg << " " << lonDeg << " " << h;
            }
            EXPECT_TRUE(b.TestFi() && b.TestLa());
          }
        }
      }
    }
  }
}

TEST(XyzFlh, ClosedFormAgreesOnArbitraryPoints) {
  const elipsoid el = Ell(elipsoidns::GRS80);
  const ref::Vec pts[] = {{4075580.3L, 931853.9L, 4801568.2L}, {-2430000, -4700000, 3540000},
                          {1, 2, 6356752.5L},                  {26560000, 0, 100},
                          {-6378137 + 500, 3, -2},             {1000, -20000000, -30000000}};
  for (const ref::Vec& v : pts) {
    flh g = xyz2flh(xyz(v.x, v.y, v.z), el);
    ref::Geo r = ref::ToGeodetic(v, el.GetA(), el.GetF());
    EXPECT_LD_NEAR(r.lat, g.GetF(), 1e-12L) << v.x;
    EXPECT_LD_NEAR(r.lon, g.GetL(), 1e-15L) << v.x;
    EXPECT_LD_NEAR(r.h, g.GetH(), 1e-5L) << v.x;
  }
}

TEST(XyzFlh, LongitudeQuadrants) {
  const elipsoid el = Ell(elipsoidns::GRS80);
  const long double p = pi;
  EXPECT_EQ(std::atan(-1.0L) + p, xyz2flh(xyz(-1, 1, 0), el).GetL());
  EXPECT_EQ(std::atan(1.0L) - p, xyz2flh(xyz(-1, -1, 0), el).GetL());
  EXPECT_EQ(-p, xyz2flh(xyz(-1, 0, 0), el).GetL());
  EXPECT_EQ(std::atan(std::numeric_limits<long double>::infinity()), xyz2flh(xyz(0, 1, 0), el).GetL());
}

TEST(XyzFlh, PolarAxisAndCentre) {
  const elipsoid el = Ell(elipsoidns::GRS80);
  // On the polar axis: the pole's latitude, longitude 0, height above b.
  const long double b = el.GetA() * (1 - el.GetF());
  flh n = xyz2flh(xyz(0, 0, 6356752 + 100), el);
  EXPECT_LD_NEAR(static_cast<long double>(pi) / 2, n.GetF(), 1e-15L);
  EXPECT_EQ(0.0L, n.GetL());
  EXPECT_LD_NEAR(6356752 + 100 - b, n.GetH(), 1e-6L);
  flh s = xyz2flh(xyz(0, 0, -6356752), el);
  EXPECT_LD_NEAR(-static_cast<long double>(pi) / 2, s.GetF(), 1e-15L);
  EXPECT_LD_NEAR(6356752 - b, s.GetH(), 1e-6L);
  flh copy(n);  // a pole latitude passes the validation
  EXPECT_EQ(n.GetF(), copy.GetF());
  // The centre of the Earth (a header without a position) has no latitude.
  flh c = xyz2flh(xyz(0, 0, 0), el);
  EXPECT_TRUE(std::isnan(c.GetF()));
  EXPECT_FALSE(c.TestFi());
}

TEST(XyzFlh, SphereHasRadiusAForEveryLatitude) {
  const elipsoid el = Ell(elipsoidns::SPHERE);
  flh g;
  g.Set(0.7L, 0.1L, 0, 0);
  EXPECT_LD_NEAR(6371000.0L, flh2xyz(g, el).GetLength(), 1e-8L);
}
