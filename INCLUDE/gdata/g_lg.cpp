// Local frame at o = (B, L): rows north (-sB cL, -sB sL, cB), east (-sL, cL,
// 0) and up (cB cL, cB sL, sB).
#include "gdata/g_lg.h"

#include <cmath>

#include "gdata/xyz_flh.h"

namespace {
// The rotation R into the local frame at o, or its transpose.
void Rotation(const flh& o, bool transpose, long double Q[3][3]) {
  const long double sB = std::sin(o.GetF()), cB = std::cos(o.GetF());
  const long double sL = std::sin(o.GetL()), cL = std::cos(o.GetL());
  const long double R[3][3] = {{-sB * cL, -sB * sL, cB}, {-sL, cL, 0}, {cB * cL, cB * sL, sB}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) Q[i][j] = transpose ? R[j][i] : R[i][j];
}

// Syy = Q S Q^T with S symmetric, taken from its upper triangle.
void Propagate(const matrix<long double>& S, const long double Q[3][3], matrix<long double>& Syy) {
  long double s[3][3];
  for (int k = 0; k < 3; ++k)
    for (int m = k; m < 3; ++m) s[k][m] = s[m][k] = S(k, m);
  long double out[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = i; j < 3; ++j) {  // the upper triangle, mirrored: exactly symmetric
      long double sum = 0;
      for (int k = 0; k < 3; ++k)
        for (int m = 0; m < 3; ++m) sum += Q[i][k] * s[k][m] * Q[j][m];
      out[i][j] = out[j][i] = sum;
    }
  if (Syy.r < 3 || Syy.c < 3) Syy.Resize(3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) Syy(i, j) = out[i][j];
}
}  // namespace

void LocalFrame(const flh& o, long double Q[3][3]) { Rotation(o, false, Q); }

neu g2lg(const xyz& v, const long double Q[3][3], long double t) {
  const long double x = v.GetX(), y = v.GetY(), z = v.GetZ();
  return neu(Q[0][0] * x + Q[0][1] * y + Q[0][2] * z, Q[1][0] * x + Q[1][1] * y + Q[1][2] * z,
             Q[2][0] * x + Q[2][1] * y + Q[2][2] * z, t);
}

neu g2lg(const xyz& v, const flh& o) {
  long double Q[3][3];
  Rotation(o, false, Q);
  return g2lg(v, Q, o.GetT());
}

neu g2lg(const xyz& v, const xyz& o, const elipsoid& el) { return g2lg(v, xyz2flh(o, el)); }

xyz lg2g(const neu& v, const flh& o) {
  long double Q[3][3];
  Rotation(o, true, Q);
  const long double n = v.GetN(), e = v.GetE(), u = v.GetU();
  return xyz(Q[0][0] * n + Q[0][1] * e + Q[0][2] * u, Q[1][0] * n + Q[1][1] * e + Q[1][2] * u,
             Q[2][0] * n + Q[2][1] * e + Q[2][2] * u, v.GetT());
}

xyz lg2g(const neu& v, const xyz& o, const elipsoid& el) { return lg2g(v, xyz2flh(o, el)); }

void g2lg(const matrix<long double>& S, const flh& o, matrix<long double>& Syy) {
  long double Q[3][3];
  Rotation(o, false, Q);
  Propagate(S, Q, Syy);
}

void lg2g(const matrix<long double>& S, const flh& o, matrix<long double>& Syy) {
  long double Q[3][3];
  Rotation(o, true, Q);
  Propagate(S, Q, Syy);
}
