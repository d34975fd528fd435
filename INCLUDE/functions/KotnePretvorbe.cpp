// Angle conversions of separate degree, minute and second values.
#include "functions/KotnePretvorbe.h"

#include <cstdlib>

double DmsDegrees(bool negative, long d, long m, double s) {
  // Magnitudes are summed first and the sign applied once, so signs on the separate parts cannot
  // partly cancel: (-10, 30, 0) gives -10.5 degrees.
  const double v = std::labs(d) + std::labs(m) / 60.0 + std::fabs(s) / 3600.0;
  return negative ? -v : v;
}

double dms2deg(int16_t d, int16_t m, double s) {
  const bool negative = d != 0 ? d < 0 : (m != 0 ? m < 0 : s < 0);
  const long double deg = DmsDegrees(negative, d, m, s);
  return static_cast<double>(deg * pi / 180);
}
