// Text functions on caller buffers: fields by position, trimming, padding,
// replacing, words; no write past the buffers they are given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "functions/cstringf.h"

namespace {
// A buffer with guard bytes behind its stated size, to see every overrun.
struct Guarded {
  static constexpr char kGuard = '\x7f';
  char b[64];
  int size;
  // strncpy fills the rest of the n bytes with NUL, so the guard bytes begin exactly at b[size].
  // The text must be shorter than n to stay terminated, and n must not exceed 64.
  explicit Guarded(int n, const char* init = "") : size(n) {
    std::memset(b, kGuard, sizeof b);
    std::strncpy(b, init, static_cast<size_t>(n));
  }
  bool Intact() const {
    for (int k = size; k < static_cast<int>(sizeof b); ++k)
      if (b[k] != kGuard) return false;
    return true;
  }
};
}  // namespace

TEST(substr, CutsWithinTheSourceAndTheField) {
  struct Case {
    int pos, dol;
    const char* want;
  } cases[] = {
      {3, 10, "DEFGH"}, {8, 3, ""}, {20, 3, ""}, {0, 0, ""}, {2, 3, "CDE"}, {0, -4, ""},
  };
  const char src[] = "ABCDEFGH";
  for (const Case& c : cases) {
    // The buffer holds dol characters and the terminator: 4 bytes for the 3 of CDE. A zero or
    // negative length still needs one byte for the empty text.
    Guarded out(c.dol > 0 ? c.dol + 1 : 1);
    substr(src, c.pos, c.dol, out.b);
    EXPECT_STREQ(c.want, out.b) << c.pos << "," << c.dol;
    EXPECT_TRUE(out.Intact()) << c.pos << "," << c.dol;
  }
  char tail[16];
  substr(src, 5, tail);
  EXPECT_STREQ("FGH", tail);
  // Position 9 lies behind the terminator at index 8, so the start has to be checked against the
  // source length before anything is read.
  substr(src, 9, tail);
  EXPECT_STREQ("", tail);
}

TEST(trim, BlanksOnlyAtTheEnds) {
  struct Case {
    const char* in;
    const char* r;
    const char* l;
    const char* both;
  } cases[] = {
      {"ab  ", "ab", "ab  ", "ab"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"ab\t", "ab\t", "ab\t", "ab\t"},
      {"  word  ", "  word", "word  ", "word"},
  };
  // The three functions change their argument in place, so each works on its own copy. The tab row
  // shows that only the space character is trimmed.
  for (const Case& c : cases) {
    char r[16], l[16], b[16];
    std::strcpy(r, c.in);
    std::strcpy(l, c.in);
    std::strcpy(b, c.in);
    trimr(r);
    triml(l);
    trim(b);
    EXPECT_STREQ(c.r, r) << "[" << c.in << "]";
    EXPECT_STREQ(c.l, l) << "[" << c.in << "]";
    EXPECT_STREQ(c.both, b) << "[" << c.in << "]";
  }
}

TEST(fillstr, PadsOrCutsToTheFinalLength) {
  // The final length does not count the terminator, hence 6 bytes for a length of 5.
  Guarded a(6, "ab");
  fillstr(a.b, 5, '*');
  EXPECT_STREQ("ab***", a.b);
  EXPECT_TRUE(a.Intact());
  char b[8] = "abcdefg";  // a text longer than the final length is cut
  fillstr(b, 5, '*');
  EXPECT_STREQ("abcde", b);
  char e[4] = "";
  fillstr(e, 3, ' ');
  EXPECT_STREQ("   ", e);
}

// atof does not know the exponent letter D and would stop there, reading 0.1234; the replacement
// makes the whole number readable.
TEST(creplace, ExponentLetterBecomesReadable) {
  char num[] = "0.1234D-08";
  creplace(num, 'D', 'e');
  EXPECT_STREQ("0.1234e-08", num);
  EXPECT_DOUBLE_EQ(0.1234e-08, std::atof(num));
  char some[] = "DDDD";
  // The fourth argument limits how many characters are replaced, counted from the left. A limit of
  // 0 still replaces one, as the next case shows.
  creplace(some, 'D', 'x', 2);
  EXPECT_STREQ("xxDD", some);
  char first[] = "DD";
  creplace(first, 'D', 'x', 0);
  EXPECT_STREQ("xD", first);
}

TEST(sreplace, EndsWhenTheReplacementHoldsTheSearchedText) {
  struct Case {
    const char* in;
    const char* orig;
    const char* rep;
    const char* want;
  } cases[] = {
      {"aXbXc", "X", "Y", "aYbYc"},
      {"aaaa", "a", "a", "aaaa"},      // replacement equal to the searched text
      {"abab", "ab", "ba", "baba"},    // replacement that recreates the text
      {"aaaa", "aa", "aa", "aaaa"},
      {"abc", "b", "xy", "abc"},       // lengths differ: nothing
      {"a", "ab", "cd", "a"},          // text shorter than searched: nothing
      {"abc", "", "", "abc"},
  };
  // The search has to go on behind each replacement. For abab the first step gives baab and the
  // next baba; starting again from the front would find ab once more and end in bbaa, and
  // replacing a by a would never end.
  for (const Case& c : cases) {
    char b[16];
    std::strcpy(b, c.in);
    sreplace(b, c.orig, c.rep);
    EXPECT_STREQ(c.want, b) << c.in << " " << c.orig << " -> " << c.rep;
  }
}

TEST(words, CountAndPick) {
  EXPECT_EQ(0, cwords(""));
  EXPECT_EQ(0, cwords(" \t\r\n"));
  // Tab, vertical tab, carriage return and line feed separate words as blanks do, and a run of
  // them counts as one gap.
  EXPECT_EQ(3, cwords("  G01\tR05 \vE11\n"));
  char w[16];
  gword("  G01\tR05 \vE11\n", 2, w);
  EXPECT_STREQ("R05", w);
  gword("G01", 2, w);
  EXPECT_STREQ("", w);
  // Words are numbered from 1, so 0 gives the empty text just as a number past the last word does.
  gword("G01", 0, w);
  EXPECT_STREQ("", w);
}

TEST(cstringf, SmallHelpers) {
  EXPECT_EQ(4, indexLast("a/b/c", 'c'));
  EXPECT_EQ(3, indexLast("a/b/c", '/'));
  // Searching for the NUL finds the terminator, whose index is the text length, 5; a character
  // that does not occur gives -1.
  EXPECT_EQ(5, indexLast("a/b/c", '\0'));
  EXPECT_EQ(-1, indexLast("abc", 'x'));
  char s[8];
  strcopy(s, '-', 3);
  EXPECT_STREQ("---", s);
  strng(s, '=', 0);
  EXPECT_STREQ("", s);
  char t[] = "abcdef";
  // The text is overwritten in place and never grows: from index 4 of six characters only X and Y
  // fit. A start beyond the end, as with 9 below, changes nothing.
  instr(t, 4, "XYZ");
  EXPECT_STREQ("abcdXY", t);
  instr(t, 9, "Q");
  EXPECT_STREQ("abcdXY", t);
  supper(t);
  EXPECT_STREQ("ABCDXY", t);
  slower(t);
  EXPECT_STREQ("abcdxy", t);
}

TEST(sciNotation, MantissaAndExponent) {
  struct Case {
    long double x;
    const char* want;
  } cases[] = {
      {1.234e-8L, "  1.2340e-08"},
      {-98765.4321L, " -9.8765e+04"},
      {0.0L, "  0.0000e+00"},
      {1e-16L, "  0.0000e+00"},
      {9.99999e2L, " 10.0000e+02"},  // a mantissa rounding to 10 stays so
  };
  // The double and long double forms must give the same text. In the first row two blanks, 1.2340
  // and e-08 fill the width of 12, while 1e-16 is printed as zero.
  for (const Case& c : cases) {
    char d[32], e[32];
    EXPECT_STREQ(c.want, sciNotation(static_cast<double>(c.x), 12, 4, 3, d));
    EXPECT_STREQ(c.want, sciNotation(c.x, 12, 4, 3, e));
  }
}

TEST(cstringf, ArrayDestinationsAreNeverOverrun) {
  struct Holder {
    char small[4];
    char guard[4];
  } h;
  // Filling the array with z leaves no NUL in it, so a function that forgot the terminator would
  // show as text running on into the guard.
  auto reset = [&] {
    std::memset(h.small, 'z', sizeof h.small);
    std::memcpy(h.guard, "GGG", 4);
  };
  reset();
  // Here the destination is passed as an array, and its size of 4 wins over the stated length of
  // 10: three characters and the terminator are written.
  substr("ABCDEFGH", 1, 10, h.small);
  EXPECT_STREQ("BCD", h.small);
  reset();
  substr("ABCDEFGH", 2, h.small);
  EXPECT_STREQ("CDE", h.small);
  std::strcpy(h.small, "ab");
  fillstr(h.small, 10, '*');
  EXPECT_STREQ("ab*", h.small);
  strcopy(h.small, '-', 10);
  EXPECT_STREQ("---", h.small);
  strng(h.small, '=', 9);
  EXPECT_STREQ("===", h.small);
  gword("x longword", 2, h.small);
  EXPECT_STREQ("lon", h.small);
  // The full text would be 1.5000e+00 behind two blanks; the array keeps its first three
  // characters.
  sciNotation(1.5, 12, 4, 3, h.small);
  EXPECT_STREQ("  1", h.small);
  EXPECT_STREQ("GGG", h.guard) << "nothing written past the array";
  char* p = h.small;  // a plain pointer trusts the stated sizes
  substr("ABCDEFGH", 5, 3, p);
  EXPECT_STREQ("FGH", h.small);
}
