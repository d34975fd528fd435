// The main of every test program: gtest's, with the hooks of the test
// helpers (each test in a scratch folder of its own, an exit in the middle
// of a test reported as its failure).
#include <gtest/gtest.h>

#include "testutil.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tu::InstallTestHooks();
  return RUN_ALL_TESTS();
}
