// The usage text, byte for byte against the expected file.
#include "pHelp.h"

#include <sstream>

#include "testutil.h"

TEST(pHelp, WritesTheFiftyFourLinesByteForByte) {
  std::ostringstream out;
  pHelp(out);
  std::string text = out.str();
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("app/help.txt")), text));
  size_t lines = 0;
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 54u);
  // The one byte outside 7-bit ASCII: 0xE8 in line 17, no multi-byte form.
  size_t highBytes = 0;
  for (unsigned char ch : text) highBytes += ch >= 0x80;
  EXPECT_EQ(highBytes, 1u);
  EXPECT_NE(text.find("s kon\xE8" "nico *.bat"), std::string::npos);
}

TEST(pHelp, DefaultFormGoesToStandardOutput) {
  tu::ChildResult r = tu::InChild([] { pHelp(); });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("app/help.txt")), r.out));
  EXPECT_EQ(r.err, "");
}
