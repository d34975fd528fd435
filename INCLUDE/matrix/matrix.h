// matrix: a row-major matrix with range-tested element access, the same
// layout as myList; used by the covariance transformations.
#pragma once

#include <cstdint>
#include <cstdio>

#include "pgminc/ProgramError.h"

template <class T>
class matrix {
 public:
  int32_t r;  // rows
  int32_t c;  // columns
  T* v;       // r x c elements, row by row

  matrix() : r(0), c(0), v(nullptr) {}
  matrix(int32_t rows, int32_t cols) : r(0), c(0), v(nullptr) { Resize(rows, cols); }
  matrix(const matrix& m) : r(0), c(0), v(nullptr) { *this = m; }
  ~matrix() { delete[] v; }

  matrix& operator=(const matrix& m) {
    if (this == &m) return *this;
    Resize(m.r, m.c);
    for (int32_t k = 0; k < r * c; ++k) v[k] = m.v[k];
    return *this;
  }

  // Makes a rows x cols matrix of zeroes (contents kept when unchanged).
  void Resize(int32_t rows, int32_t cols) {
    if (rows == r && cols == c) return;
    delete[] v;
    r = rows;
    c = cols;
    size_t n = static_cast<size_t>(rows > 0 ? rows : 0) * (cols > 0 ? cols : 0);
    v = n ? new T[n]() : nullptr;
  }

  T& operator()(int32_t i, int32_t j) {
    Check(i, j);
    return v[i * c + j];
  }
  const T& operator()(int32_t i, int32_t j) const {
    Check(i, j);
    return v[i * c + j];
  }

 private:
  void Check(int32_t i, int32_t j) const {
    char buf[512];
    if (r == 0 || c == 0)
      ProgramError("Operator:   matrix::()", "Matrix is not set: dim = (0,0)");
    if (i < 0 || i >= r) {
      std::snprintf(buf, sizeof buf, "Row index not in range: i=%ld not in [0,%ld]",
                    static_cast<long>(i), static_cast<long>(r) - 1);
      ProgramError("Operator:   matrix::()", buf);
    }
    if (j < 0 || j >= c) {
      std::snprintf(buf, sizeof buf, "Column index not in range: j=%ld not in [0,%ld]",
                    static_cast<long>(j), static_cast<long>(c) - 1);
      ProgramError("Operator:   matrix::()", buf);
    }
  }
};
