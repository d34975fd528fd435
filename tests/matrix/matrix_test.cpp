// matrix: range-tested access with its frames, zeroed storage, deep copies.
#include <gtest/gtest.h>

#include <functional>

#include "matrix/matrix.h"
#include "testutil.h"

// Failing accesses run in a child process through tu::InChild, because a bad index ends the
// process with status 1 and a frame on standard error. Valid accesses run in the test itself.
TEST(matrix, AccessErrorsNameTheIndex) {
  matrix<long double> m(2, 3);
  matrix<long double> empty;
  struct Case {
    std::function<void()> f;
    std::string msg;
  } cases[] = {
      {[&] { empty(0, 0); }, "Matrix is not set: dim = (0,0)"},
      {[&] { m(2, 0); }, "Row index not in range: i=2 not in [0,1]"},
      {[&] { m(-1, 0); }, "Row index not in range: i=-1 not in [0,1]"},
      {[&] { m(0, 3); }, "Column index not in range: j=3 not in [0,2]"},
      {[&] { m(5, 7); }, "Row index not in range: i=5 not in [0,1]"},  // rows first
  };
  for (auto& c : cases) {
    tu::ChildResult r = tu::InChild(c.f);
    EXPECT_EQ(1, r.status) << c.msg;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame("Operator:   matrix::()", c.msg), r.err));
  }
}

TEST(matrix, ZeroedRowMajorAndDeepCopies) {
  matrix<long double> m(2, 2);
  EXPECT_EQ(0.0L, m(1, 1));
  m(1, 0) = 4.0L;
  // With c = 2, element (1, 0) lands at 1 * 2 + 0 = 2.
  EXPECT_EQ(4.0L, m.v[2]) << "element (i, j) at i * c + j";
  matrix<long double> copy(m);
  copy(1, 0) = 5.0L;
  EXPECT_EQ(4.0L, m(1, 0));
  // Index (1, 0) is valid in a 3 by 1 matrix too, so r is what shows the shape was taken over.
  matrix<long double> other(3, 1);
  other = m;
  EXPECT_EQ(2, other.r);
  EXPECT_EQ(4.0L, other(1, 0));
}
