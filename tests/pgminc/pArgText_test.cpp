// Messages that quote command-line texts never run past their buffer.
#include "pgminc/pArgText.h"

#include <string>

#include "testutil.h"

TEST(pArgText, ValueOffsetNeverPassesTheEnd) {
  EXPECT_STREQ(ArgValue("-ti30", 3), "30");
  EXPECT_STREQ(ArgValue("-ti", 3), "");
  // Offset 3 lies beyond the terminator of the two-character "-t", so the result is an empty text
  // and not a pointer past the end. A negative offset gives the same.
  EXPECT_STREQ(ArgValue("-t", 3), "");
  EXPECT_STREQ(ArgValue("-r", -1), "");
  // The split is at the first separator, so later ones belong to the value. A missing separator
  // gives a null pointer, which differs from an empty value.
  EXPECT_STREQ(ArgValueAfter("a=b=c", '='), "b=c");
  EXPECT_EQ(ArgValueAfter("abc", '='), nullptr);
}

TEST(pArgText, ShortTextIsQuotedWhole) {
  char buf[256];
  FormatQuoted(buf, sizeof buf, "Input command line parameter unknown: >%s<!", "xv");
  EXPECT_STREQ(buf, "Input command line parameter unknown: >xv<!");
}

TEST(pArgText, LongTextIsQuotedByItsHeadAndLength) {
  // The argument has 1 + 3000 = 3001 characters. The quote keeps the first 40, the dash and 39
  // letters, and the closing "<!" of the format still fits.
  std::string arg = "-" + std::string(3000, 'q');
  char buf[256];
  FormatQuoted(buf, sizeof buf, "Input command line parameter unknown: >%s<!", arg.c_str());
  EXPECT_EQ(std::string(buf), "Input command line parameter unknown: >-" + std::string(39, 'q') +
                                  "... [3001 characters]<!");
}

TEST(pArgText, TooLongWarning) {
  std::string val(2100, 'a');
  tu::ChildResult r = tu::InChild([&] { WarnTooLong("Function:   pChars::Parse(...)", val.c_str(), 2047); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, tu::WarnFrame("Function:   pChars::Parse(...)",
                                 "Input value >" + std::string(40, 'a') +
                                     "... [2100 characters]< LONGER THAN 2047 characters - IGNORED!"));
}
