// Helpers of the header-record tests: header lines built from their first
// 60 columns and label, records read from a scratch file, printed forms.
#pragma once

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "functions/LineReader.h"
#include "testutil.h"

namespace rxt {

// A header line: the head padded to 60 columns, the label, then end.
inline std::string H(const std::string& head, const std::string& label,
                     const std::string& end = "\n") {
  std::string s = head;
  s.resize(60, ' ');
  return s + label + end;
}

// The same line in a buffer of 2048, as the header reader holds it.
struct Line {
  char b[2048];
  Line(const std::string& head, const std::string& label, const char* end = "") {
    std::strcpy(b, H(head, label, end).c_str());
  }
};

// Writes the text to a scratch file, hands its first line and the open
// stream to rec.Set, and returns the line after the record ("<end>" at the
// end of the file); last, when given, receives what the line buffer holds.
template <class R>
std::string ReadRecord(R& rec, const std::string& text, const std::string& file,
                       std::string* last = nullptr) {
  std::string path = tu::Scratch(file);
  tu::WriteFile(path, text);
  std::ifstream in(path);
  char line[2048];
  ReadLine(in, line, sizeof line);
  rec.Set(line, in);
  if (last) *last = line;
  char next[2048];
  return ReadLine(in, next, sizeof next) == LineRead::Ok ? next : "<end>";
}

// The record printed in the given form.
template <class R>
std::string Print(R& r, short form) {
  std::ostringstream os;
  r.PrintType = form;
  os << r;
  return os.str();
}

}  // namespace rxt
