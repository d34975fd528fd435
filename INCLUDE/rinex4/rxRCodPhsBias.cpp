// rxRCodPhsBias: the "GLONASS COD/PHS/BIS" header record.
#include "rinex4/rxRCodPhsBias.h"

#include <cstdio>
#include <cstring>
#include <iomanip>

#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {
// Entry i (0..3) takes 13 columns: the code in 13i+2 .. 13i+4, the bias
// (F8.3) from column 13i+5 on.
const int kEntries = 4, kEntryLen = 13, kColCode = 2, kColValue = 5;
}  // namespace

rxRCodPhsBias::rxRCodPhsBias()
    : bIsSet(false), isC1C(false), isC1P(false), isC2C(false), isC2P(false),
      C1C(0), C1P(0), C2C(0), C2P(0) {
  std::strcpy(rxLine, "GLONASS COD/PHS/BIS");
}

void rxRCodPhsBias::Set(char* line) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, "Function:   rxRCodPhsBias::Set(char*,ifstream&)");
  // Each row points at the members themselves, so a match below stores straight into the object.
  struct { const char* code; bool* is; double* val; } sig[] = {
      {"C1C", &isC1C, &C1C}, {"C1P", &isC1P, &C1P}, {"C2C", &isC2C, &C2C}, {"C2P", &isC2P, &C2P}};
  for (int i = 0; i < kEntries; ++i) {
    char code[4];
    // For i = 1 the code is in columns 15-17 and its value starts at column 18.
    rxCols(line, kEntryLen * i + kColCode, 3, code);
    // A blank entry is skipped rather than ending the loop, so later entries are still read.
    if (std::strcmp(code, "   ") == 0) continue;
    bool known = false;
    for (auto& s : sig)
      if (std::strcmp(code, s.code) == 0) {
        *s.val = rxRealAt(line, kEntryLen * i + kColValue);
        *s.is = true;
        known = true;
      }
    // An unknown code costs only its own entry: its value is dropped with a warning and the loop
    // goes on.
    if (!known) {
      char msg[64];
      std::snprintf(msg, sizeof msg, "Observation type: %s UNDEFINED!", code);
      ProgramWarning("Function:   rxRCodPhsBias::Set(char*)", msg);
    }
  }
  bIsSet = true;
}

std::ostream& operator<<(std::ostream& out, rxRCodPhsBias& r) {
  struct { const char* code; bool is; double val; } sig[] = {
      {" C1C ", r.isC1C, r.C1C}, {" C1P ", r.isC1P, r.C1P}, {" C2C ", r.isC2C, r.C2C},
      {" C2P ", r.isC2P, r.C2P}};
  int n = 0;
  // Biases come out in table order and close up to the left, so a lone C2P is written in the first
  // entry's columns.
  for (auto& s : sig)
    if (s.is) {
      out << s.code << std::right << std::fixed << std::setprecision(3) << std::setw(8) << s.val;
      ++n;
    }
  if (n == 0) return out;
  // Each entry wrote 5 + 8 = 13 characters. With two entries the blank is padded to 60 - 26 = 34,
  // which puts the label in column 61.
  out << std::right << std::setw(60 - kEntryLen * n) << " " << r.rxLine << "\n";
  return out;
}
