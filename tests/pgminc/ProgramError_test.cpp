// Error and warning frames, letter for letter, and the exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "pgminc/ProgramError.h"
#include "testutil.h"

TEST(ProgramErrorDeath, FrameAndStatus) {
  EXPECT_EXIT(ProgramError("Function:   rSat::TestSat()", "Satellite system identificator >X< UNDEFINED!", false),
              ::testing::ExitedWithCode(1),
              "^\n\\*\\*\\*\\* Function:   rSat::TestSat\\(\\): Error -> Satellite system "
              "identificator >X< UNDEFINED! \\*\\*\\*\\*\n     Exiting Function:   "
              "rSat::TestSat\\(\\) \\.\\.\\. \n\n$");
}

TEST(ProgramErrorDeath, EmptyTextsKeepTheFrame) {
  EXPECT_EXIT(ProgramError("", "", false), ::testing::ExitedWithCode(1),
              "^\n\\*\\*\\*\\* : Error ->  \\*\\*\\*\\*\n     Exiting  \\.\\.\\. \n\n$");
}

TEST(ProgramErrorDeath, WaitWithClosedInputDoesNotHang) {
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
  tu::ChildResult r = tu::InChild([&] {
    ::dup2(fd[0], 0);
    ProgramError("Velkarn", "stop", wait);
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame("Velkarn", "stop"), r.err);
  char buf[16];
  ssize_t n = ::read(fd[0], buf, sizeof buf);
  ::close(fd[0]);
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}
}  // namespace

TEST(ProgramErrorDeath, WaitReadsOneCharacterOnlyWhenAsked) {
  EXPECT_EQ("xy", UnreadAfterError("xy", false)) << "without wait nothing is read";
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

// Work done ahead of its turn: its standard output and standard error are
// kept in the order written and written out when its turn comes; an error
// frame inside a scope ends the work, not the process.
TEST(ProgramRecord, KeepsBothStreamsInOrderUntilItsTurn) {
  tu::ChildResult r = tu::InChild([] {
    ::dup2(1, 2);  // one stream shows the order of both
    pcap::Record a, b;
    {
      pcap::Scope s(b);
      b.Out() << "b1\n";
      ProgramWarning("P", "wb");
      b.Out() << "b2\n";
    }
    {
      pcap::Scope s(a);
      a.Out() << "a1\n";
      try {
        ProgramError("P", "ea");
      } catch (const pcap::Ended&) {
        std::cout << "caught\n";
      }
    }
    std::cout << "main\n";
    ProgramWarning("Q", "direct");
    a.GoLive();
    b.GoLive();
    b.Out() << "b3\n";
    std::cout << (a.Failed() ? "a failed\n" : "a ok\n") << (b.Failed() ? "b failed\n" : "b ok\n");
    std::cout.flush();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(tu::SameText("caught\nmain\n" + tu::WarnFrame("Q", "direct") + "a1\n" +
                               tu::ErrFrame("P", "ea") + "b1\n" + tu::WarnFrame("P", "wb") +
                               "b2\nb3\na failed\nb ok\n",
                           r.out));
}

// A writer on another thread that would keep more than its limit waits
// for its turn, or goes on without a word when its text is dropped.
TEST(ProgramRecord, HeldWriterWaitsForItsTurnOrItsDrop) {
  tu::ChildResult r = tu::InChild([] {
    pcap::Record live, dropped;
    live.Hold(4);
    dropped.Hold(4);
    std::thread t1([&] { live.Out() << "0123456789\n"; });
    std::thread t2([&] { dropped.Out() << "abcdefghij\n"; });
    std::cout << "first\n";
    live.GoLive();
    dropped.Discard();
    t1.join();
    t2.join();
    std::cout << "last\n";
    std::cout.flush();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "first\n0123456789\nlast\n");
}
