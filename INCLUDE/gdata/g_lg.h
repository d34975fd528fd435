// Rotations between the Earth-centred frame and the local north, east, up
// frame of a point, for vectors and for 3x3 covariance matrices.
#pragma once

#include "gdata/elipsoid.h"
#include "gdata/flh.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"

// Local components of the Earth-centred vector v at o; t is o's t.
neu g2lg(const xyz& v, const flh& o);
// The rotation Q into the local frame at o (rows north, east, up), and the
// local components of v with such a rotation (t given): for many vectors at
// one point, the rotation computed once.
void LocalFrame(const flh& o, long double Q[3][3]);
neu g2lg(const xyz& v, const long double Q[3][3], long double t);
// The same at the Cartesian position o on el.
neu g2lg(const xyz& v, const xyz& o, const elipsoid& el);
// Earth-centred components of the local vector v given at o; t is v's t.
xyz lg2g(const neu& v, const flh& o);
// The same at the Cartesian position o on el.
xyz lg2g(const neu& v, const xyz& o, const elipsoid& el);

// Covariance matrices: Syy = Q S Q^T with Q the rotation into the local frame
// (g2lg) or out of it (lg2g). S is read as a symmetric matrix from its
// diagonal and upper triangle; Syy is made 3x3 when it is smaller and may be
// S itself.
void g2lg(const matrix<long double>& S, const flh& o, matrix<long double>& Syy);
void lg2g(const matrix<long double>& S, const flh& o, matrix<long double>& Syy);
