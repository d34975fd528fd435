// rObs: one observation of one satellite at one epoch, as the 16-character
// RINEX observation field gives it: value (F14.3), loss-of-lock indicator and
// signal-strength indicator.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <limits>

// Print settings of the observation printer (process-wide).
namespace rObsns {
enum { RINEX = 0, NORINEX = 1, NOLLISSI = 2, SDFILE = 3 };
extern uint16_t PrintType;  // layout of operator<< (NORINEX at load)
extern int32_t Width;       // field width of the NOLLISSI layout (14 at load)
}  // namespace rObsns

// An extended-precision value kept bit for bit in the bytes its format uses,
// without alignment: the 80-bit format of x86 fills 10 of the 16 bytes that
// a long double occupies, so an observation holds its value in 10 bytes, no
// precision lost. Converts to and from long double; where the format fills
// its whole type, all of it is kept.
class ldPacked {
 public:
  static constexpr std::size_t kBytes =
      std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10
          ? 10
          : sizeof(long double);

  ldPacked() = default;  // no value until one is assigned (a plain type)
  explicit ldPacked(long double x) { Store(x); }
  ldPacked& operator=(long double x) {
    Store(x);
    return *this;
  }
  operator long double() const {
    long double x;
    std::memcpy(&x, b, kBytes);
    return x;
  }
  ldPacked& operator+=(long double x) { return *this = *this + x; }
  ldPacked& operator-=(long double x) { return *this = *this - x; }
  ldPacked& operator*=(long double x) { return *this = *this * x; }
  ldPacked& operator/=(long double x) { return *this = *this / x; }

 private:
  unsigned char b[kBytes];
  void Store(long double x) { std::memcpy(b, &x, kBytes); }
};

class rObs {
 public:
  ldPacked obs;        // observation value, in the unit of its type
  unsigned short lli;  // loss-of-lock indicator, 0 when blank
  unsigned short ss;   // signal-strength indicator, 0 when blank

  rObs() : obs(0.0L), lli(0), ss(0) {}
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
