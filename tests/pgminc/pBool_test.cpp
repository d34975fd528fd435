// Command-line switch: any value switches on; the text forms test the value.
#include "pgminc/pBool.h"

#include <sstream>

#include "testutil.h"

TEST(pBool, AnyValueSwitchesOnAndLogsY) {
  for (const char* arg : {"-v", "-V", "-verbose"}) {
    pBool b;
    tu::ChildResult r = tu::InChild([&] {
      b.Parse(arg, 2, true, "ParseArguments()", "VERBOSE mode: ");
      std::cout << b.IsSet();
    });
    EXPECT_EQ(r.out, "1") << arg;
    // The log adds its own "()" to the function name, so a name passed with brackets shows two
    // pairs.
    EXPECT_EQ(r.err, "Velkarn :: ParseArguments()() : VERBOSE mode:   Y\n") << arg;
  }
  pBool quiet;
  tu::ChildResult r = tu::InChild([&] { quiet.Parse("-h", 2, false, "f()", "x: "); });
  EXPECT_EQ(r.err, "");
}

TEST(pBool, TextAndCharacterForms) {
  struct Case {
    const char* line;
    const char* text;
    bool on;
  } cases[] = {{"-xab", "cabd", true}, {"-x", "anything", true}, {"-xzz", "abc", false}};
  // The value is looked for inside the given text, not the other way round: "ab" is found in
  // "cabd", while "zz" is not in "abc". An empty value is found in any text and switches on.
  for (const Case& c : cases) {
    pBool b;
    b.Parse(c.line, 2, false, "", "", c.text);
    EXPECT_EQ(b.IsSet(), c.on) << c.line;
  }
  pBool b1, b2, b3;
  // A character as second argument selects the form that takes the value after that separator.
  // "key" has none and stays off; "on" does not occur in "off", so b3 stays off too.
  b1.Parse("key=on", '=', false, "", "");
  b2.Parse("key", '=', false, "", "");
  b3.Parse("key=on", '=', false, "", "", "off");
  EXPECT_TRUE(b1.IsSet());
  EXPECT_FALSE(b2.IsSet());
  EXPECT_FALSE(b3.IsSet());
}

TEST(pBool, PrintAndReset) {
  pBool b;
  std::ostringstream out;
  b.Print("  Verbose: ", out);
  b.Parse("-v", 2, false, "", "");
  b.Print("  Verbose: ", out);
  EXPECT_EQ(out.str(), "  Verbose:  ---\n  Verbose:  YES\n");
  b.Reset();
  EXPECT_FALSE(b.IsSet());
}
