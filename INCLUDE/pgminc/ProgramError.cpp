// Error and warning frames.
#include "pgminc/ProgramError.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

void WriteFrame(std::ostream& os, const char* head, const char* prog,
                const char* kind, const char* msg, const char* tail,
                const char* action) {
  if (!prog) prog = "";
  if (!msg) msg = "";
  os << "\n"
     << head << prog << kind << msg << tail << "\n"
     << "     " << action << prog << " ... \n"
     << "\n";
  os.flush();
}

[[noreturn]] void EndRun(bool wait) {
  if (wait) WaitForKey();
  std::cout.flush();
  std::cerr.flush();
  std::exit(1);
}

}  // namespace

void WaitForKey() {
  std::cout.flush();
  // Discard type-ahead only on a terminal; a pipe or file keeps its bytes.
  if (::isatty(STDIN_FILENO)) ::tcflush(STDIN_FILENO, TCIFLUSH);
  char c;
  ssize_t n;
  do {
    n = ::read(STDIN_FILENO, &c, 1);
  } while (n < 0 && errno == EINTR);
}

void ProgramError(const char* prog, const char* error, bool wait) {
  WriteFrame(std::cerr, "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
  EndRun(wait);
}

void ProgramWarning(const char* prog, const char* warn) {
  WriteFrame(std::cerr, "#### ", prog, ": Warning -> ", warn, " ####", "Continuing ");
}

void ProgramErrorCout(const char* prog, const char* error, bool wait) {
  WriteFrame(std::cout, "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
  EndRun(wait);
}

void ProgramWarningCout(const char* prog, const char* warn) {
  WriteFrame(std::cout, "#### ", prog, ": Warning -> ", warn, " ####", "Continuing ");
}
