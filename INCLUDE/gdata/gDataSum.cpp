// gDataSum: header counts and satellite lists of an SP3 orbit file.
#include "gdata/gDataSum.h"

#include <iomanip>
#include <iostream>

gDataSum::gDataSum()
    : nEph(0), nSat(0), nSatG(0), nSatR(0), nSatE(0), nSatC(0), nSatS(0), nSatJ(0),
      nSatI(0) {}

void gDataSum::AddSat(const rSat& rs) {
  lSat.PushBack(rs);
  if (rs.isGPSSat()) {
    lSatG.PushBack(rs);
    ++nSatG;
  } else if (rs.isGLNSat()) {
    lSatR.PushBack(rs);
    ++nSatR;
  } else if (rs.isSBSSat()) {
    lSatS.PushBack(rs);
    ++nSatS;
  } else if (rs.isGALSat()) {
    lSatE.PushBack(rs);
    ++nSatE;
  } else if (rs.isBDSSat()) {
    lSatC.PushBack(rs);
    ++nSatC;
  } else if (rs.isQZSSat()) {
    lSatJ.PushBack(rs);
    ++nSatJ;
  } else if (rs.isIRNSat()) {
    lSatI.PushBack(rs);
    ++nSatI;
  }
}

void gDataSum::Print() {
  std::ostream& os = std::cout;
  if (nEph != 0) os << "  nEpoch: " << std::setw(6) << nEph << "\n";
  os << "  nSat  : " << std::setw(6) << nSat << "\n";
  iomlns::PrintType = iomlns::RAW;
  struct {
    char sys;
    int n;
    const myList<rSat>* l;
  } rows[] = {{'G', nSatG, &lSatG}, {'R', nSatR, &lSatR}, {'E', nSatE, &lSatE},
              {'C', nSatC, &lSatC}, {'S', nSatS, &lSatS}, {'J', nSatJ, &lSatJ},
              {'I', nSatI, &lSatI}};
  for (const auto& row : rows) {
    if (row.n == 0) continue;
    os << "   " << row.sys << ": " << *row.l << "\n";
  }
  os << "\n\n";
}
