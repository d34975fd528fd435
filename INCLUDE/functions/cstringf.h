// Functions on null-terminated character buffers owned by the caller: cutting
// a field by position, trimming blanks, padding, replacing characters, and a
// few word and case helpers. None allocates memory. Positions and lengths are
// 0-based; a start position past the end of a text gives an empty field and
// nothing past a terminator is ever read.
//
// Every function that writes a text of its own making takes the destination
// either as a character array, whose size then bounds what is written (an
// over-long result is cut to fit, terminator included), or as a plain
// pointer, for which the sizes stated with each function are the caller's to
// keep. Forms with an explicit destination size follow the same rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace cstrf {
// Size of a destination buffer: the size of a character array, or no bound
// for a plain pointer.
constexpr size_t kUnbounded = static_cast<size_t>(-1);
template <class D>
constexpr bool IsDest = std::is_convertible<std::remove_reference_t<D>&, char*>::value;
template <class D>
constexpr size_t Capacity() {
  using T = std::remove_reference_t<D>;
  return std::is_array<T>::value ? sizeof(T) : kUnbounded;
}
template <class D>
using IfDest = std::enable_if_t<IsDest<D>, int>;

// Copies len characters of src into dst of size bytes, cut to size - 1, and
// terminates it (nothing for size 0). The regions may overlap.
void CopyCut(char* dst, size_t size, const char* src, size_t len);
}  // namespace cstrf

// Copies at most dol characters of str1 from position pos into str2 and
// terminates it (stops early at the end of str1). str2 holds dol + 1
// characters; dol <= 0 or pos at/after the end gives the empty text.
void substr(const char* str1, int pos, int dol, char* str2, size_t size2);
template <class D, cstrf::IfDest<D> = 0>
void substr(const char* str1, int pos, int dol, D&& str2) {
  substr(str1, pos, dol, static_cast<char*>(str2), cstrf::Capacity<D>());
}
// Copies the tail of str1 from position pos, terminator included, into str2
// (which has room for it); pos at/after the end gives the empty text.
void substr(const char* str1, int pos, char* str2, size_t size2);
template <class D, cstrf::IfDest<D> = 0>
void substr(const char* str1, int pos, D&& str2) {
  substr(str1, pos, static_cast<char*>(str2), cstrf::Capacity<D>());
}

// Blank (space character only) trimming in place: trailing, leading, both.
void trimr(char* niz);
void triml(char* niz);
void trim(char* niz);

// Brings cstr to exactly finlen characters: pads with c or cuts. cstr holds
// finlen + 1 characters.
void fillstr(char* cstr, int finlen, char c, size_t size);
template <class D, cstrf::IfDest<D> = 0>
void fillstr(D&& cstr, int finlen, char c) {
  fillstr(static_cast<char*>(cstr), finlen, c, cstrf::Capacity<D>());
}

// Replaces every orig by rep up to the terminator.
void creplace(char* niz, char orig, char rep);
// The same within the first n characters (the first one is always examined).
void creplace(char* niz, char orig, char rep, int n);

// Largest position holding c, or -1; c = '\0' gives the text length.
int indexLast(const char* str, char c);

// nx copies of c and a terminator (nx <= 0: empty text); str holds nx + 1.
void strcopy(char* str, char c, int nx, size_t size);
template <class D, cstrf::IfDest<D> = 0>
void strcopy(D&& str, char c, int nx) {
  strcopy(static_cast<char*>(str), c, nx, cstrf::Capacity<D>());
}
template <class D, cstrf::IfDest<D> = 0>
void strng(D&& niz, char znak, int32_t nznak) {
  strcopy(static_cast<char*>(niz), znak, nznak, cstrf::Capacity<D>());
}

// Number of words: maximal runs of characters other than blank, tab, line
// feed, vertical tab, form feed and carriage return.
int cwords(const char* niz);
// Copies word iw (counted from 1) into wrd; empty when there is none.
void gword(const char* niz, int iw, char* wrd, size_t size);
template <class D, cstrf::IfDest<D> = 0>
void gword(const char* niz, int iw, D&& wrd) {
  gword(niz, iw, static_cast<char*>(wrd), cstrf::Capacity<D>());
}

// When ssOrig and ssRep have the same (non-zero) length and nizOrig is not
// shorter than ssOrig, overwrites every occurrence of ssOrig by ssRep; the
// search resumes after each replaced text, so a replacement that contains the
// searched text ends. Otherwise nothing changes.
void sreplace(char* nizOrig, const char* ssOrig, const char* ssRep);

// Writes x into snum as mantissa and exponent, "%<nn-ne-1>.<nd>lfe%+0<ne>d"
// (nn columns in all; a mantissa that rounds to 10 takes one more). A
// magnitude below 1e-15 gives mantissa 0 and exponent 0. Returns snum.
char* sciNotation(double x, int nn, int nd, int ne, char* snum, size_t size);
char* sciNotation(long double x, int nn, int nd, int ne, char* snum, size_t size);
template <class D, cstrf::IfDest<D> = 0>
char* sciNotation(double x, int nn, int nd, int ne, D&& snum) {
  return sciNotation(x, nn, nd, ne, static_cast<char*>(snum), cstrf::Capacity<D>());
}
template <class D, cstrf::IfDest<D> = 0>
char* sciNotation(long double x, int nn, int nd, int ne, D&& snum) {
  return sciNotation(x, nn, nd, ne, static_cast<char*>(snum), cstrf::Capacity<D>());
}

// Overwrites niz from position ix with iniz, never past the terminator of niz.
void instr(char* niz, int ix, const char* iniz);

// Case mapping in place.
void slower(char* niz);
void supper(char* niz);
