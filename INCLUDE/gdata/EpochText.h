// EpochText: builds the text of one printed epoch field by field in a small
// buffer and writes it to the stream in one piece. Fields are right-aligned
// in their width with a chosen fill, as the stream would align them, but
// without a stream conversion per field (the output writer prints millions
// of epochs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

class EpochText {
 public:
  explicit EpochText(std::ostream& os) : os_(os), len_(0) {}
  EpochText(const EpochText&) = delete;
  EpochText& operator=(const EpochText&) = delete;
  // Writes what is left.
  ~EpochText() { Flush(); }

  void Lit(const char* s);
  void Chr(char c);
  // Unsigned and signed integers in at least width characters.
  void Uns(uint64_t v, int width, char fill);
  void Int(int64_t v, int width, char fill);
  // A non-negative fixed-point number given as units of 10^-ndec.
  void Fixed(int64_t units, unsigned ndec, int width, char fill);
  // Any value as printf("%.*Lf") writes it (nan, negative, huge).
  void Float(long double v, unsigned ndec, int width, char fill);
  void Flush();

 private:
  void Pad(size_t textLen, int width, char fill);
  void Put(const char* s, size_t n);

  std::ostream& os_;
  size_t len_;
  char buf_[256];
};
