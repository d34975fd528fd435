// fSetRFreqC: the table of the GLONASS channel resolution. Row columns
// (1-based): 1-2 blanks, 3-5 satellite, 6-18 header value, 19-31 channel-file
// value, 32-44 chosen value or "UNSET", 45-57 status.

#include "gnssProc/fSetRFreqC.h"

#include <cstdio>
#include <ostream>

namespace gfc {

const char kFileCaption[] = "    GLONASS frequency. channel file     : ";
const char kRinexCaption[] = "    RINEX [3|4].XX file                 : ";

namespace {

constexpr int kCol = 13;  // width of every value and text column

void Value(std::ostream& out, double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.1f", kCol, v);
  out << b;
}

void Text(std::ostream& out, const char* t) {
  char b[64];
  std::snprintf(b, sizeof b, "%*s", kCol, t);
  out << b;
}

}  // namespace

void TableHead(std::ostream& out) {
  out << "  SAT        RINEX     GFC FILE        FINAL       STATUS\n";
  TableRule(out);
}

void TableRule(std::ostream& out) {
  out << "  -------------------------------------------------------\n";
}

bool TableRow(std::ostream& out, const rSat& rs, double hv, bool hOK, double fv, bool fOK,
              double& chosen) {
  char id[8];
  std::snprintf(id, sizeof id, "%c%02u", rs.GetISys(), rs.GetSPrn());
  out << "  " << id;
  if (hOK) Value(out, hv); else Text(out, "--.-");
  if (fOK) Value(out, fv); else Text(out, "--.-");
  bool set = true;
  if (hOK) {
    chosen = hv;
    Value(out, hv);
    // Differ, or either is not a number.
    Text(out, fOK && !(hv == fv) ? "DIFF" : "OK");
  } else if (fOK) {
    chosen = fv;
    Value(out, fv);
    Text(out, "OK");
  } else {
    Text(out, "UNSET");
    set = false;
  }
  out << '\n';
  return set;
}

}  // namespace gfc
