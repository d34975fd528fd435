// The program: one settings object handed to each step of the run in turn.
#include "Velkarn.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <stdexcept>

#include "fGetFiles.h"
#include "fPrintObs.h"
#include "fReadFiles.h"
#include "gnssProc/fSetRFreqC.h"
#include "pHelp.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramUtil.h"
#include "pgminc/ReadingContext.h"

namespace {

const char* const kPgm = "Velkarn";

void Run(int argc, char** argv) {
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
}

}  // namespace

int main(int argc, char** argv) {
  EndRunOnMemoryFailure(kPgm);
  try {
    Run(argc, argv);
  } catch (const std::bad_alloc&) {  // an array size beyond what can be allocated
    MemoryFailureError(kPgm);
  } catch (const std::length_error&) {  // a container asked to grow beyond its limit
    MemoryFailureError(kPgm);
  }
  // The run succeeded only if its report reached standard output: on a full
  // device or a closed stream the report would be lost without a word.
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
    ProgramError(kPgm, "RUN REPORT CAN NOT BE WRITTEN TO STANDARD OUTPUT!");
  return 0;
}
