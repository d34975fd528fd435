// LineFile: the same lines and results as ReadLine on a stream of the same
// bytes, for line ends, carriage returns, NUL bytes, the last line, over-long
// lines, lines that cross the read buffer's boundaries, and a read that
// fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "failingbuf.h"
#include "functions/FdInStream.h"
#include "functions/LineFile.h"
#include "testutil.h"

namespace {

struct Result {
  std::vector<std::string> lines;
  LineRead last = LineRead::End;
};

Result ByStream(const std::string& path, int size) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buf(size);
  Result r;
  while ((r.last = ReadLine(in, buf.data(), size)) == LineRead::Ok) r.lines.emplace_back(buf.data());
  return r;
}

// inPlace: the lines as NextInPlace leaves them in the read buffer.
Result ByLineFile(const std::string& path, int size, bool inPlace) {
  LineFile in(path.c_str());
  std::vector<char> buf(size);
  char* line = nullptr;
  auto next = [&] {
    if (!inPlace) return in.Next(buf.data(), size);
    LineRead r = in.NextInPlace(line, size);
    if (r == LineRead::Ok) {
      EXPECT_LT(std::strlen(line), static_cast<size_t>(size));
    }
    return r;
  };
  Result r;
  while ((r.last = next()) == LineRead::Ok) r.lines.emplace_back(inPlace ? line : buf.data());
  // After the end (or an over-long line) every further call gives End.
  EXPECT_EQ(LineRead::End, next());
  return r;
}

void ExpectSame(const std::string& text, int size, const std::string& what) {
  // One file per test: the tests may run at the same time.
  std::string path = tu::Scratch(std::string("LineFile_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".txt");
  tu::WriteFile(path, text);
  Result a = ByStream(path, size);
  for (bool inPlace : {false, true}) {
    Result b = ByLineFile(path, size, inPlace);
    EXPECT_EQ(a.last, b.last) << what << " in place " << inPlace;
    ASSERT_EQ(a.lines.size(), b.lines.size()) << what << " in place " << inPlace;
    for (size_t i = 0; i < a.lines.size(); ++i)
      ASSERT_EQ(a.lines[i], b.lines[i]) << what << " line " << i << " in place " << inPlace;
  }
}

}  // namespace

TEST(LineFile, SameAsReadLineOnSmallCases) {
  const std::string cases[] = {
      "abc\r\ndef\n", "abc", "", "\n\n", "abcdefg\n", "abcdefg", "abcdefg\r\n", "abcdef\r\n",
      "ab\nabcdefgh\nx", "abcdefgh", "a\rb\n\r\n\r", std::string("ab\0c\r\nd\0\r\n", 11),
      "x\n\n\nabcdefg", "\r", "abcdefg\rx\n", "abcdefg\r", "abcdefg\r\nxy\r\n", "abcdefgh\r\n",
      std::string("abcdef\0\r\n", 9),
  };
  for (const std::string& c : cases) ExpectSame(c, 8, "case >" + c + "<");
}

TEST(LineFile, SameAsReadLineAcrossTheReadBuffer) {
  // About 5 MB of lines of 0 to 2047 characters (some with CR, some with a
  // NUL), so that lines straddle every 64 kB boundary of the read buffer.
  std::mt19937 rng(7);
  std::string text;
  while (text.size() < 5u << 20) {
    int n = static_cast<int>(rng() % 2048);
    std::string line(n, 'a');
    for (char& ch : line) ch = static_cast<char>('!' + rng() % 90);
    if (n > 0 && rng() % 5 == 0) line[n - 1] = '\r';
    if (n > 2 && rng() % 50 == 0) line[rng() % n] = '\0';
    text += line + "\n";
  }
  ExpectSame(text, 2048, "lines up to 2047 characters");
  ExpectSame(text + "tail without a line end", 2048, "last line without LF");
  // An over-long line deep in the file ends the reading at the same place.
  ExpectSame(text + std::string(2048, 'x') + "\nmore\n", 2048, "line of 2048 characters");
  ExpectSame(text + std::string(2047, 'x') + "\nmore\n", 2048, "line of 2047 characters");
  ExpectSame(text, 1024, "smaller buffer: some lines too long");
  // The same lines without NUL bytes, read to the end; then one NUL deep in
  // the file, some reads after the first.
  std::string clean = text;
  for (char& ch : clean)
    if (ch == '\0') ch = 'z';
  ExpectSame(clean, 2048, "no NUL byte");
  size_t at = clean.find_first_not_of("\n", 3u << 20);
  clean[at] = '\0';
  ExpectSame(clean, 2048, "a NUL byte after 3 MB");
}

TEST(LineFile, MissingFileReadsAsEmpty) {
  LineFile in(tu::Scratch("no such file.txt").c_str());
  char buf[16];
  EXPECT_FALSE(in.IsOpen());
  EXPECT_EQ(LineRead::End, in.Next(buf, sizeof buf));
}

namespace {

// The read of the file fails from this offset on, as a failing disk's does.
off_t gFailAt = 0;
ssize_t FailingRead(int fd, void* buf, size_t n) {
  const off_t pos = ::lseek(fd, 0, SEEK_CUR);
  if (pos >= gFailAt) {
    errno = EIO;
    return -1;
  }
  const size_t room = static_cast<size_t>(gFailAt - pos);
  return ::read(fd, buf, n < room ? n : room);
}

}  // namespace

// A read that fails gives the lines read whole before it, then Error (not
// End, not a cut line), and Error again at every call: at the start, within
// a line, at a line's start, where the look beyond a full buffer meets it,
// across the 64 kB read buffer, and at the very end, where the end would
// have been. ReadLine on a stream, ReadLine on the stream over the file's
// descriptor and the line file agree.
TEST(LineFile, ReadErrorIsNeitherTheEndNorALine) {
  std::string big;
  for (int k = 0; big.size() < 200000; ++k) big += "line " + std::to_string(k) + " of some length\n";
  struct Case {
    std::string text;
    size_t failAt;
    int size;
  } cases[] = {
      {"abc\ndef\n", 0, 8},       {"abc\ndef\n", 2, 8},   {"abc\ndef\n", 4, 8},
      {"abc\ndef\n", 8, 8},       {"abc\ndef", 7, 8},      {"abcdefg\r\nx\n", 7, 8},
      {"abcdefg\r\nx\n", 8, 8},   {big, 100001, 2048},    {big, big.size(), 2048},
  };
  const std::string path = tu::Scratch("LineFile_ReadError.txt");
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.text.size()) + " bytes failing at " +
                              std::to_string(c.failAt);
    std::vector<std::string> want;
    const std::string before = c.text.substr(0, c.failAt);
    for (size_t b = 0, e; (e = before.find('\n', b)) != std::string::npos; b = e + 1) {
      std::string line = before.substr(b, e - b);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      want.push_back(line);
    }
    std::vector<char> buf(static_cast<size_t>(c.size));
    // Reads to the first result that is no line, which must be Error and
    // stay Error, having given the lines before the failure.
    auto expectLinesThenError = [&](const char* reader, const std::function<LineRead()>& next) {
      Result r;
      while ((r.last = next()) == LineRead::Ok) r.lines.emplace_back(buf.data());
      EXPECT_EQ(LineRead::Error, r.last) << label << ", " << reader;
      EXPECT_EQ(LineRead::Error, next()) << label << ", " << reader;
      EXPECT_EQ(want, r.lines) << label << ", " << reader;
    };
    tu::FailingBuf fb(c.text, c.failAt);
    std::istream in(&fb);
    expectLinesThenError("stream", [&] { return ReadLine(in, buf.data(), c.size); });

    tu::WriteFile(path, c.text);
    gFailAt = static_cast<off_t>(c.failAt);
    LineFile lf(path.c_str(), FailingRead);
    expectLinesThenError("line file", [&] { return lf.Next(buf.data(), c.size); });
    char* line = nullptr;
    EXPECT_EQ(LineRead::Error, lf.NextInPlace(line, c.size)) << label;
    EXPECT_EQ(static_cast<long>(want.size()), lf.Lines()) << label;

    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
      FdInStream fin(fd, FailingRead);
      expectLinesThenError("descriptor stream", [&] { return ReadLine(fin, buf.data(), c.size); });
    }
    ::close(fd);
  }
}
