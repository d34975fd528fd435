// rObs: one observation of one satellite at one epoch, as the 16-character
// RINEX observation field gives it: value (F14.3), loss-of-lock indicator and
// signal-strength indicator.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>

#include "functions/LongDoubleFormat.h"

// Print settings of the observation printer (process-wide).
namespace rObsns {
enum { RINEX = 0, NORINEX = 1, NOLLISSI = 2, SDFILE = 3 };
extern uint16_t PrintType;  // layout of operator<< (NORINEX at load)
extern int32_t Width;       // field width of the NOLLISSI layout (14 at load)
// A value is shown by the printers of observations when its magnitude
// exceeds this (the double 1e-5 widened); at or below it the layout's mark
// of an absent value is written.
inline constexpr long double kShowLimit = 1e-5;
}  // namespace rObsns

// An extended-precision value kept bit for bit in the bytes its format uses,
// without alignment: the 80-bit format of x86 fills 10 of the 16 bytes that
// a long double occupies, so an observation holds its value in 10 bytes, no
// precision lost. Converts to and from long double; on other processors the
// whole type is kept.
class ldPacked {
 public:
  static constexpr bool kX87 = kX87LongDouble;
  static constexpr std::size_t kBytes = kX87 ? 10 : sizeof(long double);

  ldPacked() = default;  // no value until one is assigned (a plain type)
  explicit ldPacked(long double x) { Store(x); }
  ldPacked& operator=(long double x) {
    Store(x);
    return *this;
  }
  operator long double() const {
    if constexpr (kX87) return Load80(b);
    long double x;
    std::memcpy(&x, b, kBytes);
    return x;
  }
  // The value of a double, widened exactly as the conversion to long double
  // widens it; on x86 the bytes of a normal number or a zero are made
  // directly (the parse stores every value read this way).
  void SetDouble(double d) {
    if constexpr (kX87) {
      uint64_t u;
      std::memcpy(&u, &d, 8);
      const uint64_t frac = u & ((uint64_t(1) << 52) - 1);
      const unsigned exp = static_cast<unsigned>(u >> 52) & 0x7ffu;
      uint16_t signExp = static_cast<uint16_t>((u >> 63) << 15);
      uint64_t mant = 0;
      if (exp != 0 && exp != 0x7ffu) {  // normal: explicit leading bit, rebiased exponent
        mant = (uint64_t(1) << 63) | (frac << 11);
        signExp = static_cast<uint16_t>(signExp | (exp - 1023u + 16383u));
      } else if (exp != 0 || frac != 0) {  // subnormal, infinite, not a number
        Store(static_cast<long double>(d));
        return;
      }
      std::memcpy(b, &mant, 8);  // the significand, then sign and exponent
      std::memcpy(b + 8, &signExp, 2);
      return;
    }
    Store(static_cast<long double>(d));
  }
  // The value's bytes where they stand, kBytes of them, as the long double
  // holds them (x87: the significand in 8, then sign and exponent in 2).
  // The tests compare them with the value's own bytes; the formatters take
  // the converted long double instead.
  const unsigned char* Bytes() const { return b; }
  ldPacked& operator+=(long double x) { return *this = *this + x; }
  ldPacked& operator-=(long double x) { return *this = *this - x; }
  ldPacked& operator*=(long double x) { return *this = *this * x; }
  ldPacked& operator/=(long double x) { return *this = *this / x; }

 private:
  unsigned char b[kBytes];
  void Store(long double x) { std::memcpy(b, &x, kBytes); }
  // The x87 value of the 10 bytes at p, with one load where they stand: a
  // copy to an aligned place first would make every read wait for the
  // copy's two stores. The instruction exists only on x86 and is written in
  // the GNU compilers' assembly syntax; elsewhere the bytes are copied.
  static long double Load80(const unsigned char* p) {
    long double x;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __asm__("fldt %1" : "=t"(x) : "m"(*reinterpret_cast<const unsigned char(*)[10]>(p)));
#else
    std::memcpy(&x, p, kBytes);
#endif
    return x;
  }
};

class rObs {
 public:
  ldPacked obs;        // observation value, in the unit of its type
  unsigned short lli;  // loss-of-lock indicator, 0 when blank
  unsigned short ss;   // signal-strength indicator, 0 when blank

  // Value 0: the bytes of the value all zero, as +0.0 is in the extended
  // format (arrays of observations are cleared, not filled value by value).
  rObs() : obs(), lli(0), ss(0) {}
  rObs(const rObs& go) = default;
  rObs& operator=(const rObs& go) = default;
  ~rObs() = default;  // trivial: an array of rObs needs no size cookie

  // Absent: |obs| < 1e-4 (a blank field reads as 0; the double 1e-4
  // widened). Inline: the writers test every value they write.
  bool IsNull() const { return std::fabs(GetObs()) < static_cast<long double>(1e-4); }

  long double GetObs() const { return obs; }
  unsigned short GetLLI() const { return lli; }
  unsigned short GetSS() const { return ss; }

  rObs& operator=(long double gobs);   // value, both indicators 0
  rObs& operator+=(long double gobs);  // indicators kept
  rObs& operator-=(long double gobs);  // indicators kept

  // Parse of one observation field (columns 1-14 value, 15 LLI, 16 SS). The
  // field may end early at its terminator: what is missing reads as blank.
  rObs& operator=(const char* line);
  // The same parse; false when the field holds anything but blanks, one
  // number in columns 1-14 and a digit or blank in 15 and 16 (the value read
  // is then the digits before the garbage).
  bool Parse(const char* line);
  // The same parse of a field known to hold all 16 characters (no
  // terminator needed); the common F14.3 layout is read on a short path.
  bool ParseFull(const char* field);
  rObs& operator>>(const char* line) { return *this = line; }
};

// The value and both indicators in 14 bytes where the extended format takes
// 10: an epoch's observation lists are the bulk of the memory of a run.
static_assert(ldPacked::kBytes != 10 || sizeof(rObs) == 14, "rObs is not packed");

rObs operator*(long double k, const rObs& obs);  // value scaled, indicators kept
rObs operator*(const rObs& obs, long double k);
rObs operator+(const rObs& o1, const rObs& o2);  // 0 if either absent; indicators 0
rObs operator-(const rObs& o1, const rObs& o2);

// Prints by rObsns::PrintType; leaves the stream fixed with precision 3.
std::ostream& operator<<(std::ostream& output, const rObs& go);
