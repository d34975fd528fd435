// fSetRFreqC: settles the frequency channel of every GLONASS satellite of the
// observation data once per run, from the "GLONASS SLOT / FRQ #" record of the
// observation header and from the GLONASS channel file at the first epoch of
// the data (the header's value when both give one), writes it into gConst
// and prints both sources side by side.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iostream>

#include "gdata/GNSSc.h"
#include "gdata/mjd.h"
#include "gdata/rSat.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"

namespace gfc {

// Caption texts of the sources block.
extern const char kFileCaption[];
extern const char kRinexCaption[];

// Writes the table row of satellite rs (ending with its line end) for the
// header value hv (found hOK) and the channel-file value fv (found fOK).
// Returns true and the chosen channel in chosen when one of them was found.
bool TableRow(std::ostream& out, const rSat& rs, double hv, bool hOK, double fv, bool fOK,
              double& chosen);

// The heading and the rule of the table, each with its line end.
void TableHead(std::ostream& out);
void TableRule(std::ostream& out);

}  // namespace gfc

// The step: nothing happens unless a channel source exists, a GLONASS output
// file is asked for, the header announces GLONASS types and the data hold a
// GLONASS line.
template <class T>
void fSetRFreqC(T& rp) {
  auto& ro = rp.rObs;
  const bool haveFile = rp.gfcName.IsSet();
  const bool haveHead = ro.rFreqC.IsSet();
  if (!(haveFile || haveHead)) return;
  if (!rp.oFileR.IsSet() || !ro.oTypeR.IsSet() || ro.rDSum.nSatR == 0) return;
  if (ro.rEOData.Length() == 0) return;

  const char* pgm = "Velkarn";
  const char* fun = "fSetRFreqC()";
  const bool V = rp.Verbose.IsSet();
  mjd e0 = ro.rEOData(0).eph;

  if (V) ProgramCerrPrint(pgm, fun, "SETTING GLONASS FREQUENCY CHANNELS", '-');
  ProgramSubTitle("SETTING FREQUENCY CHANNELS FOR GLONASS SATELLITES:", 0);
  std::cout << '\n';
  std::cout << "  Sources for GLONASS frequency channels:\n";
  rp.gfcName.Print(gfc::kFileCaption, std::cout);
  ro.rFreqC.PrintOut(gfc::kRinexCaption, rp.rName.Rec, std::cout);
  std::cout << "  Final reference source                : "
            << (haveHead ? "RINEX [3|4].XX file" : "GLONASS frequency. channel file") << "\n\n";

  gfc::TableHead(std::cout);
  uint32_t nSet = 0;
  const int32_t n = ro.rDSum.lSatR.Length();
  for (int32_t i = 0; i < n; ++i) {
    rSat rs = ro.rDSum.lSatR(i);
    bool fOK = false, hOK = false;
    double fv = 0, hv = 0;
    if (haveFile) fv = static_cast<double>(rp.rGC.GetFreqChannel(rs, e0, fOK));
    if (haveHead) hv = ro.rFreqC.GetFreqChannel(rs, hOK);
    double chosen = 0;
    if (gfc::TableRow(std::cout, rs, hv, hOK, fv, fOK, chosen)) {
      gConst.SetRFreqChannel(rs, static_cast<long double>(chosen));
      ++nSet;
    }
  }
  gfc::TableRule(std::cout);
  std::cout << "\n\n";

  if (V) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "Number of GLONASS satellites: %u of %ld", nSet,
                  static_cast<long>(n));
    ProgramCerrPrintItem(pgm, fun, buf, "", 0, 0);
    ProgramCerrPrint(pgm, fun, "++-", '-');
  }
}
