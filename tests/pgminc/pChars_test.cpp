// Command-line text parameter: value, echo, file test, over-long values.
#include "pgminc/pChars.h"

#include <sstream>
#include <string>

#include "testutil.h"

TEST(pChars, TakesTheRestOfTheArgument) {
  pChars p;
  tu::ChildResult r = tu::InChild([&] {
    // Offset 2 skips "-r" and the rest is taken as it is, blank included. The value is printed
    // inside the child because its changes to p are not seen by the parent.
    p.Parse("-robs file.rnx", 2, true, "ParseArguments()", "RINEX file name: ");
    std::cout << p.Rec << "|" << p.IsSet();
  });
  EXPECT_EQ(r.out, "obs file.rnx|1");
  EXPECT_EQ(r.err, "Velkarn :: ParseArguments()() : RINEX file name:  obs file.rnx\n");

  pChars e;
  e.Parse("-r", 2, false, "", "");
  // An empty value still counts as given, so IsSet alone does not tell that there is a text to
  // use; CheckEmpty has to be asked as well.
  EXPECT_TRUE(e.IsSet());
  EXPECT_TRUE(e.CheckEmpty());
  EXPECT_FALSE(e.IfExistF());

  pChars twice;
  twice.Parse("-fga", 3, false, "", "");
  // A repeated option replaces the earlier value and does not append to it.
  twice.Parse("-fgb", 3, false, "", "");
  EXPECT_STREQ(twice.Rec, "b");
}

TEST(pChars, EchoAndReset) {
  pChars p;
  std::ostringstream out;
  p.Print("  RINEX file name             : ", out);
  p.Parse("-rA.rnx", 2, false, "", "");
  p.Print("  RINEX file name             : ", out);
  // The extra text is printed in place of the value, and p keeps "A.rnx".
  p.Print("  X: ", out, "hidden");
  EXPECT_EQ(out.str(),
            "  RINEX file name             :  ---\n"
            "  RINEX file name             : A.rnx\n"
            "  X: hidden\n");
  p.Reset();
  EXPECT_FALSE(p.IsSet());
  EXPECT_TRUE(p.CheckEmpty());
}

TEST(pChars, FileTestOpensTheNamedFile) {
  pChars p;
  std::string name = tu::Scratch("pChars_exists.txt");
  tu::WriteFile(name, "x\n");
  p.Parse(("-r" + name).c_str(), 2, false, "", "");
  EXPECT_TRUE(p.IfExistF());
  // The same object now names a missing file, so the answer follows the current value and not the
  // earlier success.
  p.Parse("-r/no/such/file", 2, false, "", "");
  EXPECT_FALSE(p.IfExistF());
}

TEST(pChars, CharacterFormAndDescriptionLog) {
  pChars p;
  tu::ChildResult r = tu::InChild([&] {
    // The description takes the value's place in the log line only; Rec still receives "abc".
    p.Parse("name=abc", '=', true, "F()", "Name: ", "<secret>");
    // With no '=' in the argument nothing changes: Rec keeps "abc" and no second log line appears.
    p.Parse("nothing", '=', true, "F()", "Name: ");
    std::cout << p.Rec;
  });
  EXPECT_EQ(r.out, "abc");
  EXPECT_EQ(r.err, "Velkarn :: F()() : Name:  <secret>\n");
}

TEST(pChars, OverLongValueIsRefusedAndKeepsTheOldOne) {
  pChars p;
  p.Parse("-rold", 2, false, "", "");
  // 2048 characters are one more than the limit. The value is refused whole, not cut, and the run
  // goes on with status 0 and the old text.
  std::string arg = "-r" + std::string(2048, 'x');
  tu::ChildResult r = tu::InChild([&] {
    p.Parse(arg.c_str(), 2, false, "", "");
    std::cout << p.Rec;
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "old");
  EXPECT_EQ(r.err, tu::WarnFrame("Function:   pChars::Parse(...)",
                                 "Input value >" + std::string(40, 'x') +
                                     "... [2048 characters]< LONGER THAN 2047 characters - IGNORED!"));
  // 2047 characters still fit.
  std::string fits = "-r" + std::string(2047, 'y');
  p.Parse(fits.c_str(), 2, false, "", "");
  EXPECT_EQ(std::string(p.Rec), std::string(2047, 'y'));
}
