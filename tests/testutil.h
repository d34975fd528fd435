// Helpers shared by the test programs: fixture paths, whole-text comparison,
// running the built program as a process, and access to the shared real data.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tu {

// Path of a fixture under tests/data.
std::string Fixture(const std::string& name);

// Path of a file of the shared real data folder; empty when the folder or the
// file is absent. A name ending in ".gz" is decompressed into the folder
// "shared" of the build tree's scratch folder and the path of the
// decompressed copy is returned. The copy is made once per build tree and
// never replaced: test programs running at the same time may be reading it.
std::string SharedData(const std::string& name);

// The scratch folder of the test under way, or a path in it: a folder of its
// own under the build tree's scratch folder, named after the test, made when
// the test starts and the test's working folder while it runs. Test programs
// run at the same time (ctest -j, the tests of one program in processes of
// their own), so no test writes a path that another one writes or reads.
// Outside a test it is a folder of the process's own.
std::string Scratch(const std::string& name = "");

// Whole file as bytes; fails the calling test when the file cannot be read.
std::string ReadFile(const std::string& path);
// Writes the file anew; false when it could not be written whole.
bool WriteFile(const std::string& path, const std::string& text);

// The occurrences of what in text (overlapping ones counted).
size_t Count(const std::string& text, const std::string& what);

// The run's own clock readings in a report, the title's date and time and
// the elapsed time of the closing line, replaced by fixed marks: two runs'
// reports differ there whatever else they hold.
std::string MaskRunClock(std::string report);

// Compares two texts and, on a mismatch, names the first differing line and
// column and shows both lines.
::testing::AssertionResult SameText(const std::string& expected,
                                    const std::string& actual);

// Result of running a program as a child process.
struct RunResult {
  int status = -1;  // exit status, or -1 when the process did not exit
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the program with the given arguments (no shell). Standard input is
// the given text, or closed when closeStdin is true.
RunResult Run(const std::string& exe, const std::vector<std::string>& args,
              const std::string& stdinText = "", bool closeStdin = false);

// The same with the child's surroundings chosen: its standard output or
// error opened on a path of its own (then not captured: out or err stays
// empty), standard output or error closed, a limit of its address space in
// bytes (0: none), a limit of the size of the files it writes in bytes (0:
// none; the two outputs are then captured through pipes, which the limit
// does not bound, and SIGXFSZ is ignored, so that a write beyond the limit
// fails with EFBIG, unless fileSizeSignalDefault leaves the signal at its
// default, which ends a child that does not ignore it itself), the folder
// it runs in (empty: this one), entries NAME=value added to its
// environment, and a time limit in seconds (0: none) after which the child
// is ended by SIGALRM (status -1), so that a child that hangs fails the test
// instead of stopping it.
struct RunOptions {
  std::string stdinText;
  bool closeStdin = false;
  std::string stdoutPath;
  bool closeStdout = false;
  bool closeStderr = false;
  size_t addressLimit = 0;
  std::string stderrPath;
  size_t fileSizeLimit = 0;
  bool fileSizeSignalDefault = false;
  std::string cwd;
  std::vector<std::string> env;
  unsigned timeLimit = 0;
};
RunResult Run(const std::string& exe, const std::vector<std::string>& args,
              const RunOptions& opt);

// Path of the built program (empty when it is not built).
std::string Program();

// Path of the program built without sanitizers, for runs under an
// address-space limit (empty when there is none).
std::string PlainProgram();

// The error and warning frames as ProgramError and ProgramWarning write them.
std::string ErrFrame(const std::string& place, const std::string& msg);
std::string WarnFrame(const std::string& place, const std::string& msg);

// Runs f in a forked child and returns what it wrote to standard error and
// standard output; status is its exit status (-1 when it did not exit).
struct ChildResult {
  int status = -1;
  std::string out;
  std::string err;
};
ChildResult InChild(const std::function<void()>& f);

// Installed by the tests' main before the tests run: each test's own
// scratch folder (Scratch) as its working folder, and a process that ends
// through exit() in the middle of a test (as an error frame ends an
// in-process run) reported as that test's failure, with the frame.
void InstallTestHooks();

}  // namespace tu

// Skips the current test with a message when the shared real data are absent.
#define TU_SHARED_OR_SKIP(var, name)                                   \
  std::string var = tu::SharedData(name);                              \
  if (var.empty()) {                                                   \
    GTEST_SKIP() << "shared data file " << (name)                      \
                 << " not found under " VELKARN_SHARED_DATA;           \
  }
