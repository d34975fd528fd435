// Functions on null-terminated character buffers.
#include "functions/cstringf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// Length of s, but at most max: reads no character past the terminator nor
// past position max - 1.
size_t BoundedLen(const char* s, size_t max) {
  // The bound is tested before the character is read, so a buffer with no terminator in its first
  // max characters is still read within bounds; fillstr relies on this.
  size_t n = 0;
  while (n < max && s[n] != '\0') ++n;
  return n;
}

// True when position pos lies inside the text (before its terminator); reads
// no character past the terminator.
bool Inside(const char* s, int pos) {
  // Measuring at most pos + 1 characters keeps the scan short on long texts. For "ab", pos 1
  // measures 2 > 1 and is inside, while pos 2 also measures 2 and is not. The sign test must come
  // first, since a negative pos would turn into a huge size_t.
  return pos >= 0 && BoundedLen(s, static_cast<size_t>(pos) + 1) > static_cast<size_t>(pos);
}

// The set is fixed here rather than taken from isspace, whose answer depends on the locale. The
// trim functions do not use it: they remove the space character only.
bool IsWordSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}
}  // namespace

void cstrf::CopyCut(char* dst, size_t size, const char* src, size_t len) {
  if (size == 0) return;
  // One byte is kept back for the terminator: with size 4, "abcdef" becomes "abc". The size 0
  // return above keeps size - 1 from wrapping round.
  const size_t n = std::min(len, size - 1);
  // With nothing to copy, src is not touched, so gword may pass a null pointer together with
  // length 0.
  if (n) std::memmove(dst, src, n);
  dst[n] = '\0';
}

void substr(const char* str1, int pos, int dol, char* str2, size_t size2) {
  if (size2 == 0) return;
  size_t i = 0;
  // Inside must hold before str1[pos + i] is read, because a pos beyond the terminator would start
  // the copy outside the text.
  if (dol > 0 && Inside(str1, pos)) {
    const size_t n = std::min(static_cast<size_t>(dol), size2 - 1);
    // Copying forward one character at a time stops at the terminator without measuring the whole
    // tail. It also lets str2 be str1 itself, since each character moves to the same or a lower
    // position.
    for (; i < n && str1[pos + i] != '\0'; ++i) str2[i] = str1[pos + i];
  }
  str2[i] = '\0';
}

void substr(const char* str1, int pos, char* str2, size_t size2) {
  if (size2 == 0) return;
  if (!Inside(str1, pos)) {
    str2[0] = '\0';
    return;
  }
  // CopyCut moves the bytes with memmove, so str2 may overlap str1, as when a text drops its own
  // first characters.
  cstrf::CopyCut(str2, size2, str1 + pos, std::strlen(str1 + pos));
}

void trimr(char* niz) {
  size_t n = std::strlen(niz);
  while (n > 0 && niz[n - 1] == ' ') --n;
  niz[n] = '\0';
}

void triml(char* niz) {
  size_t k = 0;
  while (niz[k] == ' ') ++k;
  // The + 1 takes the terminator along; memmove is needed because source and destination are the
  // same buffer.
  if (k) std::memmove(niz, niz + k, std::strlen(niz + k) + 1);
}

void trim(char* niz) {
  // Trailing blanks go first so that triml has less to move. A text of blanks only is already
  // empty after this step, and triml then changes nothing.
  trimr(niz);
  triml(niz);
}

void fillstr(char* cstr, int finlen, char c, size_t size) {
  // A negative length leaves the text as it was, whereas finlen 0 empties it.
  if (finlen < 0 || size == 0) return;
  const size_t n = std::min(static_cast<size_t>(finlen), size - 1);
  // Padding starts at the text's end, or at n when the text is longer, in which case only the cut
  // below takes effect. With length 4 and '0', "ab" becomes "ab00" and "abcdef" becomes "abcd".
  for (size_t k = BoundedLen(cstr, n); k < n; ++k) cstr[k] = c;
  cstr[n] = '\0';
}

void creplace(char* niz, char orig, char rep) {
  for (; *niz; ++niz)
    if (*niz == orig) *niz = rep;
}

void creplace(char* niz, char orig, char rep, int n) {
  int k = 0;
  do {
    if (niz[k] == '\0') break;
    if (niz[k] == orig) niz[k] = rep;
  } while (++k < n);
}

int indexLast(const char* str, char c) {
  // The scan starts on the terminator itself, which is why searching for '\0' finds the text
  // length.
  for (int k = static_cast<int>(std::strlen(str)); k >= 0; --k)
    if (str[k] == c) return k;
  return -1;
}

void strcopy(char* str, char c, int nx, size_t size) {
  if (size == 0) return;
  const size_t n = nx > 0 ? std::min(static_cast<size_t>(nx), size - 1) : 0;
  std::memset(str, c, n);
  str[n] = '\0';
}

namespace {
// Start of word iw (from 1) of niz and its length; nullptr when absent.
const char* FindWord(const char* niz, int iw, size_t& len) {
  // Each pass skips separators, then runs over one word and counts it. len is written only when
  // the word is found, so the caller has to give it a value for the other case.
  int count = 0;
  const char* p = niz;
  for (;;) {
    while (*p && IsWordSpace(*p)) ++p;
    if (!*p) return nullptr;
    const char* start = p;
    while (*p && !IsWordSpace(*p)) ++p;
    if (++count == iw) {
      len = static_cast<size_t>(p - start);
      return start;
    }
  }
}
}  // namespace

int cwords(const char* niz) {
  int n = 0;
  // A word is counted at its first character: a non-separator at the start of the text or right
  // after a separator. The p == niz test also keeps p[-1] from reading before the buffer.
  for (const char* p = niz; *p; ++p)
    if (!IsWordSpace(*p) && (p == niz || IsWordSpace(p[-1]))) ++n;
  return n;
}

void gword(const char* niz, int iw, char* wrd, size_t size) {
  if (size == 0) return;
  size_t len = 0;
  const char* w = iw >= 1 ? FindWord(niz, iw, len) : nullptr;
  if (!w) len = 0;
  cstrf::CopyCut(wrd, size, w, len);
}

void sreplace(char* nizOrig, const char* ssOrig, const char* ssRep) {
  const size_t n = std::strlen(ssOrig);
  // Equal lengths let the text be overwritten in place with no shifting and no new terminator. An
  // empty ssOrig would match everywhere without advancing, so it is refused.
  if (n == 0 || std::strlen(ssRep) != n || std::strlen(nizOrig) < n) return;
  for (char* p = std::strstr(nizOrig, ssOrig); p; p = std::strstr(p + n, ssOrig))
    std::memcpy(p, ssRep, n);
}

namespace {
// Mantissa and exponent printed into snum with the layout of sciNotation.
char* PrintSci(double mant, int expo, int nn, int nd, int ne, char* snum, size_t size) {
  if (size == 0) return snum;
  char fmt[64];
  // The format is itself built by printf. For nn 12, nd 5, ne 3 it becomes "%8.5lfe%+03d", and
  // 1234.5 prints as " 1.23450e+03": 8 columns of mantissa, the e and 3 of exponent.
  std::snprintf(fmt, sizeof fmt, "%%%d.%dlfe%%+0%dd", nn - ne - 1, nd, ne);
  char text[512];
  const int n = std::snprintf(text, sizeof text, fmt, mant, expo);
  // snprintf returns the length it wanted to write, which can exceed what text holds, so it is
  // limited before CopyCut reads from text.
  const size_t len = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof text - 1);
  cstrf::CopyCut(snum, size, text, len);
  return snum;
}
}  // namespace

char* sciNotation(double x, int nn, int nd, int ne, char* snum, size_t size) {
  // Infinity and nan are printed with exponent 0, because their logarithm has no value that can be
  // converted to int.
  if (!std::isfinite(x)) return PrintSci(x, 0, nn, nd, ne, snum, size);
  if (std::fabs(x) < 1e-15) return PrintSci(0.0, 0, nn, nd, ne, snum, size);
  // floor, not truncation, keeps the mantissa's magnitude from 1 up to 10 for small numbers too:
  // 0.05 has logarithm -1.3, giving exponent -2 and mantissa 5. Zero has been answered above, as
  // its logarithm is minus infinity.
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  return PrintSci(x / std::pow(10.0, e), e, nn, nd, ne, snum, size);
}

char* sciNotation(long double x, int nn, int nd, int ne, char* snum, size_t size) {
  if (!std::isfinite(x)) return PrintSci(static_cast<double>(x), 0, nn, nd, ne, snum, size);
  if (std::fabs(x) < 1e-15L) return PrintSci(0.0, 0, nn, nd, ne, snum, size);
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  // The scaling is done in long double and only the mantissa is narrowed, so a value beyond the
  // range of double still prints.
  return PrintSci(static_cast<double>(x / std::pow(10.0L, e)), e, nn, nd, ne, snum, size);
}

void instr(char* niz, int ix, const char* iniz) {
  if (!Inside(niz, ix)) return;
  for (char* p = niz + ix; *p && *iniz; ++p, ++iniz) *p = *iniz;
}

void slower(char* niz) {
  // The cast to unsigned char is required: tolower is undefined for negative values other than
  // EOF, which a plain char above 127 can be.
  for (; *niz; ++niz) *niz = static_cast<char>(std::tolower(static_cast<unsigned char>(*niz)));
}

void supper(char* niz) {
  for (; *niz; ++niz) *niz = static_cast<char>(std::toupper(static_cast<unsigned char>(*niz)));
}
