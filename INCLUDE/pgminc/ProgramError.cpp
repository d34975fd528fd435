// Error and warning frames.
#include "pgminc/ProgramError.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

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
  pcap::EndRun();
}

// The record of the calling thread's innermost Scope.
thread_local pcap::Record* tRecord = nullptr;

}  // namespace

namespace pcap {

// The kept text: chunks of one stream each (1 standard output, 2 standard
// error) in the order written, behind one lock shared by both streams.
struct Record::Impl {
  class Buf : public std::streambuf {
   public:
    Buf(Impl& s, int id) : s_(s), id_(id) {}

   protected:
    std::streamsize xsputn(const char* p, std::streamsize n) override {
      if (n > 0) s_.Put(id_, p, static_cast<size_t>(n));
      return n;
    }
    int_type overflow(int_type c) override {
      if (!traits_type::eq_int_type(c, traits_type::eof())) {
        const char ch = traits_type::to_char_type(c);
        s_.Put(id_, &ch, 1);
      }
      return traits_type::not_eof(c);
    }

   private:
    Impl& s_;
    int id_;
  };

  Impl() : outBuf(*this, 1), errBuf(*this, 2), out(&outBuf), err(&errBuf) {
    out.copyfmt(std::cout);
    err.copyfmt(std::cerr);
    out.tie(nullptr);
    err.tie(nullptr);
  }

  static std::ostream& Real(int id) { return id == 1 ? std::cout : std::cerr; }

  void Put(int id, const char* p, size_t n) {
    std::unique_lock<std::mutex> lk(m);
    if (!live && !discard && bytes + n > limit) cv.wait(lk, [this] { return live || discard; });
    if (discard) return;
    if (live) {
      Real(id).write(p, static_cast<std::streamsize>(n));
      return;
    }
    if (chunks.empty() || chunks.back().first != id) chunks.emplace_back(id, std::string());
    chunks.back().second.append(p, n);
    bytes += n;
  }

  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<int, std::string>> chunks;
  size_t bytes = 0;
  size_t limit = static_cast<size_t>(-1);
  bool live = false;
  bool discard = false;
  Buf outBuf, errBuf;
  std::ostream out, err;
};

Record::Record() : p_(new Impl) {}
Record::~Record() = default;
std::ostream& Record::Out() { return p_->out; }
std::ostream& Record::Err() { return p_->err; }

void Record::GoLive() {
  std::lock_guard<std::mutex> lk(p_->m);
  for (const auto& c : p_->chunks)
    Impl::Real(c.first).write(c.second.data(), static_cast<std::streamsize>(c.second.size()));
  p_->chunks.clear();
  p_->chunks.shrink_to_fit();
  p_->bytes = 0;
  p_->live = true;
  p_->cv.notify_all();
}

bool Record::Empty() const {
  std::lock_guard<std::mutex> lk(p_->m);
  return p_->chunks.empty();
}

void Record::CopyTo(Record& dst) const {
  std::lock_guard<std::mutex> lk(p_->m);
  for (const auto& c : p_->chunks) dst.p_->Put(c.first, c.second.data(), c.second.size());
}

void Record::Discard() {
  std::lock_guard<std::mutex> lk(p_->m);
  p_->chunks.clear();
  p_->bytes = 0;
  p_->discard = true;
  p_->cv.notify_all();
}

void Record::Hold(size_t limit) {
  std::lock_guard<std::mutex> lk(p_->m);
  p_->limit = limit;
}

void Record::HandFormatOn() {
  std::cout.flags(p_->out.flags());
  std::cout.precision(p_->out.precision());
  std::cout.fill(p_->out.fill());
  std::cerr.flags(p_->err.flags());
  std::cerr.precision(p_->err.precision());
  std::cerr.fill(p_->err.fill());
}

Scope::Scope(Record& r) : prev_(tRecord) { tRecord = &r; }
Scope::~Scope() { tRecord = prev_; }

std::ostream& ErrStream() { return tRecord ? tRecord->Err() : std::cerr; }

void EndRun() {
  std::cout.flush();
  std::cerr.flush();
  std::exit(1);
}

}  // namespace pcap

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
  if (tRecord) {
    WriteFrame(tRecord->Err(), "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
    tRecord->SetFailed();
    throw pcap::Ended();
  }
  WriteFrame(std::cerr, "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
  EndRun(wait);
}

void ProgramWarning(const char* prog, const char* warn) {
  WriteFrame(pcap::ErrStream(), "#### ", prog, ": Warning -> ", warn, " ####", "Continuing ");
}

void ProgramErrorCout(const char* prog, const char* error, bool wait) {
  WriteFrame(std::cout, "**** ", prog, ": Error -> ", error, " ****", "Exiting ");
  EndRun(wait);
}

void ProgramWarningCout(const char* prog, const char* warn) {
  WriteFrame(std::cout, "#### ", prog, ": Warning -> ", warn, " ####", "Continuing ");
}
