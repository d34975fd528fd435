// Seconds to hours, minutes and seconds.
#include "functions/FunConst.h"

#include <cmath>

void Sec2HMS(long double second, uint16_t& h, uint16_t& m, long double& s) {
  // Outside the range of the 16-bit hour (or not a number) nothing is split:
  // all of it stays in the seconds.
  if (!(second >= 0.0L && second < 65535.0L * 3600.0L)) {
    h = 0;
    m = 0;
    s = second;
    return;
  }
  const long double hours = second / 3600.0L;
  const long double hr = std::floor(hours);
  const long double mn = std::floor((hours - hr) * 60.0L);
  s = ((hours - hr) * 60.0L - mn) * 60.0L;
  h = static_cast<uint16_t>(hr);
  m = static_cast<uint16_t>(mn);
  if (std::fabs(s - 60.0L) < 1e-10L) {
    s = 0.0L;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++h;
  }
}
