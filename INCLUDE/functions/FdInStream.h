// An input stream over a file descriptor that the caller has opened and
// keeps: the readers that take their lines from a stream read the file of
// their pass through it. It reads with read(2), retried when a signal
// interrupts it; a read that fails sets the stream's bad bit, as a file
// stream does, so that the line readers tell it from the end of the file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>

class FdInBuf : public std::streambuf {
 public:
  // The read of the file's bytes: read(2) itself, or a stand-in with its
  // contract (bytes read, 0 at the end, -1 with errno on a failure).
  using ReadFn = ssize_t (*)(int fd, void* buf, size_t n);

  // A descriptor below 0 reads as an empty file.
  explicit FdInBuf(int fd, ReadFn read = nullptr);

 protected:
  // Refills the buffer; the end of the file gives eof, a failed read
  // throws (the stream catches it and sets its bad bit), at every call.
  int_type underflow() override;

 private:
  static constexpr size_t kBufSize = size_t(1) << 16;
  int fd_;
  ReadFn read_;
  std::unique_ptr<char[]> buf_;
  bool failed_ = false;
};

namespace fdin_detail {
// Holds the buffer so that it is built before the stream that uses it.
struct BufHolder {
  BufHolder(int fd, FdInBuf::ReadFn readFn) : buf(fd, readFn) {}
  FdInBuf buf;
};
}  // namespace fdin_detail

class FdInStream : private fdin_detail::BufHolder, public std::istream {
 public:
  explicit FdInStream(int fd, FdInBuf::ReadFn readFn = nullptr)
      : fdin_detail::BufHolder(fd, readFn), std::istream(&buf) {}
};
