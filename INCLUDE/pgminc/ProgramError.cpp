// Error and warning frames.
#include "pgminc/ProgramError.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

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

[[noreturn]] void EndAfterFrame(bool wait) {
  if (wait) WaitForKey();
  EndRun();
}

}  // namespace

// The capture's stream appends to the caller's text. Its bad bit raises the
// exception that set it, so that a failed allocation is not swallowed by
// the stream and the frame lost without a word.
struct MessageCapture::Impl {
  class Buf : public std::streambuf {
   public:
    explicit Buf(std::string& t) : t_(t) {}

   protected:
    std::streamsize xsputn(const char* p, std::streamsize n) override {
      t_.append(p, static_cast<size_t>(n));
      return n;
    }
    int_type overflow(int_type c) override {
      if (!traits_type::eq_int_type(c, traits_type::eof())) t_.push_back(traits_type::to_char_type(c));
      return traits_type::not_eof(c);
    }

   private:
    std::string& t_;
  };

  explicit Impl(std::string& t) : buf(t), os(&buf) { os.exceptions(std::ios::badbit); }

  Buf buf;
  std::ostream os;
  Impl* outer = nullptr;
};

namespace {
// The innermost capture of the calling thread.
thread_local MessageCapture::Impl* tCapture = nullptr;
// The check run before an error frame outside a capture.
BeforeErrorFrame gBeforeErrorFrame = nullptr;
}  // namespace

void SetBeforeErrorFrame(BeforeErrorFrame check) { gBeforeErrorFrame = check; }

MessageCapture::MessageCapture(std::string& text) : p_(new Impl(text)) {
  p_->outer = tCapture;
  tCapture = p_.get();
}

MessageCapture::~MessageCapture() { tCapture = p_->outer; }

std::ostream& ErrStream() { return tCapture ? tCapture->os : std::cerr; }

void EndRun() {
  std::cout.flush();
  std::cerr.flush();
  std::exit(1);
}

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
  if (tCapture) {
    WriteFrame(tCapture->os, "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
    throw RunEnded();
  }
  if (gBeforeErrorFrame) gBeforeErrorFrame();
  WriteFrame(std::cerr, "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
  EndAfterFrame(wait);
}

void ProgramWarning(const char* prog, const char* warn) {
  WriteFrame(ErrStream(), "#### ", prog, ": Warning -> ", warn, " ####", "Continuing ");
}

void ProgramErrorCout(const char* prog, const char* error, bool wait) {
  WriteFrame(std::cout, "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
  EndAfterFrame(wait);
}

void ProgramWarningCout(const char* prog, const char* warn) {
  WriteFrame(std::cout, "#### ", prog, ": Warning -> ", warn, " ####", "Continuing ");
}
