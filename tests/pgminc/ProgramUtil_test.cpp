// Verbose progress lines and the program's end, byte for byte, and the run
// time rounded before it is split.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "gdata/myList.h"
#include "pgminc/ProgramUtil.h"
#include "testutil.h"

TEST(VerboseLog, LinesOfAWholeRun) {
  tu::ChildResult r = tu::InChild([] {
    StartProg(true, " ***** RINEX [3|4].XX DATA EXTRACTOR - STARTING APPLICATION *****");
    ProgramCerrPrint("Velkarn", "ParseArguments()", "PARSING INPUT PARAMETERS", '-');
    // The items pass a char array, a literal, a std::string, a long double and a list, so that
    // each of these value types goes through the item call once.
    char file[2048] = "/data/ABCD00XXX.rnx";
    ProgramCerrPrintItem("Velkarn", "ParseArguments()", "RINEX file: ", file, 0, 0);
    ProgramCerrPrintItem("Velkarn", "ParseArguments()", "Verbose: ", " Y", 0, 0);
    std::string unit = "CYCLE";
    ProgramCerrPrintItem("Velkarn", "ParseArguments()", "Phase unit: ", unit, 0, 0);
    long double interval = 30.0L;
    ProgramCerrPrintItem("Velkarn", "ParseArguments()", "Interval: ", interval, 6, 2);
    myList<int> sats;
    for (int s : {1, 5, 11}) sats.PushBack(s);
    iomlns::PrintType = iomlns::RAW;
    ProgramCerrPrintItem("Velkarn", "ParseArguments()", "GPS satellites: ", sats, 0, 0);
    ProgramCerrPrint("Velkarn", "ParseArguments()", "++-", '-');
    ProgramCerrPrint("Velkarn", "ReadFiles()", "READING INPUT RINEX [3|4].XX FILE", '-');
    ProgramCerrPrintItem("Velkarn", "ReadFiles()", "Setting RINEX [3|4].XX file name", "", 0, 0);
    ProgramCerrPrint("Velkarn", "ReadFiles()", "++-", '-');
    // The stop has to come before EndProg, because a real run time in the closing line could not
    // match a fixed file.
    prgutil::ctm.Stop();  // a stopped timer reports a run time of 0
    EndProg(true, false);
  });
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("pgminc/VerboseLog.txt")), r.err));
  EXPECT_EQ("", r.out) << "without PrintCout no closing title";
}

TEST(EndProg, ClosingTitleWithoutVerbose) {
  tu::ChildResult r = tu::InChild([] {
    StartProg(false, "ignored");
    prgutil::ctm.Stop();
    // The two flags work separately: the first lets the closing line out on standard error, the
    // second the closing title on standard output. VerboseLog checks the opposite pair.
    EndProg(false, true);
  });
  EXPECT_EQ("", r.err) << "nothing reaches standard error without verbose";
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("pgminc/EndProg.txt")), r.out));
}

TEST(EndProg, NeverStartedTimerAndStateLeftOnStandardError) {
  tu::ChildResult r = tu::InChild([] {
    // Without StartProg the timer has never run, and the closing line still shows a time of zero.
    EndProg(true, false);
    // 2.25 is exact in binary, so one decimal is a tie and goes to the even digit, 2.2. The 3 in a
    // width of four shows the alignment.
    std::cerr << 2.25 << "|" << std::setw(4) << 3 << "\n";
  });
  EXPECT_EQ(
      "Velkarn ++  ***** SUCCESFULLY ENDING PROGRAM [  0h   0m   0.0s] *****\n\n2.2|   3\n",
      r.err)
      << "fixed notation with one decimal and right alignment stay";
}

TEST(EndProg, RunTimeRoundsBeforeItCarries) {
  // Rounding to a tenth comes first. 59.96 becomes 60.0 and carries to 1m 0.0s; split first, it
  // would print as 0m 60.0s. 119.94 becomes 119.9, which is 1m 59.9s. Hours do not wrap at a day:
  // 90061 is 25 * 3600 + 60 + 1, so it gives 25h 1m 1s.
  struct Case {
    double elapsed;
    const char* text;
  } cases[] = {
      {0.049, "[ 0h  0m   0.0s]"},   {0.05, "[ 0h  0m   0.1s]"},
      {59.96, "[ 0h  1m   0.0s]"},   {3599.96, "[ 1h  0m   0.0s]"},
      {3723.0, "[ 1h  2m   3.0s]"},  {7199.99, "[ 2h  0m   0.0s]"},
      {119.94, "[ 0h  1m  59.9s]"},  {90061.0, "[25h  1m   1.0s]"},
  };
  for (const Case& c : cases) {
    uint16_t h = 0, m = 0;
    long double s = 0;
    RunTimeHMS(c.elapsed, h, m, s);
    char text[64];
    // The seconds need %Lf because RunTimeHMS returns them as long double; %f would read the
    // argument wrongly.
    std::snprintf(text, sizeof text, "[%2uh %2um %5.1Lfs]", static_cast<unsigned>(h),
                  static_cast<unsigned>(m), s);
    EXPECT_STREQ(c.text, text) << c.elapsed;
  }
}
