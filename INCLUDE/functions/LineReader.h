// Reading one text line of a fixed-column file into a caller's buffer.
// The line end (LF, or CR LF) is not part of the line.
#pragma once

#include <cstring>
#include <istream>
#include <string>

enum class LineRead {
  Ok,       // a whole line is in the buffer
  End,      // end of input: nothing was read
  TooLong,  // the line does not fit the buffer (size - 1 characters)
  Nul,      // the line holds a NUL byte, which would cut it short unseen
  Error,    // the input could not be read (a read error, not its end)
};

// Reads the next line into buf (size bytes, at most size - 1 characters) and
// drops a carriage return before the line end (the CR does not count towards
// the line's length). A line too long for the buffer
// is reported as TooLong and the stream is left failed, as after the end; so
// is a line that holds a NUL byte (Nul): as a C string it would end at the
// NUL, and the fields after it would read as blanks. A read that fails
// (the stream's bad bit: a file stream sets it when reading its file fails)
// is an Error, never the end: a failing disk or network share must not pass
// for a file that ends early. Every call after it gives Error again.
inline LineRead ReadLine(std::istream& in, char* buf, int size) {
  in.getline(buf, size);
  // Characters stored: those extracted less the line feed, if one was.
  size_t stored;
  if (in.bad()) return LineRead::Error;
  if (in.fail()) {
    // getline fails having stored size - 1 characters when the line is
    // longer, and having extracted nothing at the end of input.
    if (in.gcount() < size - 1 || in.eof()) return LineRead::End;
    // A line of size - 1 characters still fits when all that is left of it
    // is the CR before its line end (or before the end of input).
    in.clear();
    bool crEnd = false;
    if (in.peek() == '\r') {
      in.get();
      int next = in.peek();
      crEnd = next == '\n' || next == std::char_traits<char>::eof();
      if (next == '\n') in.get();
    }
    // The look beyond the buffer's room may itself meet the read error.
    if (in.bad()) return LineRead::Error;
    if (!crEnd) {
      in.setstate(std::ios::failbit);
      return LineRead::TooLong;
    }
    stored = static_cast<size_t>(size) - 1;
  } else {
    stored = static_cast<size_t>(in.gcount()) - (in.eof() ? 0 : 1);
  }
  size_t n = std::strlen(buf);
  if (n < stored) {
    in.setstate(std::ios::failbit);
    return LineRead::Nul;
  }
  if (n > 0 && buf[n - 1] == '\r') buf[n - 1] = '\0';
  return LineRead::Ok;
}
