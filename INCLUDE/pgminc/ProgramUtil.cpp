// Verbose progress log, run timer, program start and end.
#include "pgminc/ProgramUtil.h"

#include <cmath>
#include <cstdio>

#include "functions/FunConst.h"
#include "pgminc/ProgramOutput.h"

namespace prgutil {
CppCas ctm;
}  // namespace prgutil

namespace {
const char* const kProgramName = "Velkarn";
const char* Text(const char* s) { return s ? s : ""; }
}  // namespace

void StartProg(bool verbose, const char* line) {
  prgutil::ctm.Start();
  if (verbose) std::cerr << '\n' << kProgramName << " ++" << Text(line) << '\n';
}

void RunTimeHMS(double elapsed, uint16_t& h, uint16_t& m, long double& s) {
  // Round to the printed tenth first, so that 59.96 s carries into the minute
  // instead of printing as 60.0 s.
  const long double tenths = std::floor(static_cast<long double>(elapsed) * 10.0L + 0.5L);
  // For example, 3599.97 s becomes floor(35999.7 + 0.5) = 36000 tenths, so 3600.0 s is split and
  // the result is one full hour.
  Sec2HMS(tenths / 10.0L, h, m, s);
}

void EndProg(bool verbose, bool PrintCout) {
  uint16_t h = 0, m = 0;
  long double s = 0.0L;
  // The timer is stopped once, before either output is chosen, so both closing lines show the same
  // run time.
  RunTimeHMS(prgutil::ctm.Stop(), h, m, s);
  if (verbose) {
    std::cerr << std::fixed << std::setprecision(1) << kProgramName << " ++ "
              << " ***** SUCCESFULLY ENDING PROGRAM [" << std::setw(3) << h << "h "
              << std::setw(3) << m << "m " << std::setw(5) << s << "s] *****" << "\n\n";
  }
  char text[512];
  // The casts match the %u conversions, and s has to stay a long double for %Lf; changing the type
  // of either means changing the format too.
  std::snprintf(text, sizeof text,
                "PROGRAM:     %s     ***** SUCCESFULLY ENDED [%2uh %2um %5.1Lfs] *****",
                kProgramName, static_cast<unsigned>(h), static_cast<unsigned>(m), s);
  if (PrintCout) ProgramSubTitle(text, 0);
}

void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt, char dlm) {
  // ErrStream is asked on each call, so a line logged under a MessageCapture lands in that
  // capture's text. The closing std::right undoes the left adjustment for later padded output.
  ErrStream() << std::left << Text(pgm) << ' ' << dlm << dlm << ' ' << Text(fun) << "() " << dlm
            << ' ' << Text(prt) << ' ' << std::right << '\n';
}

void ProgramCerrPrintItemHead(const char* pgm, const char* fun, const char* prt) {
  // No line end is written: ProgramCerrPrintItem appends the item and ends the line. Right
  // adjustment is restored first so that the item is padded on its left.
  ErrStream() << std::fixed << std::left << Text(pgm) << " :: " << Text(fun) << "() : "
            << Text(prt) << std::right << ' ';
}
