// Fixed-column fields of text lines: cutting a field by its 1-based columns
// (the part of it that the line has) and reading a number from it, telling
// a blank field, a number and a bad field apart; and reading numbered lines.
#pragma once

#include <cstddef>
#include <istream>

namespace ffield {

// Reads the next line into buf (size bytes, so at most size - 1
// characters) and counts it in nLine. Returns false at the end of input. A
// read that fails ends the run at place naming the file being read (the
// innermost reading context's) and the line after which it failed. A
// line too long for the buffer ends the run at place with the message
// "Line >n< of <what> longer than size - 1 characters!", a line holding a
// NUL byte with "Line >n< of <what> holds a NUL character!", and one with a
// carriage return before its end with "... holds a carriage return within
// the line!".
bool NumberedLine(std::istream& in, char* buf, int size, long& nLine, const char* place,
                  const char* what);

enum Kind { Blank, Number, Bad };

// Copies columns first .. first + width - 1 (counted from 1) of line into
// out (width + 1 bytes) as far as the line reaches; returns the length
// copied (0 when the line ends before the field).
int Cut(const char* line, int first, int width, char* out);

// Reads a real number from text: Blank when it holds only blanks (or
// nothing), Number when a decimal number is followed by blanks only, Bad
// otherwise (hexadecimal, "inf" and "nan" included).
// v is set only for Number.
Kind Real(const char* text, double& v);

// The same for an integer (decimal digits with an optional sign).
Kind Integer(const char* text, long& v);

// Blank, Number or Bad for columns first .. first + width - 1 of line
// (width at most 127).
Kind RealAt(const char* line, int first, int width, double& v);
Kind IntegerAt(const char* line, int first, int width, long& v);

// Whether v, written in fixed notation with ndec decimals, takes at most
// width columns; the text (or "inf" / "nan" for a value that is not finite)
// into text (size bytes). A writer refuses a value that does not fit: it
// would push every later field out of its column.
bool Fits(long double v, int width, int ndec, char* text, size_t size);

}  // namespace ffield
