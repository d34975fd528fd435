// Reference ellipsoids: the table values and the refusal of unknown ids.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>

#include "gdata/elipsoid.h"
#include "testutil.h"

TEST(Elipsoid, TableValues) {
  struct Case {
    int id;
    long double a;
    long double invf;  // 0 for the sphere
  } cases[] = {{elipsoidns::GRS80, 6378137, 298.257222101L},
               {elipsoidns::WGS84, 6378137, 298.257223563L},
               {elipsoidns::PZ90, 6378136, 298.257839303L},
               {elipsoidns::BESSEL, 6377397.155L, 299.1528128L},
               {elipsoidns::SPHERE, 6371000, 0}};
  for (const Case& c : cases) {
    elipsoid el;
    el.Set(c.id);
    // The expected axis goes through double first, because the table value has double precision.
    // This matters for 6377397.155, which has no exact binary form.
    EXPECT_EQ(static_cast<long double>(static_cast<double>(c.a)), el.GetA()) << c.id;
    // The sphere has no finite inverse flattening, so 1 / invf would divide by zero. Its
    // flattening and eccentricity must be exactly 0.
    if (c.invf == 0) {
      EXPECT_EQ(0.0L, el.GetF());
      EXPECT_EQ(0.0L, el.GetE());
    } else {
      EXPECT_LD_NEAR(1 / c.invf, el.GetF(), 1e-17L) << c.id;
    }
  }
  elipsoid g;
  g.Set(elipsoidns::GRS80);
  EXPECT_EQ(static_cast<long double>(0.003352810681182319), g.GetF());
  // The eccentricity follows from the flattening as sqrt(f (2 - f)).
  EXPECT_LD_NEAR(0.08181919104281579L, g.GetE(), 1e-16L);
  elipsoid copy(g);
  EXPECT_EQ(g.GetA(), copy.GetA());
}

TEST(Elipsoid, UnsetIsNaN) {
  elipsoid el;
  // With NaN as the unset value, a forgotten Set shows up in every result computed from the axis.
  EXPECT_TRUE(std::isnan(el.GetA()));
  EXPECT_TRUE(std::isnan(el.GetE()));
}

TEST(Elipsoid, UnknownIdEndsTheRun) {
  for (int id : {5, -1}) {
    elipsoid el;
    tu::ChildResult r = tu::InChild([&] { el.Set(id); });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(tu::ErrFrame("Function:   elipsoid::Set()", "Improper ELLIPSOID setting!"), r.err);
  }
}
