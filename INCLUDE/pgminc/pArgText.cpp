// Composition of messages that quote a command-line text.
#include "pgminc/pArgText.h"

#include <cstdio>
#include <cstring>

#include "pgminc/ProgramError.h"

namespace {

// The first kQuoteHead characters of text, "..." and its length.
void ShortQuote(char* out, std::size_t n, const char* text) {
  // The precision given through * must be an int, hence the cast. It limits the copied text to 40
  // characters, while the length is still that of the whole text.
  std::snprintf(out, n, "%.*s... [%zu characters]", static_cast<int>(kQuoteHead),
                text, std::strlen(text));
}

}  // namespace

const char* ArgValue(const char* line, int pos) {
  if (!line || pos < 0) return "";
  // Walk to pos without reading past the terminator.
  for (int i = 0; i < pos; ++i)
    if (line[i] == '\0') return "";
  // When pos equals the length, this points at the terminator: "-v" with pos 2 gives the empty
  // text. The result points into line and lives no longer than it.
  return line + pos;
}

const char* ArgValueAfter(const char* line, char c) {
  if (!line) return nullptr;
  const char* p = std::strchr(line, c);
  // strchr also finds the terminator when c is '\0', and p + 1 would then lie past the end of the
  // text.
  return (p && c != '\0') ? p + 1 : nullptr;
}

void FormatQuoted(char* buf, std::size_t n, const char* fmt, const char* text) {
  if (n == 0) return;
  if (!text) text = "";
  int need = std::snprintf(buf, n, fmt, text);
  // snprintf returns the length the full message needs without its terminator, so need equal to n
  // already means a cut message.
  if (need >= 0 && static_cast<std::size_t>(need) < n) return;
  char shortText[kQuoteHead + 64];
  ShortQuote(shortText, sizeof shortText, text);
  std::snprintf(buf, n, fmt, shortText);
}

void WarnTooLong(const char* place, const char* text, std::size_t maxLen) {
  char shortText[kQuoteHead + 64];
  ShortQuote(shortText, sizeof shortText, text ? text : "");
  char msg[256];
  std::snprintf(msg, sizeof msg, "Input value >%s< LONGER THAN %zu characters - IGNORED!",
                shortText, maxLen);
  ProgramWarning(place, msg);
}
