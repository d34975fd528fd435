// What the run is reading, for the frames of an allocation failure and of a
// read that failed: the file and, where the reader counts them, the line. A
// reader declares a ReadingContext for its whole-file read; the contexts
// nest (a pass inside a whole-file read) and the innermost one is named.
// The whole-file read's context also keeps what its first pass found the
// file to be, for the passes after it (InputPass).
#pragma once

#include <cstddef>

// Ends the run with the error frame of a failed allocation at place prog,
// naming the file being read and, where known, its line.
[[noreturn]] void MemoryFailureError(const char* prog);

// Ends the run with the error frame of a read that failed for another cause
// than the end of the input: the file (named as the innermost context has
// it, when there is one) of kind what, such as "RINEX OBSERVATION file",
// could not be read after line `line`, the last line read whole (0: none;
// below 0: not known).
[[noreturn]] void ReadFailureError(const char* place, const char* what, long line);

// " >file<", the file being read as the innermost context names it, into
// out (n bytes), as the readers' frames name it; empty when no reading
// context is alive.
void ReadingFileNamed(char* out, size_t n);

class InputPass;

class ReadingContext {
 public:
  // file must stay valid while the context lives (the readers pass their own
  // file-name member); a null file is that of the enclosing context (a pass
  // of a whole-file read adds its line counter). line, when given, is the
  // reader's counter of the lines read so far.
  explicit ReadingContext(const char* file, const long* line = nullptr);
  ~ReadingContext();
  ReadingContext(const ReadingContext&) = delete;
  ReadingContext& operator=(const ReadingContext&) = delete;

 private:
  friend void MemoryFailureError(const char* prog);
  friend void ReadFailureError(const char* place, const char* what, long line);
  friend void ReadingFileNamed(char* out, size_t n);
  friend class InputPass;

  // What the first pass over the file found it to be: the file (device and
  // inode), its size and its modification time.
  struct Identity {
    bool known = false;
    unsigned long long dev = 0, ino = 0;
    long long size = 0, mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const Identity& o) const {
      return dev == o.dev && ino == o.ino && size == o.size && mtimeSec == o.mtimeSec &&
             mtimeNsec == o.mtimeNsec;
    }
  };

  const char* file_;
  const long* line_;
  ReadingContext* outer_;
  // The context of the whole-file read that named the file (this one, or
  // the one a pass's context is nested in): it keeps the file's identity
  // for every pass of that read.
  ReadingContext* owner_;
  Identity identity_;
  int uncaught_;  // exceptions in flight when the context was made
};

// One pass of a reader over its input file. A reader that passes over its
// file several times opens it again by name for each pass and relies on
// finding the file that its first pass read: the counts of one pass size
// what the next one fills. So the first pass of a whole-file read (the
// innermost reading context that names the file) takes the file's identity
// when it opens it: the file itself, its size and its modification time.
// Every later pass must find the same at its open and again at its end
// (End), and every error frame of the run while a pass is under way is
// preceded by the same check. Otherwise the run ends at place with
// "Input <what> >file< changed while it was being read!", or, when a later
// pass cannot open the file at all, "Input <what> >file< could not be
// opened again!". A first pass that cannot open its file gets no
// descriptor (Fd() below 0): its reader says so in its own way.
class InputPass {
 public:
  InputPass(const char* file, const char* place, const char* what);
  ~InputPass();
  InputPass(const InputPass&) = delete;
  InputPass& operator=(const InputPass&) = delete;

  int Fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // The file's size in bytes when the pass opened it.
  long long Size() const { return identity_.size; }
  // The check at the end of the pass: the file is still the one that the
  // first pass read.
  void End();

  // Before an error frame: when a pass is under way and its file has
  // changed, that is the error to report (a file that changed while it was
  // read gives any error), and the run ends with its frame instead.
  static void CheckBeforeError();

 private:
  // The identity of the open file; false when it cannot be examined.
  bool Examine(ReadingContext::Identity& id) const;
  [[noreturn]] void Changed(const char* how);

  const char* file_;
  const char* place_;
  const char* what_;
  int fd_;
  ReadingContext* owner_;  // the whole-file read the pass belongs to, or null
  ReadingContext::Identity identity_;
  InputPass* outer_;       // the pass under way when this one began
};

// From now on a failed allocation (operator new finding no memory) first
// gives back a reserve kept for the error frame and the end of the run, then
// throws std::bad_alloc as it would without a handler; main turns it into
// MemoryFailureError.
void InstallMemoryHandler();
