// Composition of messages that quote a command-line text. A message is built
// in a fixed buffer; a quoted text too long for it is shown by its first
// characters and its length, so no message is ever cut or written past its
// buffer.
#pragma once

#include <cstddef>
#include <ostream>

// The value of an option's argument: the text of line from the 0-based index
// pos to its end; the empty text when pos lies outside line.
const char* ArgValue(const char* line, int pos);

// The text after the first character c of line, or null when line holds no c.
const char* ArgValueAfter(const char* line, char c);

// Characters of an over-long text that a message quotes.
constexpr std::size_t kQuoteHead = 40;

// Writes fmt, whose only conversion is one %s, into buf (n bytes) with text
// for %s. When the whole message does not fit, %s becomes the first
// kQuoteHead characters of text, "..." and the text's length in brackets, as
// in >-rabc... [3000 characters]<.
void FormatQuoted(char* buf, std::size_t n, const char* fmt, const char* text);

// Warns at place that the value text is longer than maxLen characters and is
// refused; the message quotes the value as FormatQuoted does.
void WarnTooLong(const char* place, const char* text, std::size_t maxLen);

// One line of the settings echo: the label desc, then value when the
// parameter is set or " ---" when it is not, and a line end.
template <class T>
void EchoLine(std::ostream& out, const char* desc, bool set, T& value) {
  out << desc;
  if (set)
    out << value;
  else
    out << " ---";
  out << '\n';
}
