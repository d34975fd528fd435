// Seconds to hours, minutes and seconds.
#include "functions/FunConst.h"

#include <cmath>

namespace {

// The whole part of x (0 <= x < 2^52), taken through a double: the double
// nearest x truncates to floor(x), or to floor(x) + 1 when x lies just below
// a whole number and rounds up to it; one step back mends that. The same
// value as std::floor on the extended type, without its slow path.
int64_t FloorOfNonNegative(long double x) {
  int64_t i = static_cast<int64_t>(static_cast<double>(x));
  if (static_cast<long double>(i) > x) --i;
  return i;
}

}  // namespace

void Sec2HMS(long double second, uint16_t& h, uint16_t& m, long double& s) {
  // Outside the range of the 16-bit hour (or not a number) nothing is split:
  // all of it stays in the seconds.
  if (!(second >= 0.0L && second < 65535.0L * 3600.0L)) {
    h = 0;
    m = 0;
    s = second;
    return;
  }
  // -0 splits as +0 does (seconds +0), as the floor of the extended type gives.
  if (second == 0.0L) second = 0.0L;
  const long double hours = second / 3600.0L;
  const int64_t hi = FloorOfNonNegative(hours);
  const long double hr = static_cast<long double>(hi);
  const long double minutes = (hours - hr) * 60.0L;  // in [0, 60)
  const int64_t mi = FloorOfNonNegative(minutes);
  const long double mn = static_cast<long double>(mi);
  s = (minutes - mn) * 60.0L;
  h = static_cast<uint16_t>(hi);
  m = static_cast<uint16_t>(mi);
  if (std::fabs(s - 60.0L) < 1e-10L) {
    s = 0.0L;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++h;
  }
}
