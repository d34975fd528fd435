// An input file read in several passes: opened once, held open for the
// whole read, and read again from its start by each pass. The counts of one
// pass size what the next one fills, so every pass must read the same bytes;
// holding the file that the first pass opened makes a rename over its name,
// its removal, or a file system that numbers its files anew between passes
// unable to reach the read, and a change to the held file itself is seen.
#pragma once

#include "functions/FdInStream.h"
#include "functions/LineFile.h"
#include "pgminc/ReadingContext.h"

// The whole-file read of one input. Opening it never blocks; what it finds
// is looked at on the descriptor it got. A file that cannot be opened ends
// the run at place with cannotOpen (the reader's own message, without its
// "!"), the file and the system's reason: "<cannotOpen> - >file<: No such
// file or directory!"; a folder gives the reason "Is a directory"; anything
// else that is no regular file (a FIFO, a device) "Input <what> >file< IS
// NOT A REGULAR FILE!". file and the texts must outlive the read (the
// readers pass their own members and constants). The read's reading
// context names the file (and, when line is given, that line counter) in
// the frames of a failed allocation or read.
class InputFile {
 public:
  InputFile(const char* file, const char* what, const char* place, const char* cannotOpen,
            const long* line = nullptr);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The file's size in bytes when it was opened.
  long long Size() const { return stamp_.size; }

 private:
  friend class InputPass;

  // What the file is when it is looked at: its size, its modification and
  // change times to the nanosecond, and the status that the change time
  // follows (mode, owner, links).
  struct Stamp {
    long long size = 0, mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
    unsigned long long nlink = 0;
    unsigned mode = 0, uid = 0, gid = 0;
  };
  // The stamp of the held file now; false when it cannot be taken.
  bool Take(Stamp& s) const;
  // The held file is the one opened: the same size and modification time,
  // and no other change of its status than names of it removed (a removal,
  // or a file renamed over it, which moves its change time but not its
  // bytes, which are still read).
  bool Unchanged() const;

  ReadingContext ctx_;
  const char* file_;
  const char* what_;
  int fd_ = -1;
  Stamp stamp_;
  long passes_ = 0;  // passes begun
};

// Ends the run at place with "<cannotOpen> - >file<: <reason>!" unless the
// file is a regular file that can be opened for reading (OpenInputFile; it
// is closed again at once): the look of a reader's SetFile at its file.
void RequireInputFile(const char* file, const char* place, const char* cannotOpen);

// One pass over an input file: it reads the held file from its start (the
// first pass where the open left it, every later one after a rewind). The
// file must be as it was opened when the pass begins, when it ends, and
// before any error frame while the pass is under way (a file that changed
// while it was read is the cause to name, whatever error its new text led
// to): otherwise the run ends at place with "Input <what> >file< changed
// while it was being read!". The check at the end is made when the pass is
// left, whichever way the reader returns (not while an exception unwinds
// it: the run ends with that exception's frame). The readers' passes run on
// the main thread only.
class InputPass {
 public:
  InputPass(InputFile& file, const char* place);
  ~InputPass();
  InputPass(const InputPass&) = delete;
  InputPass& operator=(const InputPass&) = delete;

  // The held file's descriptor, for the pass's line reader or stream (which
  // must not close it).
  int Fd() const { return file_.fd_; }

 private:
  // Ends the run with the changed frame unless the file is as it was opened.
  void Check();
  // The passes under way, innermost first, checked before an error frame.
  static void CheckPassesUnderWay();

  InputFile& file_;
  const char* place_;
  InputPass* outer_;  // the pass under way when this one began
  int uncaught_;      // exceptions in flight when the pass began
};

// A pass with the reader of its lines over the held file: a LineFile, an
// FdInStream or another type made from a descriptor that it does not own.
template <class Reader>
class InputPassOf : public InputPass {
 public:
  InputPassOf(InputFile& file, const char* place) : InputPass(file, place), in_(Fd()) {}
  Reader& In() { return in_; }

 private:
  Reader in_;
};

// The passes of the readers: one read through a stream, one through the
// faster line file.
using StreamPass = InputPassOf<FdInStream>;
using LinePass = InputPassOf<LineFile>;
