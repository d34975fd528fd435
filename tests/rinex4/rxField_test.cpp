// Fixed-column fields of header lines: nothing is read past a line's end.
#include "rinex4/rxField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

// Each text is copied into a writable array because rxChopEol shortens the string in place.
TEST(rxField, LineEndsAreDropped) {
  for (const char* t : {"abc\r\n", "abc\r", "abc\n", "abc"}) {
    char b[16];
    std::strcpy(b, t);
    rxChopEol(b);
    EXPECT_STREQ("abc", b);
  }
  char e[4] = "\r\n";
  rxChopEol(e);
  EXPECT_STREQ("", e);
}

TEST(rxField, ColumnsBeyondTheEndReadAsBlanks) {
  char f[16];
  // Columns count from 1: here the code starts in column 8, right after the blank in column 7.
  rxCols("G    3 C1C", 8, 3, f);
  EXPECT_STREQ("C1C", f);
  // Only the last C lies in column 10, so three blanks fill the asked width of 4.
  rxCols("G    3 C1C", 10, 4, f);
  EXPECT_STREQ("C   ", f);
  rxCols("G", 40, 3, f);
  EXPECT_STREQ("   ", f);
  // Blanks at both ends go, the ones between the words stay.
  rxTextCols("  ab  cd    ", 1, 12, f);
  EXPECT_STREQ("ab  cd", f);
}

TEST(rxField, NumbersFromAColumn) {
  EXPECT_EQ(18, rxLongAt("    18    17", 1));
  EXPECT_EQ(17, rxLongAt("    18    17", 7));
  EXPECT_EQ(0, rxLongAt("    18", 30));
  EXPECT_EQ(0, rxLongAt("   abc", 1));
  // Values outside the 32-bit range stop at its limits instead of wrapping.
  EXPECT_EQ(2147483647, rxLongAt("99999999999999999999", 1));
  EXPECT_EQ(-2147483647 - 1, rxLongAt("-99999999999999999999", 1));
  // Two columns hold " 1", so the digits after them must not count.
  EXPECT_EQ(1, rxLongCols(" 12345", 1, 2));
  EXPECT_DOUBLE_EQ(-678367.992, rxRealAt("  4594489.8680  -678367.9920", 15));
  // With no blank between the fields, the minus sign ends the first number.
  EXPECT_DOUBLE_EQ(4594489.868, rxRealAt("  4594489.8680-678367.9920", 1));
  // Non-finite results, overflow included, read as zero.
  EXPECT_EQ(0.0, rxRealAt("   nan", 1));
  EXPECT_EQ(0.0, rxRealAt("   inf", 1));
  EXPECT_EQ(0.0, rxRealCols("  1e999", 1, 7));
  EXPECT_EQ(0.0, rxRealAt("1.5", 9));
}

TEST(rxField, LabelPartAndNextRecordLine) {
  std::string h(60, ' ');
  EXPECT_TRUE(rxLabelPartHas((h + "END OF HEADER").c_str(), "END OF HEADER"));
  // The label counts only after the first 60 columns.
  EXPECT_FALSE(rxLabelPartHas("END OF HEADER", "END OF HEADER"));
  std::istringstream in("    R09 -2\r\n" + h + "END OF HEADER\nnext\n");
  char line[2048];
  rxNextRecordLine(in, line);
  EXPECT_STREQ("    R09 -2", line);
  rxNextRecordLine(in, line);
  EXPECT_STREQ("", line) << "the end of the header reads as an empty line";
  rxNextRecordLine(in, line);
  EXPECT_STREQ("next", line);
  rxNextRecordLine(in, line);
  EXPECT_STREQ("", line) << "the end of the input reads as an empty line";
}
