// The byte layout of long double on this platform, for the code that reads
// or keeps a value's bytes directly.
#pragma once

#include <limits>

// True when long double is the x87 extended format: 10 bytes in memory,
// the 64-bit significand with its explicit leading bit in the first 8
// (least significant byte first), then the 15-bit biased exponent and the
// sign in the last 2. Other processors may have a 64-bit significand in
// another layout, so the processor is tested as well as the precision.
#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kX87LongDouble = std::numeric_limits<long double>::digits == 64;
#else
inline constexpr bool kX87LongDouble = false;
#endif
