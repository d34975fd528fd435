// Reading a file descriptor as an input stream.
#include "functions/FdInStream.h"

#include <unistd.h>

#include <cerrno>
#include <ios>

// Serves the descriptor's bytes in blocks of up to 65536, calling read only when the block is used
// up; the descriptor stays open.
FdInBuf::FdInBuf(int fd, ReadFn read)
    : fd_(fd), read_(read ? read : ::read), buf_(fd >= 0 ? new char[kBufSize] : nullptr) {}

FdInBuf::int_type FdInBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // Without this flag a retry after a failure could return 0 and pass for the end.
  if (failed_) throw std::ios_base::failure("read error");
  if (fd_ < 0) return traits_type::eof();
  ssize_t got;
  do {
    got = read_(fd_, buf_.get(), kBufSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    failed_ = true;
    throw std::ios_base::failure("read error");
  }
  if (got == 0) return traits_type::eof();
  // A short read ends the block early: 10 bytes got give 10 characters before the next refill.
  setg(buf_.get(), buf_.get(), buf_.get() + got);
  return traits_type::to_int_type(*gptr());
}
