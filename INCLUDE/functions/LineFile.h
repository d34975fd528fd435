// LineFile: a text file read line by line through one large buffer, with the
// results of ReadLine (LineReader.h) for the same bytes, at the speed of a
// memory scan: no stream machinery and no heap work per line.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "functions/LineReader.h"

class LineFile {
 public:
  // The read of the file's bytes: read(2) itself, or a stand-in with its
  // contract (bytes read, 0 at the end, -1 with errno on a failure).
  using ReadFn = ssize_t (*)(int fd, void* buf, size_t n);

  // Opens the file; one that cannot be opened, or is no regular file (a
  // FIFO is not waited for), reads as empty.
  explicit LineFile(const char* path, ReadFn read = nullptr);
  // Reads a file that the caller has opened and keeps (it is not closed
  // here); a descriptor below 0 reads as empty.
  explicit LineFile(int fd, ReadFn read = nullptr);
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  bool IsOpen() const { return fd >= 0; }

  // Next line into buf (size bytes, at most size - 1 characters), as
  // ReadLine(in, buf, size) gives it: the LF ends the line, a CR before it is
  // dropped, a last line without LF counts; a longer line is TooLong, after
  // which, as after the end, every call gives End. A line longer than the
  // read buffer (64 kB) is TooLong whatever size is. A read of the file that
  // fails gives Error, from then on at every call, wherever it fails (also
  // where the end of the file would have been): a read that fails is never
  // the end. A read that a signal interrupts is made again.
  LineRead Next(char* buf, int size);
  // The same line left where it is: line points at it in the read buffer,
  // ended by a NUL in place of its line end, and stays valid until the next
  // call (size bounds the line as in Next).
  LineRead NextInPlace(char*& line, int size);

  // The lines given so far (Ok results): the number of the line read last.
  long Lines() const { return nLines; }

 private:
  static constexpr size_t kBufSize = size_t(1) << 16;  // bytes read at a time
  int fd;        // the open file, -1 when it could not be opened
  bool ownsFd;   // the file was opened here and is closed here
  ReadFn readBytes;  // how its bytes are read
  char* data;    // kBufSize bytes and one for the terminator of a last line
  size_t pos;    // first unread byte in data
  size_t end;    // end of the bytes held
  size_t nulAt;  // first NUL byte at or after pos, or end when there is none
  long nLines;   // lines given
  bool atEof;    // the file has no more bytes beyond end
  bool failed;   // a line was too long: nothing more is read
  bool readError;  // a read failed: every call gives Error

  // Moves the unread bytes to the front and reads more; marks the end of the
  // file when nothing more could be read, a read error when the read failed.
  void Refill();
  LineFile(int fd, ReadFn read, bool owns);
};
