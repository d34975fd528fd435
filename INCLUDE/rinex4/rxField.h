// Fixed-column fields of RINEX header lines. Columns are counted from 1, as
// RINEX counts them; nothing here reads past the terminator of a line.
#pragma once

#include <cstddef>
#include <istream>

#include "gdata/rSat.h"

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

// Copies columns col .. col+width-1 into out (width+1 characters) and trims
// blanks at both ends: the text fields of the header records.
void rxTextCols(const char* line, int col, int width, char* out);

// Ends the run with "Input STRING not a >label<!" at place when the label
// occurs nowhere in the line.
void rxRequireLabel(const char* line, const char* label, const char* place);

// Ends the run at place when columns col .. col+width-1 of the header line
// hold anything but blanks and one number (an integer unless real): such a
// field would read as the digits before the garbage. The message names the
// field, its columns, the record (its label) and, when lineNo is not 0, the
// number of the file's line.
void rxRequireNumber(const char* line, int col, int width, bool real, const char* record,
                     const char* place, long lineNo = 0);

// Reads the next line of a record that spans several lines into line (a
// buffer of 2048), without its line end. The end of the input, an over-long
// line and the "END OF HEADER" line all leave line empty, so that their
// fields read as blanks and the record's own validation ends the run:
// a record never reads past the end of the header. lineNo, when given,
// counts the line read (the number of the line now in the buffer). A read
// that fails ends the run at place, naming the file being read and the line
// read last.
void rxNextRecordLine(std::istream& in, char* line, long* lineNo = nullptr,
                      const char* place = "Function:   rxNextRecordLine()");

// Ends the run at place: the observation file could not be read after the
// line *lineNo (not known when lineNo is null).
[[noreturn]] void rxReadFailure(const char* place, const long* lineNo);

// Parses the satellite of columns col .. col+2 into out. A field that is no
// satellite ends the run at place with the satellite validation's message,
// followed by the field, the record (its label) and, when lineNo is not 0,
// the number of the file's line.
void rxSatCols(const char* line, int col, rSat& out, const char* record, long lineNo,
               const char* place);

// True when the label part of the line (column 61 on) holds a label other
// than label: the line belongs to another record, and a record that reads
// it as its continuation line would take that record's fields for its own.
// A line without label (blank or shorter than 61 characters) is none.
bool rxOtherLabel(const char* line, const char* label);

// ", line n of RINEX OBSERVATION file" for the messages of a header record
// read at line n; empty when n is 0 (no line number known).
void rxLineText(long lineNo, char* out, size_t n);

// Ends the run at place when the line read as the next line of a record
// that spans several lines (label record) is none of its lines: another
// record's line, or the end of the header. lineNo is that line's number (0:
// not known); of the announced entries (what: "satellites") read were read,
// for names the record's system (" for [G]GPS system", or empty).
[[noreturn]] void rxNoContinuationLine(const char* record, long lineNo, int announced, int read,
                                       const char* what, const char* forSys, const char* place);
