// Error and warning frames, letter for letter, and the exit status.
#include <gtest/gtest.h>
#include <unistd.h>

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
