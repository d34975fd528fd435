// Error and warning protocol: every component reports a problem through these
// functions. An error ends the process with exit status 1; a warning returns.
#pragma once

#include <memory>
#include <ostream>
#include <string>

// Writes the error frame to standard error and ends the process (status 1).
// With wait set, pending console input is discarded and one character is read
// first (end of input counts as that character, so it never hangs).
[[noreturn]] void ProgramError(const char* prog, const char* error, bool wait = false);

// Writes the warning frame to standard error and returns.
void ProgramWarning(const char* prog, const char* warn);

// The same frames and endings on standard output.
[[noreturn]] void ProgramErrorCout(const char* prog, const char* error, bool wait = false);
void ProgramWarningCout(const char* prog, const char* warn);

// Waits for one character of standard input after discarding what is pending
// on a terminal. Returns at once at end of input or when input is closed.
void WaitForKey();

// Messages of work done off the main thread. While a MessageCapture lives on
// a thread, the error and warning frames and the verbose log written on that
// thread are appended to its text instead of going to standard error, and
// ProgramError throws RunEnded after its frame instead of ending the
// process. The main thread then writes the text out at the work's place in
// the run and ends the run itself, once no other thread is working: a
// process must not be ended from a worker while others still run.
// A failed allocation while the text grows throws std::bad_alloc out of the
// frame's writer. Captures nest; the innermost one takes the text.
class MessageCapture {
 public:
  explicit MessageCapture(std::string& text);
  ~MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  struct Impl;

 private:
  std::unique_ptr<Impl> p_;
};

// Thrown by ProgramError inside a MessageCapture, after the frame.
struct RunEnded {};

// The calling thread's standard error: that of its innermost
// MessageCapture, or the process's.
std::ostream& ErrStream();

// A check that another layer installs, run by ProgramError before its frame
// (outside a capture): the reading layer's, which puts first the one error
// that explains any other, an input file that changed while it was read.
// The check may end the run with its own frame instead. One at a time: the
// last one installed is run; null runs none.
using BeforeErrorFrame = void (*)();
void SetBeforeErrorFrame(BeforeErrorFrame check);

// What ProgramError does after its frame outside a capture: flushes both
// streams and ends the process with exit status 1.
[[noreturn]] void EndRun();
