// The program: one settings object handed to each step of the run in turn.
#include "Velkarn.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
const char* const kMsgNoReport = "RUN REPORT CAN NOT BE WRITTEN TO STANDARD OUTPUT!";
const char* const kMsgNoMessages = "WARNINGS AND MESSAGES CAN NOT BE WRITTEN TO STANDARD ERROR!";

bool IsClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// A closed standard stream would hand its descriptor to the next file that
// the run opens, and the report or the frames would be written into an
// output file. A closed input or error stream is opened on /dev/null (the
// pause before the help then ends at once; the frames are not seen); a
// closed output stream ends the run, as a report that cannot be written does.
void GuardStandardStreams() {
  const bool noOutput = IsClosed(STDOUT_FILENO);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (IsClosed(fd)) ::open("/dev/null", O_RDWR);  // the lowest free descriptor: fd
  if (noOutput) ProgramError(kPgm, kMsgNoReport);
}

// The frame of a failed allocation; should even that fail, the run still
// ends with exit status 1.
[[noreturn]] void NoMemory() {
  try {
    MemoryFailureError(kPgm);
  } catch (...) {
  }
  EndRun();
}

void Run(int argc, char** argv) {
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
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file-size limit fails (EFBIG) as on a full disk, and
  // the writer ends the run with its frame, instead of the signal killing
  // the process without a word (and leaving a core file).
  std::signal(SIGXFSZ, SIG_IGN);
  // Likewise a write into a pipe whose reader is gone fails (EPIPE) and is
  // handled as any output that cannot be written, instead of the signal
  // killing the process at the first warning: a lost warning or report is
  // told by the exit status below, an output file by the writer's frame.
  std::signal(SIGPIPE, SIG_IGN);
  // Everything from here on, the memory reserve itself included, is inside
  // the scope that turns a failed allocation into the error frame.
  try {
    GuardStandardStreams();
    InstallMemoryHandler();
    Run(argc, argv);
  } catch (const std::bad_alloc&) {  // a failed allocation, on this thread or a worker's
    NoMemory();
  } catch (const std::length_error&) {  // a container asked to grow beyond its limit
    NoMemory();
  }
  // The run succeeded only if its report reached standard output: on a full
  // device or a closed stream the report would be lost without a word.
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
    ProgramError(kPgm, kMsgNoReport);
  // Nor did it if a warning or message was lost on the way to standard
  // error. The frame that says so is tried once more (the failure may have
  // passed); the exit status tells it in any case.
  if (!std::cerr || std::fflush(stderr) != 0 || std::ferror(stderr)) {
    std::cerr.clear();
    ProgramError(kPgm, kMsgNoMessages);
  }
  return 0;
}
