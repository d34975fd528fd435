// ReadLine: line ends, carriage returns, the last line and over-long lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "functions/LineReader.h"

TEST(ReadLine, LinesEndsAndLimits) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
    LineRead last;
  } cases[] = {
      {"abc\r\ndef\n", {"abc", "def"}, LineRead::End},
      {"abc", {"abc"}, LineRead::End},
      {"", {}, LineRead::End},
      {"\n\n", {"", ""}, LineRead::End},
      {"abcdefg\n", {"abcdefg"}, LineRead::End},   // exactly size - 1
      {"abcdefg", {"abcdefg"}, LineRead::End},     // the same without a line end
      {"ab\nabcdefgh\nx", {"ab"}, LineRead::TooLong},
      {"abcdefgh", {}, LineRead::TooLong},
      // The CR before the line end does not count towards the length.
      {"abcdefg\r\nx\n", {"abcdefg", "x"}, LineRead::End},
      {"abcdefg\r", {"abcdefg"}, LineRead::End},
      {"abcdefg\rx\n", {}, LineRead::TooLong},
      {"abcdefgh\r\n", {}, LineRead::TooLong},
      // A NUL byte would cut the line short unseen: the reading ends there.
      {std::string("ab\nc\0d\nx\n", 9), {"ab"}, LineRead::Nul},
      {std::string("ab\nc\0", 5), {"ab"}, LineRead::Nul},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    char buf[8];
    std::vector<std::string> got;
    LineRead r;
    while ((r = ReadLine(in, buf, sizeof buf)) == LineRead::Ok) got.emplace_back(buf);
    EXPECT_EQ(c.lines, got) << c.input;
    EXPECT_EQ(c.last, r) << c.input;
  }
}
