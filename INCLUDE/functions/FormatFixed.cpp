// Fixed-notation text of an extended-precision value, the same characters
// as printf "%*.*Lf", without a call into printf for the usual values.
#include "functions/FormatFixed.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "functions/LongDoubleFormat.h"

namespace {

// printf's own text, for the values and platforms the exact path leaves.
int ByPrintf(char* buf, long double x, int width, int ndec) {
  int n = std::snprintf(buf, static_cast<size_t>(width) + 40, "%*.*Lf", width, ndec, x);
  return n < width + 39 ? n : width + 39;
}

}  // namespace

int FormatFixed(char* buf, const long double& x, int width, int ndec) {
#if defined(__SIZEOF_INT128__)
  static const uint64_t kPow10[10] = {1ULL,      10ULL,      100ULL,      1000ULL,
                                      10000ULL,  100000ULL,  1000000ULL,  10000000ULL,
                                      100000000ULL, 1000000000ULL};
  // |x| = m / 2^s with m the full significand in 64 bits.
  bool neg;
  uint64_t m;
  int s;
  bool plain;  // taken by the exact path
  if constexpr (kX87LongDouble) {
    // Read from its bytes: the significand with its explicit leading bit in
    // the first 8, then the biased exponent in 15 bits and the sign. Values
    // of 2^49 (5.6e14) and above, NaN and infinity go through snprintf.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::memcpy(&m, bytes, 8);
    const int be = ((bytes[9] & 0x7F) << 8) | bytes[8];
    neg = (bytes[9] & 0x80) != 0;
    plain = be < 16383 + 49;
    if (be == 0) m = 0;  // zero or subnormal: far below the last decimal
    s = 16383 + 63 - be;
  } else {
    // Another binary format whose significand fits in 64 bits (long double
    // as a double, say), taken apart by frexp. A wider significand (113
    // bits, or the 106 of a pair of doubles) would lose bits in m: such
    // values go through snprintf.
    using lim = std::numeric_limits<long double>;
    constexpr bool kFits = lim::radix == 2 && lim::digits <= 64;
    plain = kFits && std::isfinite(x) && std::fabs(x) < 562949953421312.0L;  // 2^49
    neg = std::signbit(x);
    int e = 0;
    const long double f = std::frexp(std::fabs(x), &e);  // |x| = f * 2^e, 0.5 <= f < 1
    m = plain ? static_cast<uint64_t>(std::ldexp(f, 64)) : 0;
    s = 64 - e;
  }
  if (ndec < 0 || ndec > 9 || !plain) return ByPrintf(buf, x, width, ndec);
  unsigned __int128 q = 0;  // |x| * 10^ndec rounded half to even
  if (m != 0) {
    const unsigned __int128 P = static_cast<unsigned __int128>(m) * kPow10[ndec];
    if (s <= 0) {
      q = P << -s;
    } else if (s < 128) {
      q = P >> s;
      const unsigned __int128 one = 1;
      const unsigned __int128 rem = P & ((one << s) - 1);
      const unsigned __int128 half = one << (s - 1);
      if (rem > half || (rem == half && (q & 1))) ++q;
    }
    // s >= 128: |x| * 10^ndec < 2^-30, which rounds to 0.
  }
  // The usual case, a text that fits in width <= 16: the field is filled
  // with blanks by fixed-size stores and the digits are written into it
  // from the right, with no copy and no call.
  static const uint64_t kLimit[17] = {  // kLimit[n] = 10^n
      1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
      1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
      100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL};
  const int room = width - (ndec > 0) - (neg ? 1 : 0);  // digits that fit
  if (width <= 16 && room >= ndec + 1 && (q >> 64) == 0 &&
      static_cast<uint64_t>(q) < kLimit[room]) {
    std::memcpy(buf, "                ", 16);
    char* p = buf + width;
    *p = '\0';
    uint64_t v = static_cast<uint64_t>(q);
    for (int k = 0; k < ndec; ++k) {
      *--p = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    if (ndec > 0) *--p = '.';
    do {
      *--p = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    if (neg) *--p = '-';
    return width;
  }
  // Digits of q from the right, two at a time, at least ndec + 1 of them.
  static const char kTwo[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char d[48];
  int n = sizeof d;
  if ((q >> 64) != 0) {  // beyond 64 bits: the low 18 digits first
    const uint64_t kE18 = 1000000000000000000ULL;
    uint64_t low = static_cast<uint64_t>(q % kE18);
    q /= kE18;
    for (int k = 0; k < 18; ++k) {
      d[--n] = static_cast<char>('0' + low % 10);
      low /= 10;
    }
  }
  uint64_t v = static_cast<uint64_t>(q);
  while (v >= 100) {
    const unsigned r = static_cast<unsigned>(v % 100);
    v /= 100;
    n -= 2;
    std::memcpy(d + n, kTwo + 2 * r, 2);
  }
  if (v >= 10) {
    n -= 2;
    std::memcpy(d + n, kTwo + 2 * v, 2);
  } else {
    d[--n] = static_cast<char>('0' + v);
  }
  while (static_cast<int>(sizeof d) - n < ndec + 1) d[--n] = '0';
  const int nDig = static_cast<int>(sizeof d) - n;

  const int text = nDig + (ndec > 0) + neg;
  int len = 0;
  if (text < width) {
    std::memset(buf, ' ', static_cast<size_t>(width - text));
    len = width - text;
  }
  if (neg) buf[len++] = '-';
  std::memcpy(buf + len, d + n, static_cast<size_t>(nDig - ndec));
  len += nDig - ndec;
  if (ndec > 0) {
    buf[len++] = '.';
    std::memcpy(buf + len, d + n + nDig - ndec, static_cast<size_t>(ndec));
    len += ndec;
  }
  buf[len] = '\0';
  return len;
#else
  // No 128-bit integer for the exact path (32-bit x86, say).
  return ByPrintf(buf, x, width, ndec);
#endif
}
