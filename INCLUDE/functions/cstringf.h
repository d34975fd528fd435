// Functions on null-terminated character buffers owned by the caller: cutting
// a field by position, trimming blanks, padding, replacing characters, and a
// few word and case helpers. None allocates memory. Positions and lengths are
// 0-based; a start position past the end of a text gives an empty field and
// nothing past a terminator is ever read.
#pragma once

#include <cstdint>

// Copies at most dol characters of str1 from position pos into str2 and
// terminates it (stops early at the end of str1). str2 holds dol + 1
// characters; dol <= 0 or pos at/after the end gives the empty text.
void substr(const char* str1, int pos, int dol, char* str2);
// Copies the tail of str1 from position pos, terminator included, into str2
// (which has room for it); pos at/after the end gives the empty text.
void substr(const char* str1, int pos, char* str2);

// Blank (space character only) trimming in place: trailing, leading, both.
void trimr(char* niz);
void triml(char* niz);
void trim(char* niz);

// Brings cstr to exactly finlen characters: pads with c or cuts. cstr holds
// finlen + 1 characters.
void fillstr(char* cstr, int finlen, char c);

// Replaces every orig by rep up to the terminator.
void creplace(char* niz, char orig, char rep);
// The same within the first n characters (the first one is always examined).
void creplace(char* niz, char orig, char rep, int n);

// Largest position holding c, or -1; c = '\0' gives the text length.
int indexLast(const char* str, char c);

// nx copies of c and a terminator (nx <= 0: empty text); str holds nx + 1.
void strcopy(char* str, char c, int nx);
void strng(char* niz, char znak, int32_t nznak);

// Number of words: maximal runs of characters other than blank, tab, line
// feed, vertical tab, form feed and carriage return.
int cwords(const char* niz);
// Copies word iw (counted from 1) into wrd; empty when there is none.
void gword(const char* niz, int iw, char* wrd);

// When ssOrig and ssRep have the same (non-zero) length and nizOrig is not
// shorter than ssOrig, overwrites every occurrence of ssOrig by ssRep; the
// search resumes after each replaced text, so a replacement that contains the
// searched text ends. Otherwise nothing changes.
void sreplace(char* nizOrig, const char* ssOrig, const char* ssRep);

// Writes x into snum as mantissa and exponent, "%<nn-ne-1>.<nd>lfe%+0<ne>d"
// (nn columns in all; a mantissa that rounds to 10 takes one more). A
// magnitude below 1e-15 gives mantissa 0 and exponent 0. Returns snum.
char* sciNotation(double x, int nn, int nd, int ne, char* snum);
char* sciNotation(long double x, int nn, int nd, int ne, char* snum);

// Overwrites niz from position ix with iniz, never past the terminator of niz.
void instr(char* niz, int ix, const char* iniz);

// Case mapping in place.
void slower(char* niz);
void supper(char* niz);
