// What the run is reading, for the frames of an allocation failure and of a
// read that failed: the file and, where the reader counts them, the line. A
// reader declares a ReadingContext for its whole-file read (InputFile does);
// the contexts nest (a pass inside a whole-file read) and the innermost one
// is named.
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
// " >file<" for the file given (empty for a null file), likewise.
void FileNamed(const char* file, char* out, size_t n);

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
// " >file<" for the file given (empty for a null file), likewise.
void FileNamed(const char* file, char* out, size_t n);

  const char* file_;
  const long* line_;
  ReadingContext* outer_;
  int uncaught_;  // exceptions in flight when the context was made
};

// From now on a failed allocation (operator new finding no memory) first
// gives back a reserve kept for the error frame and the end of the run, then
// throws std::bad_alloc as it would without a handler; main turns it into
// MemoryFailureError.
void InstallMemoryHandler();
