// Error and warning frames, letter for letter, and the exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "pgminc/ProgramError.h"
#include "pgminc/ProgramUtil.h"
#include "testutil.h"

// Checks what the message functions write, to which stream, and how they leave the process. Calls
// that end the process run in a child, through EXPECT_EXIT or tu::InChild, and status and output
// are compared afterwards. Warnings return to their caller, so some are captured in place. The
// last test covers MessageCapture, which collects a thread's frames in a string and turns an error
// into a RunEnded exception.
TEST(ProgramErrorDeath, FrameAndStatus) {
  EXPECT_EXIT(ProgramError("Function:   rSat::TestSat()", "Satellite system identificator >X< UNDEFINED!", false),
              ::testing::ExitedWithCode(1),
              "^\n\\*\\*\\*\\* Function:   rSat::TestSat\\(\\): Error -> Satellite system "
              "identificator >X< UNDEFINED! \\*\\*\\*\\*\n     Exiting Function:   "
              "rSat::TestSat\\(\\) \\.\\.\\. \n\n$");
}

TEST(ProgramErrorDeath, EmptyTextsKeepTheFrame) {
  // The fixed blanks on both sides of an empty text stay, hence two in a row after the arrow and
  // after Exiting.
  EXPECT_EXIT(ProgramError("", "", false), ::testing::ExitedWithCode(1),
              "^\n\\*\\*\\*\\* : Error ->  \\*\\*\\*\\*\n     Exiting  \\.\\.\\. \n\n$");
}

TEST(ProgramErrorDeath, WaitWithClosedInputDoesNotHang) {
  // With descriptor 0 closed a read fails at once, so the wait must take that as its end instead
  // of trying again.
  EXPECT_EXIT(
      {
        ::close(0);
        ProgramError("Velkarn", "x", true);
      },
      ::testing::ExitedWithCode(1), "Exiting Velkarn");
}

TEST(ProgramWarning, FrameOnStandardError) {
  ::testing::internal::CaptureStderr();
  ProgramWarning("Velkarn", "Something >odd< here");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(tu::SameText(
      "\n#### Velkarn: Warning -> Something >odd< here ####\n     Continuing Velkarn ... \n\n", err));
}

TEST(ProgramWarning, CoutTwinWritesTheSameFrame) {
  ::testing::internal::CaptureStdout();
  ProgramWarningCout("P", "m");
  EXPECT_EQ("\n#### P: Warning -> m ####\n     Continuing P ... \n\n",
            ::testing::internal::GetCapturedStdout());
}

namespace {
// Runs ProgramError with standard input on a pipe holding text (write end
// closed) and returns what the process left unread on the pipe.
std::string UnreadAfterError(const char* text, bool wait) {
  int fd[2];
  EXPECT_EQ(0, ::pipe(fd));
  EXPECT_EQ(static_cast<ssize_t>(std::strlen(text)), ::write(fd[1], text, std::strlen(text)));
  ::close(fd[1]);
  // The child inherits the read end, and both processes drain the same pipe, so bytes the child
  // takes are gone for the read below.
  tu::ChildResult r = tu::InChild([&] {
    ::dup2(fd[0], 0);
    ProgramError("Velkarn", "stop", wait);
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("Velkarn", "stop"), r.err);
  char buf[16];
  ssize_t n = ::read(fd[0], buf, sizeof buf);
  ::close(fd[0]);
  // End of input (0) and a failed read (-1) both give an empty string.
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}
}  // namespace

TEST(ProgramErrorDeath, WaitReadsOneCharacterOnlyWhenAsked) {
  EXPECT_EQ("xy", UnreadAfterError("xy", false)) << "without wait nothing is read";
  // The wait must read unbuffered: a buffered read would pull both characters off the pipe and
  // leave "" instead of "y".
  EXPECT_EQ("y", UnreadAfterError("xy", true)) << "wait takes one character";
  EXPECT_EQ("", UnreadAfterError("", true)) << "end of input counts as the key";
}

TEST(ProgramErrorDeath, CoutTwinEndsWithStatusOne) {
  tu::ChildResult r = tu::InChild([] { ProgramErrorCout("P", "m", false); });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("P", "m"), r.out);
  EXPECT_EQ("", r.err);
}

TEST(ProgramWarning, RunWithOnlyWarningsGoesOn) {
  tu::ChildResult r = tu::InChild([] {
    std::cout << "before\n";
    ProgramWarning("Velkarn", "w");
    std::cout << "after\n";
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("before\nafter\n", r.out);
  EXPECT_EQ(tu::WarnFrame("Velkarn", "w"), r.err);
}

// Inside a capture the frames and the log of the thread go into its text,
// the innermost capture's; an error frame ends the work with RunEnded
// instead of the process. Other threads and the thread after the capture
// write to standard error as before.
TEST(MessageCapture, TakesTheThreadsFramesAndEndsTheWorkNotTheProcess) {
  tu::ChildResult r = tu::InChild([] {
    std::string outer, inner, other;
    bool ended = false;
    {
      MessageCapture a(outer);
      ProgramWarning("P", "w1");
      {
        MessageCapture b(inner);
        ProgramCerrPrint("P", "F", "log", '-');
        // Started and joined while both captures are alive, so its frame on standard error shows
        // that a capture holds for its own thread only.
        std::thread t([] { ProgramWarning("T", "other thread"); });
        t.join();
      }
      try {
        // The inner capture has ended here, so this frame goes to outer again, after w1.
        ProgramError("P", "e1");
      } catch (const RunEnded&) {
        ended = true;
      }
    }
    ProgramWarning("Q", "after");
    std::cout << (ended ? "ended\n" : "not ended\n") << "outer:" << outer << "inner:" << inner;
    std::cout.flush();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(tu::SameText(tu::WarnFrame("T", "other thread") + tu::WarnFrame("Q", "after"), r.err));
  EXPECT_TRUE(tu::SameText("ended\nouter:" + tu::WarnFrame("P", "w1") + tu::ErrFrame("P", "e1") +
                               "inner:P -- F() - log \n",
                           r.out));
}

// Not run by itself: the in-process end of a run that the test below starts
// in a process of its own.
TEST(TestHarness, DISABLED_ErrorFrameInTheMiddleOfATest) {
  ProgramError("Function:   rxO::ReadFile()", "Input RINEX OBSERVATION file >x< changed!");
}

// An error frame that ends the test program's process in the middle of a
// test (an in-process run meeting an error) is a failure of that test in
// gtest's words, with the frame, and a status that is not 0.
TEST(TestHarness, ExitInTheMiddleOfATestIsItsFailureWithTheFrame) {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  tu::RunResult r = tu::Run(self, {"--gtest_also_run_disabled_tests",
                                   "--gtest_filter=TestHarness.DISABLED_ErrorFrameInTheMiddleOfATest"});
  EXPECT_EQ(1, r.status);
  const std::string frame = tu::ErrFrame("Function:   rxO::ReadFile()",
                                         "Input RINEX OBSERVATION file >x< changed!");
  EXPECT_NE(std::string::npos,
            r.out.find("The process ended through exit() in the middle of "
                       "TestHarness.DISABLED_ErrorFrameInTheMiddleOfATest"))
      << r.out;
  EXPECT_NE(std::string::npos, r.out.find(frame)) << r.out;
  EXPECT_NE(std::string::npos,
            r.out.find("[  FAILED  ] TestHarness.DISABLED_ErrorFrameInTheMiddleOfATest\n"))
      << r.out;
}
