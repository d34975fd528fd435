// Field-by-field text of printed epochs.
#include "gdata/EpochText.h"

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

// Hands the collected bytes to the stream and empties the buffer. The destructor calls it too, so
// os_ must outlive this object, and text written directly to the stream before a flush appears
// ahead of the buffered fields.
void EpochText::Flush() {
  if (len_ > 0) os_.write(buf_, static_cast<std::streamsize>(len_));
  len_ = 0;
}

void EpochText::Put(const char* s, size_t n) {
  // With 250 bytes held, a 10-byte field does not fit in 256, so the buffer is written out first.
  // A piece larger than the whole buffer then goes straight to the stream, still in order because
  // of that flush.
  if (len_ + n > sizeof(buf_)) {
    Flush();
    if (n > sizeof(buf_)) {
      os_.write(s, static_cast<std::streamsize>(n));
      return;
    }
  }
  std::memcpy(buf_ + len_, s, n);
  len_ += n;
}

void EpochText::Pad(size_t textLen, int width, char fill) {
  // Testing width <= 0 first matters, since a negative width cast to size_t would ask for an
  // enormous fill.
  if (width <= 0 || textLen >= static_cast<size_t>(width)) return;
  size_t n = static_cast<size_t>(width) - textLen;
  while (n > 0) {
    if (len_ == sizeof(buf_)) Flush();
    size_t k = sizeof(buf_) - len_;
    if (k > n) k = n;
    std::memset(buf_ + len_, fill, k);
    len_ += k;
    n -= k;
  }
}

namespace {
// Writes the decimal digits of v backwards from end; returns the count.
int Digits(char* end, uint64_t v) {
  int n = 0;
  // The do loop runs at least once, so 0 gives "0". The largest 64-bit value has 20 digits, which
  // the callers' arrays must have room for.
  do {
    *(end - 1 - n++) = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  return n;
}
}  // namespace

void EpochText::Lit(const char* s) { Put(s, std::strlen(s)); }

void EpochText::Chr(char c) { Put(&c, 1); }

void EpochText::Uns(uint64_t v, int width, char fill) {
  char d[24];
  const int n = Digits(d + sizeof(d), v);
  Pad(static_cast<size_t>(n), width, fill);
  Put(d + sizeof(d) - n, static_cast<size_t>(n));
}

void EpochText::Int(int64_t v, int width, char fill) {
  if (v >= 0) {
    Uns(static_cast<uint64_t>(v), width, fill);
    return;
  }
  // The stream pads on the left of the sign, whatever the fill.
  char d[24];
  // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t, where
  // -v would overflow. A value of -5 in width 4 with fill '0' comes out as "00-5".
  int n = Digits(d + sizeof(d), 0 - static_cast<uint64_t>(v));
  d[sizeof(d) - 1 - n++] = '-';
  Pad(static_cast<size_t>(n), width, fill);
  Put(d + sizeof(d) - n, static_cast<size_t>(n));
}

void EpochText::Fixed(int64_t units, unsigned ndec, int width, char fill) {
  // units >= 0 and ndec <= 18 (the callers take them from RoundUnits).
  char d[48];
  int n = 0;
  uint64_t v = static_cast<uint64_t>(units);
  // Exactly ndec decimals are peeled off from the right, zeros included, then the point, then the
  // whole part with at least one digit. For ndec 3, 12345 gives "12.345" and 7 gives "0.007".
  for (unsigned k = 0; k < ndec; ++k) {
    d[sizeof(d) - 1 - n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  if (ndec > 0) d[sizeof(d) - 1 - n++] = '.';
  n += Digits(d + sizeof(d) - n, v);
  Pad(static_cast<size_t>(n), width, fill);
  Put(d + sizeof(d) - n, static_cast<size_t>(n));
}

void EpochText::Float(long double v, unsigned ndec, int width, char fill) {
  char small[96];
  int n = std::snprintf(small, sizeof(small), "%.*Lf", static_cast<int>(ndec), v);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof(small)) {
    Pad(static_cast<size_t>(n), width, fill);
    Put(small, static_cast<size_t>(n));
    return;
  }
  // The first call returned the full length, so the text is formatted again into a string of that
  // size plus the terminator, which Put leaves out.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(&big[0], big.size(), "%.*Lf", static_cast<int>(ndec), v);
  Pad(static_cast<size_t>(n), width, fill);
  Put(big.data(), static_cast<size_t>(n));
}
