// The program as a process: the empty command line, "-h", the settings echo,
// and every error and warning of the command-line checks.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testutil.h"

namespace {

// Runs the built program as a child process with chosen arguments and compares exit status,
// standard output and standard error with expected text. Where a run gets as far as reading, its
// text goes through EchoOnly and then Masked, so that only the settings echo, the log of the parse
// and checks, and the closing lines count. Expected warnings and errors are built with the frame
// helpers of tu, in the order in which the program must give them. Several cases name files such
// as cmd_link by relative path, so they need the scratch folder as working folder.
const std::string kPgm = "Velkarn";

// This is a macro because GTEST_SKIP returns from the function it stands in. In a helper function
// it would leave only the helper, and the test would go on without a program.
#define REQUIRE_PROGRAM()                                              \
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";

std::string Help() { return tu::ReadFile(tu::Fixture("app/help.txt")); }
std::string Obs() { return tu::Fixture("app/duth_1epoch.22O"); }

// The run's own clock readings (title date, elapsed time) and the fixture
// folder are replaced by fixed marks before texts are compared.
std::string Masked(std::string s) {
  s = tu::MaskRunClock(s);
  std::string dir = tu::Fixture("app");
  for (size_t p; (p = s.find(dir)) != std::string::npos;) s.replace(p, dir.size(), "<DATA>");
  return s;
}

std::string Warn(const std::string& msg) { return tu::WarnFrame(kPgm, msg); }

// The run after the settings echo (reading, channels, writing) is left out,
// so that the echo and the closing lines are compared alone: on standard
// output from the rule above the reading step's title to the rule above the
// closing title, on standard error from the reading step's first log line to
// the closing log line.
std::string EchoOnly(std::string s) {
  const std::string rule = std::string(110, '=') + "\n";
  size_t a = s.find(rule + "INPUT RINEX [3|4].XX HEADER AND DATA INFORMATION:");
  // The last match is taken, so a title of the same form near the top can not end the cut early.
  // The erased range stops before this rule, which keeps the closing title in the text. If either
  // mark is missing, as in a run refused by the checks, the text stays as it is.
  size_t b = s.rfind(rule + "PROGRAM:     " + kPgm);
  if (a != std::string::npos && b != std::string::npos && a < b) s.erase(a, b - a);
  // Both cuts are tried on whatever text comes in, so one function serves either stream; marks
  // that belong to the other stream are simply not found.
  a = s.find(kPgm + " -- ReadFiles()()");
  b = s.rfind(kPgm + " ++  ***** SUCCESFULLY ENDING");
  if (a != std::string::npos && b != std::string::npos && a < b) s.erase(a, b - a);
  return s;
}

}  // namespace

TEST(VelkarnRun, NoArgumentShowsHelpReadsOneCharacterAndEndsWithStatusOne) {
  REQUIRE_PROGRAM();
  struct Case {
    const char* input;
    // The cases cover a closed standard input, one that is open but empty, and one holding more
    // than the single character read. The outcome must be the same in all three.
    bool closed;
  } cases[] = {{"", true}, {"", false}, {"\nmore\n", false}};
  for (const Case& c : cases) {
    tu::RunResult r = tu::Run(tu::Program(), {}, c.input, c.closed);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(tu::SameText(Help(), r.out));
    EXPECT_EQ(r.err, "");
  }
}

TEST(VelkarnRun, HelpSwitchShowsOnlyTheHelp) {
  REQUIRE_PROGRAM();
  // The second case shows that help wins over a file that does not exist and over an unknown
  // option, and the third that letters after the "h" are ignored. The first element spells out its
  // type because nested braces alone give the loop nothing to deduce from.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"-h"}, {"-H", "-r/no/such/file", "-x"}, {"-help"}}) {
    tu::RunResult r = tu::Run(tu::Program(), args);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(tu::SameText(Help(), r.out));
    EXPECT_EQ(r.err, "");
  }
}

TEST(VelkarnRun, HelpWithVerboseLogsTheParsedOptions) {
  REQUIRE_PROGRAM();
  // The expected log goes from the parse straight to the closing line with no CheckArguments step,
  // so obs.rnx is logged as a name but not checked.
  tu::RunResult r = tu::Run(tu::Program(), {"-h", "-robs.rnx", "-v"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(tu::SameText(Help(), r.out));
  EXPECT_TRUE(tu::SameText(
      "\n"
      "Velkarn ++ ***** RINEX [3|4].XX DATA EXTRACTOR - STARTING APPLICATION *****\n"
      "Velkarn -- ParseArguments()() - PARSING INPUT PARAMETERS \n"
      "Velkarn :: ParseArguments()() : Print HELP to stdout:   Y\n"
      "Velkarn :: ParseArguments()() : RINEX file name:  obs.rnx\n"
      "Velkarn :: ParseArguments()() : VERBOSE mode:   Y\n"
      "Velkarn -- ParseArguments()() - ++- \n"
      "Velkarn ++  ***** SUCCESFULLY ENDING PROGRAM [TIME] *****\n\n",
      Masked(EchoOnly(r.err))));
}

TEST(VelkarnRun, TypicalCommandLineEcho) {
  REQUIRE_PROGRAM();
  // Switches are given in mixed case on purpose, and "-ts" carries a time of day while "-TE" has
  // only a date.
  tu::RunResult r = tu::Run(tu::Program(),
                            {"-r" + Obs(), "-pG01,G02,E10,R24", "-ogC1C,L1C", "-OrC1P,L2P",
                             "-ts2017-02-19,01:13:56.0", "-TE2017-02-19", "-ti30", "-tr0.001",
                             "-umeters", "-fgcmd_typ_g.txt", "-FRcmd_typ_r.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("app/echo_typical.txt")),
                           Masked(EchoOnly(r.out))));
}

TEST(VelkarnRun, OnlyTheObservationFileEchoesEverythingElseUnset) {
  REQUIRE_PROGRAM();
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Obs()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("app/echo_minimal.txt")),
                           Masked(EchoOnly(r.out))));
}

TEST(VelkarnRun, VerboseRunLogsEveryStep) {
  REQUIRE_PROGRAM();
  tu::RunResult r = tu::Run(tu::Program(), {"-r" + Obs(), "-ti30", "-fgcmd_v.txt", "-V"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("app/verbose.txt")),
                           Masked(EchoOnly(r.err))));
}

// A FIFO in the working folder (the test's scratch folder), made anew.
static std::string Fifo(const std::string& name) {
  ::unlink(name.c_str());
  // EXPECT is used because the ASSERT macros return without a value and would not compile in a
  // function that returns a string.
  EXPECT_EQ(0, ::mkfifo(name.c_str(), 0644)) << name;
  return name;
}

TEST(VelkarnRun, CheckErrorsEndTheRun) {
  REQUIRE_PROGRAM();
  const std::string obs = Obs();
  const std::string other = tu::Fixture("app/help.txt");
  // The same observation file named through another folder path.
  const std::string obsAlias = tu::Fixture("app/../app/duth_1epoch.22O");
  // A link to an output that does not exist yet; a FIFO without a writer
  // (opening it would block).
  ::unlink("cmd_target.txt");
  ::unlink("cmd_link");
  ASSERT_EQ(0, ::symlink("cmd_target.txt", "cmd_link"));
  const std::string fifo = Fifo("cmd_fifo");
  // The working folder's own name, for a path that leaves it and comes back.
  const std::string dir = tu::Scratch(), here = dir.substr(dir.find_last_of('/') + 1);
  struct Case {
    std::vector<std::string> args;
    std::string warnings;
    std::string message;
  } cases[] = {
      {{"-pG01", "-ogC1C"}, "", "RINEX FILE NOT SET!"},
      {{"-r"}, "", "RINEX FILE SET WITHOUT FILE NAME!"},
      {{"-r", "obs.rnx"}, Warn("Input command line parameter unknown: >obs.rnx<!"),
       "RINEX FILE SET WITHOUT FILE NAME!"},
      {{"-r/no/such/obs.rnx"}, "",
       "RINEX FILE CAN NOT BE OPENED - >/no/such/obs.rnx<: No such file or directory!"},
      {{"-r" + obs, "-e"}, "", "GNSS PRECISE EPHEMERIS FILE SET WITHOUT FILE NAME!"},
      {{"-r" + obs, "-e/no/such.sp3"}, "",
       "GNSS PRECISE EPHEMERIS FILE CAN NOT BE OPENED - >/no/such.sp3<: No such file or "
       "directory!"},
      {{"-r" + obs, "-c", "-fc" + obsAlias}, "",
       "BDS output file name ><DATA>/../app/duth_1epoch.22O< NAMES THE RINEX FILE!"},
      {{"-r" + obs, "-e" + other, "-fe" + other}, "",
       "GALILEO output file name ><DATA>/help.txt< NAMES THE GNSS PRECISE EPHEMERIS FILE!"},
      {{"-r" + obs, "-c" + other, "-fs" + other}, "",
       "SBAS output file name ><DATA>/help.txt< NAMES THE GLONASS FREQUENCY CHANNEL FILE!"},
      {{"-r" + obs, "-fgcmd_same.txt", "-fr./cmd_same.txt"}, "",
       "GLONASS output file name >./cmd_same.txt< NAMES THE GPS OUTPUT FILE!"},
      {{"-r" + obs, "-fgcmd_target.txt", "-frcmd_link"}, "",
       "GLONASS output file name >cmd_link< NAMES THE GPS OUTPUT FILE!"},
      {{"-r" + obs, "-fj../" + here + "/cmd_link", "-fi./cmd_target.txt"}, "",
       "IRNSS output file name >./cmd_target.txt< NAMES THE QZSS OUTPUT FILE!"},
      {{"-r" + obs, "-fg/dev/stdout"}, "",
       "GPS output file name >/dev/stdout< NAMES THE STANDARD OUTPUT FILE!"},
      {{"-r" + fifo}, "", "RINEX FILE >cmd_fifo< IS NOT A REGULAR FILE!"},
      {{"-r" + obs, "-e/dev/zero"}, "",
       "GNSS PRECISE EPHEMERIS FILE >/dev/zero< IS NOT A REGULAR FILE!"},
  };
  for (const Case& c : cases) {
    tu::RunResult r = tu::Run(tu::Program(), c.args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_TRUE(
        tu::SameText(c.warnings + tu::ErrFrame(kPgm, c.message), Masked(EchoOnly(r.err))));
  }
  EXPECT_NE(0, ::access("cmd_target.txt", F_OK)) << "no output was written";
}

// Standard output or standard error on a file that an output or an input
// names: refused before the report begins, whatever the spelling (an input
// would read the report as data; the warnings and the verbose log would land
// among the rows). A device that swallows both may take both.
TEST(VelkarnRun, FileOfStandardOutputOrErrorIsRefused) {
  REQUIRE_PROGRAM();
  // The stream gets this full path while the arguments use relative names, so comparing the
  // spellings alone would not find the clash.
  const std::string report = tu::Scratch("cmd_report.txt");
  const std::string log = tu::Scratch("cmd_stderr.txt");
  const std::string obs = "-r" + Obs();
  struct Case {
    bool onError;  // the path is standard error's, else standard output's
    std::string path;
    std::vector<std::string> args;
    // Naming standard output as the RINEX file ends the run with 1, but naming it as the channel
    // file only unsets that parameter with a warning, and the status stays 0.
    int status;
    // For a standard output case this is the whole of standard error. For a standard error case it
    // is the last frame in the file, and it is not compared when the status is 0.
    std::string err;
  } cases[] = {
      {false, report, {obs, "-fgcmd_report.txt"}, 1,
       tu::ErrFrame(kPgm, "GPS output file name >cmd_report.txt< NAMES THE STANDARD OUTPUT FILE!")},
      {false, report, {obs, "-fs/dev/fd/1"}, 1,
       tu::ErrFrame(kPgm, "SBAS output file name >/dev/fd/1< NAMES THE STANDARD OUTPUT FILE!")},
      {false, report, {"-r./cmd_report.txt"}, 1,
       tu::ErrFrame(kPgm, "RINEX FILE >./cmd_report.txt< NAMES THE STANDARD OUTPUT FILE!")},
      {false, report, {obs, "-c/dev/stdout"}, 0,
       Warn("GLONASS FREQUENCY CHANNEL FILE >/dev/stdout< NAMES THE STANDARD OUTPUT FILE - "
            "UNSETTING PARAMETER!")},
      {false, "/dev/null", {obs, "-fg/dev/null"}, 0, ""},
      {true, log, {obs, "-fgcmd_stderr.txt", "-v"}, 1,
       tu::ErrFrame(kPgm, "GPS output file name >cmd_stderr.txt< NAMES THE STANDARD ERROR FILE!")},
      {true, log, {obs, "-fe/dev/stderr"}, 1,
       tu::ErrFrame(kPgm, "GALILEO output file name >/dev/stderr< NAMES THE STANDARD ERROR FILE!")},
      {true, log, {"-r./cmd_stderr.txt"}, 1,
       tu::ErrFrame(kPgm, "RINEX FILE >./cmd_stderr.txt< NAMES THE STANDARD ERROR FILE!")},
      {true, "/dev/null", {obs, "-fg/dev/null"}, 0, ""},
  };
  for (const Case& c : cases) {
    const std::string what =
        c.args.back() + (c.onError ? " (standard error)" : " (standard output)");
    tu::RunOptions opt;
    (c.onError ? opt.stderrPath : opt.stdoutPath) = c.path;
    tu::RunResult r = tu::Run(tu::Program(), c.args, opt);
    EXPECT_EQ(r.status, c.status) << what;
    if (!c.onError) {
      EXPECT_TRUE(tu::SameText(c.err, r.err)) << what;
      // After a successful run the file may rightly hold a report, so emptiness is asked only of
      // refused runs.
      if (c.status == 1) {
        EXPECT_EQ("", tu::ReadFile(c.path)) << what;
      }
    } else if (c.status == 1) {
      EXPECT_EQ("", r.out) << what;
      // The frame is all that standard error got (the verbose log aside).
      std::string err = tu::ReadFile(c.path);
      size_t frame = err.rfind("\n**** ");
      // The test must stop here if no frame was found, because substr throws when it starts at
      // npos.
      ASSERT_NE(std::string::npos, frame) << err;
      EXPECT_TRUE(tu::SameText(c.err, err.substr(frame))) << what;
    }
  }
}

TEST(VelkarnRun, VerboseAloneEndsWithTheMissingObservationFile) {
  REQUIRE_PROGRAM();
  // The log is compared without masking: the run ends before the closing line that would carry an
  // elapsed time.
  tu::RunResult r = tu::Run(tu::Program(), {"-v"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(tu::SameText(
      "\n"
      "Velkarn ++ ***** RINEX [3|4].XX DATA EXTRACTOR - STARTING APPLICATION *****\n"
      "Velkarn -- ParseArguments()() - PARSING INPUT PARAMETERS \n"
      "Velkarn :: ParseArguments()() : VERBOSE mode:   Y\n"
      "Velkarn -- ParseArguments()() - ++- \n"
      "Velkarn -- CheckArguments()() - CHECKING INPUT PARAMETERS \n"
      "Velkarn :: CheckArguments()() : RINEX file data \n" +
          tu::ErrFrame(kPgm, "RINEX FILE NOT SET!"),
      r.err));
}

// Warnings of the parse and of the checks: the run goes on; the echo then
// shows the parameters concerned as unset.
TEST(VelkarnRun, WarningsLeaveTheParameterUnset) {
  REQUIRE_PROGRAM();
  const std::string obs = Obs();
  // The same warning is expected for zero, for an empty value and for "nan", not just for numbers
  // below zero.
  const std::string neg = "Observation interval MUST NOT BE NEGATIVE - UNSETTING PARAMETER!";
  // Two bad "-tr" options give this once, since the checks look at the parameter after the whole
  // command line is parsed.
  const std::string rneg = "Epoch round threshold MUST NOT BE NEGATIVE - UNSETTING PARAMETER!";
  struct Case {
    // Unknown options do not all warn: "-x", "-" and "--" pass silently, while text without a
    // dash, or a wrong second letter after "-o", "-t" or "-f", gives a warning.
    std::vector<std::string> args;
    // Warnings come in the program's order of systems, not that of the command line: "-fi" before
    // "-fj" still warns for QZSS first. A 300-character argument is shown as its first 40
    // characters and its length.
    std::string err;
  } cases[] = {
      {{"-c"}, Warn("GLONASS FREQUENCY CHANNEL FILE SET WITHOUT FILE NAME!") +
                   Warn("GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!")},
      {{"-c/no/such/gfc.txt"}, Warn("GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!")},
      {{"-c" + Fifo("cmd_gfc_fifo")},
       Warn("GLONASS FREQUENCY CHANNEL FILE >cmd_gfc_fifo< IS NOT A REGULAR FILE - UNSETTING "
            "PARAMETER!")},
      {{"-ti-5"}, Warn(neg)},
      {{"-ti0"}, Warn(neg)},
      {{"-ti"}, Warn(neg)},
      {{"-tinan"}, Warn(neg)},
      {{"-tr-0.1", "-tr0"}, Warn(rneg)},
      {{"-fr"}, Warn("GLONASS output file name set AS EMPTY STRING - UNSETTING PARAMETER!")},
      {{"-fi", "-fj"}, Warn("QZSS output file name set AS EMPTY STRING - UNSETTING PARAMETER!") +
                           Warn("IRNSS output file name set AS EMPTY STRING - UNSETTING PARAMETER!")},
      {{"xv"}, Warn("Input command line parameter unknown: >xv<!")},
      {{"-o"}, Warn("OBSERVATION LIST command line parameter unknown: >-o<!")},
      {{"-oxC1C"}, Warn("OBSERVATION LIST command line parameter unknown: >-oxC1C<!")},
      {{"-t"}, Warn("EPOCH command line parameter unknown: >-t<!")},
      {{"-tx5"}, Warn("EPOCH command line parameter unknown: >-tx5<!")},
      {{"-f"}, Warn("OUTPUT FILE NAME command line parameter unknown: >-f<!")},
      {{"-fq"}, Warn("OUTPUT FILE NAME command line parameter unknown: >-fq<!")},
      {{"-x", "-", "--"}, ""},
      {{""}, Warn("Input command line parameter unknown: ><!")},
      {{"-" + std::string(300, 'q')}, ""},
      {{std::string(300, 'q')},
       Warn("Input command line parameter unknown: >" + std::string(40, 'q') +
            "... [300 characters]<!")},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // The observation file goes in front of a copy, so the run gets past the check for it while
    // c.args[0] still labels the case.
    args.insert(args.begin(), "-r" + obs);
    tu::RunResult r = tu::Run(tu::Program(), args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_TRUE(tu::SameText(c.err, r.err)) << c.args[0];
    // One fixture serves all cases, because a rejected option must leave the same echo as an
    // option never given.
    EXPECT_TRUE(tu::SameText(tu::ReadFile(tu::Fixture("app/echo_minimal.txt")),
                             Masked(EchoOnly(r.out))))
        << c.args[0];
  }
}
