// Error and warning protocol: every component reports a problem through these
// functions. An error ends the process with exit status 1; a warning returns.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>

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

// Output of work done on a thread of its own (or ahead of its turn), kept to
// be written out in the order of the run: the text the work writes to
// standard output and to standard error, in the order it wrote it.
namespace pcap {

class Record {
 public:
  Record();
  ~Record();
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  // The work's standard output and standard error. Both start in the format
  // state (flags, precision, fill) of the process's streams at construction.
  std::ostream& Out();
  std::ostream& Err();
  // Writes the kept text to the process's streams, in the order written;
  // from then on the work's text goes straight through.
  void GoLive();
  // From now on a writer that would keep more than limit bytes waits until
  // the record goes live (the caller must not be the thread that calls
  // GoLive).
  void Hold(size_t limit);
  // Drops the kept text and all later text of the work, which will not be
  // written out; a writer waiting in Hold goes on.
  void Discard();
  // Nothing has been written to the record.
  bool Empty() const;
  // Writes the kept text into dst, as if the work had written it there.
  void CopyTo(Record& dst) const;
  // Gives the process's streams the format state that Out and Err ended in.
  void HandFormatOn();
  // An error frame ended the work (see Scope).
  bool Failed() const { return failed_; }
  void SetFailed() { failed_ = true; }

  struct Impl;

 private:
  std::unique_ptr<Impl> p_;
  bool failed_ = false;
};

// While a Scope lives, the frames of ProgramError and ProgramWarning and the
// verbose log of the calling thread go to the record's Err; ProgramError
// then marks the record failed and throws Ended, which the owner of the
// scope catches, instead of ending the process. Scopes nest.
class Scope {
 public:
  explicit Scope(Record& r);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  Record* prev_;
};

struct Ended {};

// The calling thread's standard error: the record of its Scope, or the
// process's.
std::ostream& ErrStream();

// What ProgramError does after its frame: flushes both streams and ends the
// process with exit status 1.
[[noreturn]] void EndRun();

}  // namespace pcap
