// gDataSum: header counts and satellite lists of an SP3 orbit file.
#include "gdata/gDataSum.h"

#include <iomanip>
#include <iostream>

// Gathers the satellites listed in an orbit file header into one overall list and one list per
// system, and prints the summary. AddSat takes one satellite and AddSats a whole list, both
// keeping the incoming order. Each system count rises together with its list, while nEph and nSat
// are left alone by both, so nSat need not equal the length of lSat.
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

namespace {

// Appends to dst the elements of src that pred admits (all without pred),
// growing dst once.
void AppendSats(myList<rSat>& dst, const myList<rSat>& src, bool (rSat::*pred)() const,
                int* count) {
  // Counting first lets the new list be allocated once at its final size.
  int32_t add = 0;
  for (int32_t k = 0; k < src.Length(); ++k)
    if (!pred || (src.v[k].*pred)()) ++add;
  // Without a match dst keeps its storage and its count.
  if (add == 0) return;
  myList<rSat> grown;
  grown.Resize(dst.Length() + add);
  int32_t i = 0;
  for (int32_t k = 0; k < dst.Length(); ++k) grown.v[i++] = dst.v[k];
  for (int32_t k = 0; k < src.Length(); ++k)
    if (!pred || (src.v[k].*pred)()) grown.v[i++] = src.v[k];
  dst = grown;
  if (count) *count += add;
}

}  // namespace

void gDataSum::AddSats(const myList<rSat>& sats) {
  // No counter is passed here, since nSat holds the announced number and not the listed one.
  AppendSats(lSat, sats, nullptr, nullptr);
  AppendSats(lSatG, sats, &rSat::isGPSSat, &nSatG);
  AppendSats(lSatR, sats, &rSat::isGLNSat, &nSatR);
  AppendSats(lSatE, sats, &rSat::isGALSat, &nSatE);
  AppendSats(lSatC, sats, &rSat::isBDSSat, &nSatC);
  AppendSats(lSatS, sats, &rSat::isSBSSat, &nSatS);
  AppendSats(lSatJ, sats, &rSat::isQZSSat, &nSatJ);
  AppendSats(lSatI, sats, &rSat::isIRNSat, &nSatI);
}

void gDataSum::Print() {
  std::ostream& os = std::cout;
  if (nEph != 0) os << "  nEpoch: " << std::setw(6) << nEph << "\n";
  os << "  nSat  : " << std::setw(6) << nSat << "\n";
  // The setting is process-wide and stays RAW after the call.
  iomlns::PrintType = iomlns::RAW;
  struct {
    char sys;
    int n;
    const myList<rSat>* l;
  } rows[] = {{'G', nSatG, &lSatG}, {'R', nSatR, &lSatR}, {'E', nSatE, &lSatE},
              {'C', nSatC, &lSatC}, {'S', nSatS, &lSatS}, {'J', nSatJ, &lSatJ},
              {'I', nSatI, &lSatI}};
  for (const auto& row : rows) {
    // A list without elements would print the undefined text in the RAW layout.
    if (row.n == 0) continue;
    os << "   " << row.sys << ": " << *row.l << "\n";
  }
  os << "\n\n";
}
