// ffield: blank, number and bad fields told apart, and the numbered lines
// that end the run on a line that cannot be read whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "failingbuf.h"
#include "functions/FixedField.h"
#include "pgminc/ReadingContext.h"
#include "testutil.h"

TEST(FixedField, BlankNumberAndBadFields) {
  struct Case {
    const char* text;
    ffield::Kind real, integer;
  } cases[] = {
      {"", ffield::Blank, ffield::Blank},
      {"     ", ffield::Blank, ffield::Blank},
      {"  -12 ", ffield::Number, ffield::Number},
      {" 1.5e3", ffield::Number, ffield::Bad},
      {"  12.5  ", ffield::Number, ffield::Bad},
      // Garbage after, inside or instead of the number.
      {" 12x", ffield::Bad, ffield::Bad},
      {" 1 2", ffield::Bad, ffield::Bad},
      {"  - ", ffield::Bad, ffield::Bad},
      {" nan", ffield::Bad, ffield::Bad},
      {" inf", ffield::Bad, ffield::Bad},
      // Hexadecimal, which a letter in place of a digit can form.
      {" 0x.5", ffield::Bad, ffield::Bad},
      {"0x1p3", ffield::Bad, ffield::Bad},
      {" 1e999", ffield::Bad, ffield::Bad},
  };
  for (const Case& c : cases) {
    double v = -1;
    long i = -1;
    EXPECT_EQ(c.real, ffield::Real(c.text, v)) << "[" << c.text << "]";
    EXPECT_EQ(c.integer, ffield::Integer(c.text, i)) << "[" << c.text << "]";
  }
  double v = 0;
  ASSERT_EQ(ffield::Number, ffield::RealAt("ab  12.25cd", 3, 7, v));
  EXPECT_EQ(12.25, v);
}

TEST(FixedField, NumberedLinesEndTheRunOnUnreadableLines) {
  const char* place = "Function:   test()";
  const size_t kNoFault = std::string::npos;
  struct Case {
    std::string text;
    std::string msg;
    size_t failAt = kNoFault;  // the reading of the file fails at this byte
  } cases[] = {
      {std::string("ab\ncd\0e\n", 8), "Line >2< of TEST FILE holds a NUL character!"},
      {"ab\rcd\rx\n", "Line >1< of TEST FILE holds a carriage return within the line!"},
      {"ab\n0123456789\n", "Line >2< of TEST FILE longer than 7 characters!"},
      // A read error is not the end of the file: the file is named, as the
      // reader's context has it, with the line read last.
      {"ab\ncd\nef\n", "Input TEST FILE >data/test.txt< could not be read after line 2!", 7},
      {"ab\ncd\n", "Input TEST FILE >data/test.txt< could not be read at its first line!", 1},
  };
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild([&] {
      ReadingContext ctx("data/test.txt");
      tu::FailingBuf fb(c.text, c.failAt);
      std::istream in(&fb);
      char buf[8];
      long n = 0;
      while (ffield::NumberedLine(in, buf, sizeof buf, n, place, "TEST FILE")) {
      }
    });
    EXPECT_EQ(1, r.status) << c.msg;
    EXPECT_EQ(tu::ErrFrame(place, c.msg), r.err);
  }
  // CR LF line ends and a last line without one read as lines.
  std::istringstream in("ab\r\ncd");
  char buf[8];
  long n = 0;
  ASSERT_TRUE(ffield::NumberedLine(in, buf, sizeof buf, n, place, "TEST FILE"));
  EXPECT_STREQ("ab", buf);
  ASSERT_TRUE(ffield::NumberedLine(in, buf, sizeof buf, n, place, "TEST FILE"));
  EXPECT_STREQ("cd", buf);
  EXPECT_FALSE(ffield::NumberedLine(in, buf, sizeof buf, n, place, "TEST FILE"));
  EXPECT_EQ(2, n);
}
