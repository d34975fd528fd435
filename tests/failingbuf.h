// A stream buffer over a text whose reading fails at a chosen byte, as a
// file stream's does when its file cannot be read there: the bytes before
// it are read, then every attempt throws, which an input stream turns into
// its bad bit. The bytes come a few at a time, so that lines cross the
// buffer's refills. An offset beyond the text's end means no failure: the
// text then ends as a file does.
#pragma once

#include <ios>
#include <streambuf>
#include <string>

namespace tu {

class FailingBuf : public std::streambuf {
 public:
  FailingBuf(std::string text, size_t failAt, size_t chunk = 7)
      : text_(std::move(text)), at_(failAt), chunk_(chunk) {}

 protected:
  int_type underflow() override {
    if (next_ >= at_) throw std::ios_base::failure("read error");
    const size_t end = at_ < text_.size() ? at_ : text_.size();
    if (next_ >= end) return traits_type::eof();
    const size_t n = end - next_ < chunk_ ? end - next_ : chunk_;
    char* p = &text_[next_];
    setg(p, p, p + n);
    next_ += n;
    return traits_type::to_int_type(*p);
  }

 private:
  std::string text_;
  size_t at_;
  size_t chunk_;
  size_t next_ = 0;
};

}  // namespace tu
