// rObs: parse of the 16-character observation field, arithmetic and the
// print layouts.
#include "gdata/rObs.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <ostream>

namespace rObsns {
uint16_t PrintType = NORINEX;
int32_t Width = 14;
}  // namespace rObsns

namespace {

// Columns of the observation field, counted from 1.
constexpr int kValueCol = 1;   // F14.3 value, columns 1-14
constexpr int kValueLen = 14;
constexpr int kLliCol = 15;    // loss-of-lock indicator
constexpr int kSsCol = 16;     // signal-strength indicator
constexpr int kFieldLen = 16;

constexpr uint64_t kEightBlanks = 0x2020202020202020ull;  // "        " in any byte order

// The integer part of an F14.3 field, columns 1-10, in the common case of a
// blank column 1, blanks then an optional minus then digits in columns 2-9
// and a digit in column 10, read eight columns at a time; false for any
// other text (read then column by column). mant receives the integer part.
bool EightColumns(const char* f, uint64_t& mant, bool& neg) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const unsigned last = static_cast<unsigned char>(f[9]) - unsigned('0');
  if (f[0] != ' ' || last > 9) return false;
  uint64_t x;  // columns 2-9, column 2 in the lowest byte
  std::memcpy(&x, f + 1, 8);
  const uint64_t hi = 0x8080808080808080ull, lo7 = 0x7f7f7f7f7f7f7f7full, ones = hi >> 7;
  // 0x80 in each byte equal to c.
  auto equal = [&](unsigned char c) {
    const uint64_t t = x ^ (ones * c);
    return ~(((t & lo7) + lo7) | t) & hi;
  };
  const uint64_t blank = equal(' '), minus = equal('-');
  // Digits: (byte | 0x80) - '0' is 0x80 to 0x89, and the byte below 0x80.
  const uint64_t v = (x | hi) - ones * '0';
  const uint64_t digit = v & ~(((v & lo7) + ones * 0x76) | x) & hi;
  if ((blank | minus | digit) != hi) return false;
  // Blanks only before the rest, and a minus only first after them.
  const uint64_t blankBytes = (blank >> 7) * 0xff;
  if (blankBytes & (blankBytes + 1)) return false;
  const uint64_t rest = ~blank & hi;
  if (minus && minus != (rest & (~rest + 1))) return false;
  // The digits' values, the blanks and the minus as 0, to one number.
  uint64_t d = x & ((digit >> 7) * 0x0f);
  // Pairs, then the two halves of four: the low 32 bits after the shift
  // hold the eight-digit number (the products' higher bits wrap).
  d = (d * 10) + (d >> 8);
  d = static_cast<uint32_t>((((d & 0x000000ff000000ffull) * 0x000f424000000064ull) +
                             (((d >> 16) & 0x000000ff000000ffull) * 0x0000271000000001ull)) >>
                            32);
  mant = d * 10 + last;
  neg = minus != 0;
  return true;
#else
  (void)f;
  (void)mant;
  (void)neg;
  return false;
#endif
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool OnlySpaces(const char* f, int n) {
  for (int i = 0; i < n; ++i)
    if (!IsSpace(f[i])) return false;
  return true;
}

// Decimal number at the start of the field text f of n characters, read as
// the standard text-to-number conversion reads it: leading white space, sign,
// digits with an optional point, optional exponent; the number ends at the
// first character that cannot continue it, and a field without a number
// gives 0. Only decimal notation is taken (no "inf", "nan" or hexadecimal),
// so a field of garbage never yields a non-finite or a surprising value.
// clean tells whether the field holds blanks only or one number followed by
// blanks only: otherwise the value read is the digits before the garbage.
double FieldNumber(const char* f, int n, bool& clean) {
  int i = 0;
  while (i < n && IsSpace(f[i])) ++i;
  clean = i == n;
  int start = i;
  bool neg = false;
  if (i < n && (f[i] == '+' || f[i] == '-')) neg = (f[i++] == '-');
  unsigned long long mant = 0;
  int nDig = 0, nFrac = 0;
  while (i < n && IsDigit(f[i])) {
    mant = mant * 10 + static_cast<unsigned>(f[i++] - '0');
    ++nDig;
  }
  if (i < n && f[i] == '.') {
    ++i;
    while (i < n && IsDigit(f[i])) {
      mant = mant * 10 + static_cast<unsigned>(f[i++] - '0');
      ++nDig;
      ++nFrac;
    }
  }
  if (nDig == 0) return 0.0;
  // An exponent counts only when at least one digit follows its letter.
  int e = i;
  if (e < n && (f[e] == 'e' || f[e] == 'E')) {
    ++e;
    if (e < n && (f[e] == '+' || f[e] == '-')) ++e;
    if (e < n && IsDigit(f[e])) {
      while (e < n && IsDigit(f[e])) ++e;
      clean = OnlySpaces(f + e, n - e);
      char buf[kValueLen + 1];
      int len = e - start;
      for (int k = 0; k < len; ++k) buf[k] = f[start + k];
      buf[len] = 0;
      // An exponent beyond the double range is no observation.
      double v = std::strtod(buf, nullptr);
      if (std::isfinite(v)) return v;
      clean = false;
      return 0.0;
    }
  }
  // At most 14 digits: the integer and the power of ten are exact doubles, so
  // the one rounded division gives the correctly rounded value, as strtod.
  static const double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
  clean = OnlySpaces(f + i, n - i);
  double v = static_cast<double>(mant) / kPow10[nFrac];
  return neg ? -v : v;
}

// Indicator digit; a blank, a missing column or any other character reads 0
// (clean is cleared for a character that is neither digit nor blank).
unsigned short Indicator(const char* line, int len, int col, bool& clean) {
  if (len < col) return 0;
  char ch = line[col - 1];
  if (IsDigit(ch)) return static_cast<unsigned short>(ch - '0');
  if (ch != ' ') clean = false;
  return 0;
}

}  // namespace

rObs& rObs::operator=(long double gobs) {
  obs = gobs;
  lli = 0;
  ss = 0;
  return *this;
}

rObs& rObs::operator+=(long double gobs) {
  obs += gobs;
  return *this;
}

rObs& rObs::operator-=(long double gobs) {
  obs -= gobs;
  return *this;
}

rObs& rObs::operator=(const char* line) {
  Parse(line);
  return *this;
}

bool rObs::Parse(const char* line) {
  // Length of the field up to its terminator (at most 16): nothing past the
  // end of the caller's text is read.
  int len = 0;
  if (line)
    while (len < kFieldLen && line[len]) ++len;
  int nValue = len < kValueLen ? len : kValueLen;
  bool clean = true;
  obs = nValue > 0 ? FieldNumber(line + kValueCol - 1, nValue, clean) : 0.0;
  lli = Indicator(line, len, kLliCol, clean);
  ss = Indicator(line, len, kSsCol, clean);
  return clean;
}

bool rObs::ParseFull(const char* field) {
  // The layout of nearly every field: blanks, an optional minus, digits, the
  // point in column 11, three decimals, then a digit or blank in each
  // indicator column. Read here it gives what the general parse gives: the
  // same digits in the same one division; any other text takes that parse.
  const char* f = field;
  uint64_t w0, w1;
  std::memcpy(&w0, f, 8);
  std::memcpy(&w1, f + 8, 8);
  if (w0 == kEightBlanks && w1 == kEightBlanks) {  // an absent observation
    obs.SetDouble(0.0);
    lli = ss = 0;
    return true;
  }
  if (f[10] == '.') {
    bool neg = false;
    uint64_t mant = 0;
    bool digits = EightColumns(f, mant, neg);
    if (!digits) {  // the columns one by one
      int i = 0;
      while (i < 10 && f[i] == ' ') ++i;
      neg = i < 10 && f[i] == '-';
      i += neg;
      digits = true;
      for (; i < 10 && digits; ++i) {
        unsigned d = static_cast<unsigned char>(f[i]) - unsigned('0');
        digits = d <= 9;
        mant = mant * 10 + d;
      }
    }
    for (int i = 11; i < 14 && digits; ++i) {
      unsigned d = static_cast<unsigned char>(f[i]) - unsigned('0');
      digits = d <= 9;
      mant = mant * 10 + d;
    }
    const unsigned l = static_cast<unsigned char>(f[14]) - unsigned('0');
    const unsigned q = static_cast<unsigned char>(f[15]) - unsigned('0');
    if (digits && (l <= 9 || f[14] == ' ') && (q <= 9 || f[15] == ' ')) {
      double v = static_cast<double>(mant) / 1e3;
      obs.SetDouble(neg ? -v : v);
      lli = static_cast<unsigned short>(l <= 9 ? l : 0);
      ss = static_cast<unsigned short>(q <= 9 ? q : 0);
      return true;
    }
  }
  char buf[kFieldLen + 1];
  std::memcpy(buf, field, kFieldLen);
  buf[kFieldLen] = '\0';
  return Parse(buf);
}

rObs operator*(long double k, const rObs& obs) {
  rObs r(obs);
  r.obs = k * obs.obs;
  return r;
}

rObs operator*(const rObs& obs, long double k) { return k * obs; }

rObs operator+(const rObs& o1, const rObs& o2) {
  rObs r;
  if (!o1.IsNull() && !o2.IsNull()) r.obs = o1.obs + o2.obs;
  return r;
}

rObs operator-(const rObs& o1, const rObs& o2) {
  rObs r;
  if (!o1.IsNull() && !o2.IsNull()) r.obs = o1.obs - o2.obs;
  return r;
}

std::ostream& operator<<(std::ostream& output, const rObs& go) {
  output << std::fixed << std::setprecision(3);
  bool shown = std::fabs(go.obs) > rObsns::kShowLimit;
  switch (rObsns::PrintType) {
    case rObsns::RINEX:
      if (shown) {
        output << std::setw(14) << go.obs;
        // One digit each, a blank for 0.
        output << (go.lli >= 1 && go.lli <= 9 ? static_cast<char>('0' + go.lli) : ' ');
        output << (go.ss >= 1 && go.ss <= 9 ? static_cast<char>('0' + go.ss) : ' ');
      } else {
        output << "                ";
      }
      break;
    case rObsns::NORINEX:
      if (shown)
        output << std::setw(14) << go.obs << std::setw(2) << go.lli
               << std::setw(2) << go.ss;
      else
        output << std::setw(14) << "*.***" << " * *";
      break;
    case rObsns::NOLLISSI:
      if (shown)
        output << std::setw(rObsns::Width) << go.obs;
      else
        output << std::setw(rObsns::Width) << "*.***";
      break;
    case rObsns::SDFILE:
      if (shown)
        output << std::setw(17) << go.obs;
      else
        output << "            0.000";
      break;
    default:
      break;
  }
  return output;
}
