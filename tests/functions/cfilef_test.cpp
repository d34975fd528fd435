// File functions: existence, removal, base and directory names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "functions/cfilef.h"
#include "testutil.h"

// Removing, creating and removing the same name again takes both functions through each state of a
// file, and FileExists is asked in its C string and std::string forms.
TEST(cfilef, ExistsAndRemove) {
  std::string p = tu::Scratch("cfilef_exists.txt");
  // A file left by an earlier run would make the two checks below fail, so it goes first; the
  // result does not matter here.
  RemFile(p.c_str());
  EXPECT_FALSE(FileExists(p.c_str()));
  EXPECT_FALSE(FileExists(p));
  EXPECT_TRUE(RemFile(p.c_str())) << "a missing file counts as removed";
  tu::WriteFile(p, "x\n");
  EXPECT_TRUE(FileExists(p.c_str()));
  EXPECT_TRUE(FileExists(p)) << "the file is closed again and opens once more";
  char name[256];
  std::snprintf(name, sizeof name, "%s", p.c_str());
  EXPECT_TRUE(RemFile(name));
  EXPECT_FALSE(FileExists(p));
  EXPECT_FALSE(FileExists(static_cast<const char*>(nullptr)));
  std::string dir = tu::Scratch("cfilef_dir");
  ::mkdir(dir.c_str(), 0755);
  // The file inside is what makes this a folder with content, the case the refusal below is about.
  tu::WriteFile(dir + "/keep", "x");
  EXPECT_FALSE(RemFile(dir.c_str())) << "a folder with files is not removed";
  EXPECT_FALSE(FileExists(dir)) << "a folder is no file to read";
  // Opening a FIFO without a writer would block: it is refused unopened.
  std::string fifo = tu::Scratch("cfilef_fifo");
  ::unlink(fifo.c_str());
  // ASSERT is needed because a missing FIFO would also give false below and hide the failure; the
  // unlink before it is there since mkfifo fails on an existing name.
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0644));
  EXPECT_FALSE(FileExists(fifo)) << "a FIFO is no file to read";
  // Opening /dev/null for reading succeeds, so a test by opening alone would answer true here.
  EXPECT_FALSE(FileExists("/dev/null")) << "nor is a device";
}

TEST(cfilef, BaseAndDirectoryNames) {
  struct Case {
    const char* file;
    const char* base;
    const char* dir;
  } cases[] = {
      {"/data/obs/ABCD00XXX.rnx", "ABCD00XXX.rnx", "/data/obs"},
      {"C:\\obs\\file.rnx", "file.rnx", "C:\\obs"},
      {"a/b\\c", "c", "a/b"},
      {"a\\b/c", "c", "a\\b"},
      {"plain.rnx", "plain.rnx", ""},
      {"/root", "root", ""},
      {"dir/", "", "dir"},
  };
  // The last separator of either kind splits the name: a/b\c is cut at the backslash into a/b and
  // c.
  for (const Case& c : cases) {
    char b[64], d[64];
    GetBasename(c.file, b);
    GetDirname(c.file, d);
    EXPECT_STREQ(c.base, b) << c.file;
    EXPECT_STREQ(c.dir, d) << c.file;
  }
}

TEST(cfilef, NamesCutToAnArrayDestination) {
  struct {
    char name[5];
    char guard[4];
  } h;
  std::memcpy(h.guard, "GGG", 4);
  GetBasename("/data/ABCD00XXX.rnx", h.name);
  EXPECT_STREQ("ABCD", h.name);
  GetDirname("/data/ABCD00XXX.rnx", h.name);
  EXPECT_STREQ("/dat", h.name);
  EXPECT_STREQ("GGG", h.guard);
}
