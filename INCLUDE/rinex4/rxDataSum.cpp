// rxDataSum: tallies of the data section and their print.
#include "rinex4/rxDataSum.h"

#include <iomanip>
#include <iostream>

namespace {

// The seven systems in the order G, R, E, C, S, J, I: their count and list.
struct SumSys {
  const char* label;  // print label
  int64_t rxDataSum::*n;
  myList<rSat> rxDataSum::*l;
};
const SumSys kSumSys[] = {
    {"   G: ", &rxDataSum::nSatG, &rxDataSum::lSatG},
    {"   R: ", &rxDataSum::nSatR, &rxDataSum::lSatR},
    {"   E: ", &rxDataSum::nSatE, &rxDataSum::lSatE},
    {"   C: ", &rxDataSum::nSatC, &rxDataSum::lSatC},
    {"   S: ", &rxDataSum::nSatS, &rxDataSum::lSatS},
    {"   J: ", &rxDataSum::nSatJ, &rxDataSum::lSatJ},
    {"   I: ", &rxDataSum::nSatI, &rxDataSum::lSatI},
};

}  // namespace

rxDataSum::rxDataSum()
    : nEpoch(0), nSat(0), nSatG(0), nSatR(0), nSatE(0), nSatC(0), nSatS(0),
      nSatJ(0), nSatI(0) {}

rxDataSum& rxDataSum::operator=(const rxDataSum& rDS) {
  if (this == &rDS) return *this;
  nEpoch = rDS.nEpoch;
  nSat = rDS.nSat;
  for (const SumSys& s : kSumSys) this->*s.n = rDS.*s.n;
  lSat = rDS.lSat;
  for (const SumSys& s : kSumSys) this->*s.l = rDS.*s.l;
  return *this;
}

// Layout: "  nEpoch = " (only when there are epochs), "  nSat = " with the
// per-system counts in brackets, then the satellite lists in the RAW form of
// the list printer, and an empty line.
void rxDataSum::Print() {
  std::ostream& os = std::cout;
  if (nEpoch != 0) os << "  nEpoch = " << std::setw(6) << nEpoch << "\n";
  os << "  nSat = " << std::setw(10) << nSat << " [";
  for (const SumSys& s : kSumSys)
    if (this->*s.n != 0) os << s.label << std::setw(8) << this->*s.n;
  os << "]\n";
  iomlns::PrintType = iomlns::RAW;
  os << "  Sat: " << lSat << "\n";
  for (const SumSys& s : kSumSys)
    if (this->*s.n != 0) os << s.label << this->*s.l << "\n";
  os << "\n";
}
