// The whole program in unlucky surroundings: a report that cannot be
// written, and an input whose data need more memory than the process may
// have. Each ends with the error frame and exit status 1, never an abort or
// a lost report with status 0.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "testutil.h"

namespace {

const std::string kPgm = "Velkarn";

// An observation file of one GPS record announcing every GPS code of bands
// 1, 2 and 5 (80 types) and nEpoch epochs of 999 bare "G01" lines: each
// four-byte line takes an element per type in memory, some 640 bytes of
// memory per byte of file.
std::string AmplifyingFile(int nEpoch) {
  const char* bands[] = {"1C", "1S", "1L", "1X", "1P", "1W", "1Y", "1M", "2C", "2D",
                         "2S", "2L", "2X", "2P", "2W", "2Y", "2M", "5I", "5Q", "5X"};
  std::vector<std::string> codes;
  for (const char* b : bands)
    for (char k : {'C', 'L', 'D', 'S'}) codes.push_back(k + std::string(b));
  auto rec = [](std::string text, const char* label) {
    text.resize(60, ' ');
    return text + label + "\n";
  };
  std::string t = rec("     3.04           OBSERVATION DATA    G: GPS", "RINEX VERSION / TYPE") +
                  rec("  4362689.8809  2026647.9686  4174234.2239", "APPROX POSITION XYZ");
  for (size_t i = 0; i < codes.size(); i += 13) {
    std::string line = i == 0 ? "G   " + std::to_string(codes.size()) : "      ";
    for (size_t k = i; k < i + 13 && k < codes.size(); ++k) line += " " + codes[k];
    t += rec(line, "SYS / # / OBS TYPES");
  }
  t += rec("", "END OF HEADER");
  std::string sats;
  for (int k = 0; k < 999; ++k) sats += "G01\n";
  char epoch[64];
  for (int e = 0; e < nEpoch; ++e) {
    std::snprintf(epoch, sizeof epoch, "> 2022 03 04 %02d %02d %2d.0000000  0999\n", e / 3600,
                  e / 60 % 60, e % 60);
    t += epoch + sats;
  }
  return t;
}

// Runs the program in this folder with standard error a pipe whose reader
// is gone (no process holds its reading end) and SIGPIPE at its default, as
// a shell leaves them for a program whose reader ended first; standard
// output is captured.
tu::RunResult RunIntoPipeWithoutReader(const std::string& exe, const std::vector<std::string>& args) {
  tu::RunResult res;
  int p[2];
  if (::pipe(p) != 0) return res;
  ::close(p[0]);
  const std::string outP = tu::Scratch("robust_pipe." + std::to_string(::getpid()) + ".out");
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    ::dup2(::open(outP.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(p[1], 2);
    std::vector<char*> argv = {const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(p[1]);
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  res.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  res.out = tu::ReadFile(outP);
  ::unlink(outP.c_str());
  return res;
}

}  // namespace

// Standard output on a full device, or closed (its descriptor would go to
// the first file the run opens, and the report into it): the frame and exit
// status 1. A closed standard error must not hand its descriptor to the
// output file either: the sample without receiver position draws a warning
// while the GPS file is open. Standard error on a full device, or a pipe
// whose reader is gone (the program started with SIGPIPE at its default),
// loses that warning: the run goes on to its whole report and files, and
// ends with exit status 1.
TEST(ProgramRobustness, StandardStreamsThatCannotBeWritten) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  std::string obs = tu::ReadFile(tu::Fixture("sample/ESBC00DNK_R_20201770100_excerpt.rnx"));
  size_t pos = obs.find("APPROX POSITION XYZ");
  ASSERT_NE(pos, std::string::npos);
  size_t start = obs.rfind('\n', pos) + 1;
  obs.erase(start, obs.find('\n', pos) + 1 - start);
  tu::WriteFile("robust_stream_nopos.rnx", obs);
  const std::vector<std::string> args = {
      "-rrobust_stream_nopos.rnx", "-e" + tu::Fixture("sample/GRG0MGXFIN_20201770000_excerpt.SP3"),
      "-fgrobust_stream_g.txt"};
  tu::RunResult ok = tu::Run(tu::Program(), args);
  ASSERT_EQ(ok.status, 0);
  ASSERT_NE(ok.err.find("No receiver position"), std::string::npos) << ok.err;
  const std::string ref = tu::ReadFile("robust_stream_g.txt");
  const std::string frame =
      tu::ErrFrame(kPgm, "RUN REPORT CAN NOT BE WRITTEN TO STANDARD OUTPUT!");
  struct Case {
    const char* what;
    const char* stdoutPath;  // standard output on this file ("": the test's)
    bool closeStdout;
    bool closeStderr;
    int status;
    std::string err;
    bool written;  // the output file is written (and is the reference)
    const char* stderrPath = "";  // standard error on this file ("": the test's)
    bool stderrNoReader = false;  // standard error a pipe whose reader is gone
  } cases[] = {
      {"full device", "/dev/full", false, false, 1, ok.err + frame, true},
      {"closed output", "", true, false, 1, frame, false},
      {"closed error", "", false, true, 0, "", true},
      {"error on a full device", "", false, false, 1, "", true, "/dev/full"},
      {"error into a pipe without reader", "", false, false, 1, "", true, "", true},
  };
  for (const Case& c : cases) {
    std::remove("robust_stream_g.txt");
    tu::RunOptions opt;
    opt.stdoutPath = c.stdoutPath;
    opt.closeStdout = c.closeStdout;
    opt.closeStderr = c.closeStderr;
    opt.stderrPath = c.stderrPath;
    tu::RunResult r = c.stderrNoReader ? RunIntoPipeWithoutReader(tu::Program(), args)
                                       : tu::Run(tu::Program(), args, opt);
    EXPECT_EQ(r.status, c.status) << c.what << " (-1: ended by a signal)";
    EXPECT_TRUE(tu::SameText(c.err, r.err)) << c.what;
    // The report is whole wherever standard output can take it.
    if (!c.closeStdout && !*c.stdoutPath) {
      EXPECT_NE(r.out.find("SUCCESFULLY ENDED"), std::string::npos) << c.what;
    }
    if (c.written) {
      EXPECT_TRUE(tu::SameText(ref, tu::ReadFile("robust_stream_g.txt"))) << c.what;
    } else {
      EXPECT_NE(0, ::access("robust_stream_g.txt", F_OK)) << c.what;
    }
  }
}

// About 640 MB of data from a 1 MB file, in an address space of 256 MB: the
// failed allocation ends the run with a frame naming the file and the line
// being read. (The address sanitizer cannot start under such a limit: the
// program built without it runs here.)
TEST(ProgramRobustness, AllocationFailureEndsTheRunNamingFileAndLine) {
  if (tu::PlainProgram().empty())
    GTEST_SKIP() << "no program built without sanitizers in this build";
  const std::string obs = tu::Scratch("robust_amplifying.rnx");
  const int nEpoch = 250;
  tu::WriteFile(obs, AmplifyingFile(nEpoch));
  tu::RunOptions opt;
  opt.addressLimit = size_t{256} << 20;
  tu::RunResult r = tu::Run(tu::PlainProgram(), {"-r" + obs, "-fgrobust_amplifying_g.txt"}, opt);
  EXPECT_EQ(r.status, 1);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.err, m, std::regex("at line (\\d+)!"))) << r.err;
  long line = std::stol(m[1]);
  const long nLines = 10 + 1000L * nEpoch;
  EXPECT_GT(line, 10);
  EXPECT_LE(line, nLines);
  EXPECT_TRUE(tu::SameText(tu::ErrFrame(kPgm, "OUT OF MEMORY while reading file >" + obs +
                                                  "< at line " + m[1].str() + "!"),
                           r.err));
}

// An allocation that fails at the very start, where the memory reserve for
// the error frame is taken, ends the run with the memory frame and exit
// status 1, not with an abort. A stand-in for malloc, loaded into the
// program built without sanitizers, refuses the reserve's size.
TEST(ProgramRobustness, AllocationFailureAtTheStartEndsInTheMemoryFrame) {
  if (tu::PlainProgram().empty())
    GTEST_SKIP() << "no program built without sanitizers in this build";
  tu::RunOptions opt;
  opt.env = {std::string("LD_PRELOAD=") + VELKARN_FAILALLOC_LIB,
             "VELKARN_FAILALLOC_SIZE=" + std::to_string(64 * 1024)};
  tu::RunResult r = tu::Run(
      tu::PlainProgram(),
      {"-r" + tu::Fixture("sample/ESBC00DNK_R_20201770100_excerpt.rnx"), "-fgrobust_start_g.txt"},
      opt);
  EXPECT_EQ(1, r.status) << "(-1: a signal, such as the abort of an uncaught exception)";
  EXPECT_TRUE(tu::SameText(tu::ErrFrame(kPgm, "OUT OF MEMORY!"), r.err));
  EXPECT_EQ("", r.out);
  EXPECT_NE(0, ::access("robust_start_g.txt", F_OK));
}
