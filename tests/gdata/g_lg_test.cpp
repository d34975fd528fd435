// Rotations into and out of the local north, east, up frame, checked against
// a frame built from the ellipsoid normal, and the covariance forms Q S Q^T.
#include <gtest/gtest.h>

#include "ldnear.h"

#include <cmath>

#include "functions/FunConst.h"
#include "gdata/g_lg.h"
#include "gdata/xyz_flh.h"
#include "geodetic_reference.h"
#include "testutil.h"

namespace {
const long double P = pi;
}  // namespace

TEST(GLg, VectorsAgainstTheNormalFrame) {
  const xyz vs[] = {xyz(1, 0, 0), xyz(0, 1, 0), xyz(0, 0, 1), xyz(0.3L, -0.5L, 0.8L), xyz(-2e7L, 1e7L, 3e6L)};
  // Both poles and the longitude -pi are included, where the east direction depends on the
  // longitude alone or the angle sits at its limit.
  for (long double lat : {-P / 2, -1.2L, -0.3L, 0.0L, 0.8214764552L, 1.5L, P / 2}) {
    for (long double lon : {-P, -2.0L, 0.0L, 0.27L, 3.0L}) {
      flh o;
      o.Set(lat, lon, 500, 7);
      ref::Frame fr = ref::LocalFrame(lat, lon);
      for (const xyz& v : vs) {
        ref::Vec rv = {v.GetX(), v.GetY(), v.GetZ()};
        neu n = g2lg(v, o);
        // The tolerance grows with the vector, because rounding errors are relative: the longest
        // vector here, about 2.3e7, gets about 2.3e-11.
        const long double tol = 1e-18L * (1 + v.GetLength());
        EXPECT_LD_NEAR(ref::Dot(rv, fr.n), n.GetN(), tol);
        EXPECT_LD_NEAR(ref::Dot(rv, fr.e), n.GetE(), tol);
        EXPECT_LD_NEAR(ref::Dot(rv, fr.u), n.GetU(), tol);
        EXPECT_EQ(7.0L, n.GetT());  // the origin's value
        // A value different from the origin's 7 is needed to tell which of the two lg2g passes on.
        n.SetT(3);
        xyz back = lg2g(n, o);
        EXPECT_LD_NEAR(v.GetX(), back.GetX(), tol);
        EXPECT_LD_NEAR(v.GetY(), back.GetY(), tol);
        EXPECT_LD_NEAR(v.GetZ(), back.GetZ(), tol);
        EXPECT_EQ(3.0L, back.GetT());  // the vector's value
      }
    }
  }
}

TEST(GLg, PoleAndEquatorCases) {
  flh pole;
  pole.Set(P / 2, 0, 0, 0);
  neu a = g2lg(xyz(0, 0, 1), pole);
  // The north part of the polar axis is cos(lat). P / 2 is a rounded number, so its cosine is tiny
  // but not zero, and that exact value is expected.
  EXPECT_EQ(std::cos(P / 2), a.GetN());
  EXPECT_EQ(0.0L, a.GetE());
  EXPECT_EQ(1.0L, a.GetU());
  // A default flh serves as latitude 0, longitude 0, where up is the x axis.
  flh eq;
  neu b = g2lg(xyz(1, 0, 0), eq);
  EXPECT_EQ(0.0L, b.GetN());
  EXPECT_EQ(0.0L, b.GetE());
  EXPECT_EQ(1.0L, b.GetU());
}

TEST(GLg, FromCartesianOrigin) {
  elipsoid el;
  el.Set(elipsoidns::GRS80);
  xyz o(4194423, 1162702, 4647245);
  xyz v(0.1L, 0.2L, -0.3L);
  neu n = g2lg(v, o, el);
  // Giving the origin as xyz must equal converting it with xyz2flh first.
  neu m = g2lg(v, xyz2flh(o, el));
  EXPECT_TRUE(n == m);
  xyz back = lg2g(n, o, el);
  EXPECT_LD_NEAR(0.2L, back.GetY(), 1e-18L);
}

TEST(GLg, CovarianceIsQSQt) {
  matrix<long double> S(3, 3);
  // The full symmetric array is for the reference sum, while S gets the upper triangle only.
  const long double s[3][3] = {{4, 1.5L, -0.5L}, {1.5L, 9, 0.25L}, {-0.5L, 0.25L, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = i; j < 3; ++j) S(i, j) = s[i][j];  // the lower triangle is not read
  flh o;
  o.Set(0.8L, 0.3L, 0, 0);
  ref::Frame fr = ref::LocalFrame(0.8L, 0.3L);
  // The rows of Q are the north, east and up axes, so L(0, 0) is the north variance and L(2, 2)
  // the up variance.
  const ref::Vec rows[3] = {fr.n, fr.e, fr.u};
  matrix<long double> L;
  g2lg(S, o, L);
  // L starts without a size and gets its dimensions from g2lg.
  ASSERT_EQ(3, L.r);
  for (int i = 0; i < 3; ++i) {
    const long double ri[3] = {rows[i].x, rows[i].y, rows[i].z};
    for (int j = 0; j < 3; ++j) {
      const long double rj[3] = {rows[j].x, rows[j].y, rows[j].z};
      long double want = 0;
      // Element (i, j) of Q S Q^T is the sum over k and m of Q(i, k) S(k, m) Q(j, m).
      for (int k = 0; k < 3; ++k)
        for (int m = 0; m < 3; ++m) want += ri[k] * s[k][m] * rj[m];
      EXPECT_LD_NEAR(want, L(i, j), 1e-17L) << i << j;
      // The two triangles must match exactly, not just within rounding.
      EXPECT_EQ(L(i, j), L(j, i));
    }
  }
  // Back to the Earth-centred frame, in place, gives S again.
  lg2g(L, o, L);
  // Input and output are the same matrix in this call, so the result must not depend on elements
  // that were already overwritten.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_LD_NEAR(s[i][j], L(i, j), 1e-17L) << i << j;
  // The trace (sum of variances) is kept.
  matrix<long double> T;
  g2lg(S, o, T);
  // A rotation keeps the trace: 4 + 9 + 1 = 14.
  EXPECT_LD_NEAR(14.0L, T(0, 0) + T(1, 1) + T(2, 2), 1e-17L);
}

TEST(GLg, CovarianceOfATooSmallMatrixEndsTheRun) {
  // A 2 x 2 matrix lacks the third row and column, so the range check on the matrix index ends the
  // run. Only part of the message is compared.
  matrix<long double> S(2, 2), Syy;
  flh o;
  tu::ChildResult r = tu::InChild([&] { g2lg(S, o, Syy); });
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.err.find("index not in range"));
}
