// The program: one settings object handed to each step of the run in turn.
#include "Velkarn.h"

#include "fGetFiles.h"
#include "fPrintObs.h"
#include "fReadFiles.h"
#include "gnssProc/fSetRFreqC.h"
#include "pHelp.h"
#include "pgminc/ProgramUtil.h"

int main(int argc, char** argv) {
  // The settings object, with every input it holds, lives until the process
  // ends and is not taken apart at its end: freeing the millions of lists of
  // a high-rate day one by one would only delay the exit by seconds.
  static Velkarn& rp = *new Velkarn;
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
