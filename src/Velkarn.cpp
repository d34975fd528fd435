// The program: one settings object handed to each step of the run in turn.
#include "Velkarn.h"

#include "fGetFiles.h"
#include "fPrintObs.h"
#include "fReadFiles.h"
#include "gnssProc/fSetRFreqC.h"
#include "pHelp.h"
#include "pgminc/ProgramUtil.h"

int main(int argc, char** argv) {
  Velkarn rp;
  ValidateArgs(argc);
  ParseArguments(rp, argc, argv);
  if (!rp.Help.IsSet()) {
    CheckArguments(rp);
    PrintArguments(rp);
    ReadFiles(rp);
    fSetRFreqC<Velkarn>(rp);
    PrintObs(rp);
  } else {
    pHelp();
  }
  EndProg(rp.Verbose.IsSet(), !rp.Help.IsSet());
  return 0;
}
