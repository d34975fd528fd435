// Command-line number parameter.
#include "pgminc/pFloat.h"

#include <iomanip>
#include <sstream>

#include "testutil.h"

TEST(pFloat, ReadsAsAtofAndIsAlwaysSet) {
  struct Case {
    const char* arg;
    long double value;
    bool negative;
  } cases[] = {{"-ti30", 30, false},  {"-ti-5", -5, true},     {"-tiabc", 0, false},
               {"-ti", 0, false},     {"-tr1e-2", 0.01, false}, {"-ti12.5s", 12.5, false}};
  for (const Case& c : cases) {
    pFloat<long double> p;
    p.Parse(c.arg, 3, false, "", "", 0, 2);
    EXPECT_TRUE(p.IsSet()) << c.arg;
    // The expected 0.01 is a double widened to long double. The exact comparison holds only while
    // the value is parsed in double precision as well.
    EXPECT_EQ(p.Rec, c.value) << c.arg;
    EXPECT_EQ(p.IsNegative(), c.negative) << c.arg;
  }
}

TEST(pFloat, TheDefaultEqualsTheParsedValue) {
  pFloat<long double> d, p;
  d.SetDefault(0.01);
  p.Parse("-tr0.01", 3, false, "", "", 0, 4);
  EXPECT_FALSE(d.IsSet());
  EXPECT_EQ(d.Rec, p.Rec);
}

TEST(pFloat, LogLine) {
  pFloat<long double> p;
  tu::ChildResult r =
      tu::InChild([&] { p.Parse("-ti30", 3, true, "ParseArguments()", "Observation INTERVAL [s]: ", 0, 2); });
  EXPECT_EQ(r.err, "Velkarn :: ParseArguments()() : Observation INTERVAL [s]:  30.00\n");
}

TEST(pFloat, EchoForms) {
  pFloat<long double> p;
  p.SetDefault(1);
  std::ostringstream out;
  out << std::fixed;
  // An unset parameter prints dashes, or its default with a mark when the last argument is true.
  // Once set, it prints the number followed by a blank.
  p.Print("  I: ", out, 0, 3, false);
  p.Print("  I: ", out, 0, 3, true);
  p.Parse("-ti30", 3, false, "", "", 0, 2);
  p.Print("  I: ", out, 0, 3, false);
  EXPECT_EQ(out.str(), "  I:  ---\n  I: 1.000  [default!]\n  I: 30.000 \n");
  p.Reset();
  EXPECT_FALSE(p.IsSet());
  // Reset goes to 0 and not back to the default of 1.
  EXPECT_EQ(p.Rec, 0);
}
