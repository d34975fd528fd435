// Fixed-column fields of RINEX header lines. Columns are counted from 1, as
// RINEX counts them; nothing here reads past the terminator of a line.
#pragma once

// Drops a line feed and a carriage return at the end of the line, so that a
// line of a CR LF file carries no line-end character into a field.
void rxChopEol(char* line);

// Copies the `width` characters of columns col .. col+width-1 into out (which
// holds width+1); columns beyond the end of the line read as blanks.
void rxCols(const char* line, int col, int width, char* out);

// Integer read as the text-to-integer conversion does, starting at column col
// and going as far as the number continues (leading blanks skipped); 0 when
// the line ends before col or no digit follows. Clamped to the 32-bit range.
long rxLongAt(const char* line, int col);

// Number read as the text-to-number conversion does, starting at column col.
double rxRealAt(const char* line, int col);

// The same two conversions limited to columns col .. col+width-1.
long rxLongCols(const char* line, int col, int width);
double rxRealCols(const char* line, int col, int width);

// True when the label part of the line (column 61 to the end) holds text.
bool rxLabelPartHas(const char* line, const char* text);
