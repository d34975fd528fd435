// Constants shared by every angle conversion, and the split of a number of
// seconds into hours, minutes and seconds.
#pragma once

#include <cstdint>

// pi as the double-precision value (3.141592653589793115997963...) held
// exactly in the extended type, so that every degree/radian conversion and
// every angle bound agrees bit for bit with one computed in double.
inline constexpr long double pi = static_cast<long double>(3.141592653589793);

// Splits second (s, never negative) into whole hours h, whole minutes m and
// the remaining seconds s. Seconds within 1e-10 of 60 carry into the minute,
// 60 minutes into the hour; the hours are not wrapped (86400 s give 24 h).
// A negative value, one of 65535 h or more, or NaN is left whole in s
// (h = m = 0).
void Sec2HMS(long double second, uint16_t& h, uint16_t& m, long double& s);
