// The frame of a failed allocation names the innermost file being read and
// its line, also after an exception has unwound the reader.
#include "pgminc/ReadingContext.h"

#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "testutil.h"

namespace {
const char* const kPgm = "Velkarn";
}  // namespace

TEST(ReadingContext, FrameNamesTheInnermostFileAndLine) {
  const char* obs = "obs.rnx";
  const char* orbit = "orbit.sp3";
  struct Case {
    const char* what;
    void (*run)(const char*, const char*);
    std::string msg;
  } cases[] = {
      {"no context", [](const char*, const char*) { MemoryFailureError(kPgm); }, "OUT OF MEMORY!"},
      {"file without line counter",
       [](const char* o, const char*) {
         ReadingContext whole(o);
         MemoryFailureError(kPgm);
       },
       "OUT OF MEMORY while reading file >obs.rnx<!"},
      {"a pass adds its line to the file of the whole read",
       [](const char* o, const char*) {
         ReadingContext whole(o);
         long line = 0;
         ReadingContext pass(nullptr, &line);
         line = 17;
         MemoryFailureError(kPgm);
       },
       "OUT OF MEMORY while reading file >obs.rnx< at line 17!"},
      {"no line read yet",
       [](const char* o, const char*) {
         long line = 0;
         ReadingContext pass(o, &line);
         MemoryFailureError(kPgm);
       },
       "OUT OF MEMORY while reading file >obs.rnx<!"},
      {"a finished read is no longer named",
       [](const char* o, const char* e) {
         ReadingContext whole(o);
         { ReadingContext other(e); }
         MemoryFailureError(kPgm);
       },
       "OUT OF MEMORY while reading file >obs.rnx<!"},
      {"an exception unwinding the reader keeps the innermost place",
       [](const char* o, const char* e) {
         try {
           ReadingContext whole(o);
           long line = 0;
           ReadingContext pass(e, &line);
           line = 5;
           throw std::bad_alloc();
         } catch (const std::bad_alloc&) {
           MemoryFailureError(kPgm);
         }
       },
       "OUT OF MEMORY while reading file >orbit.sp3< at line 5!"},
  };
  for (const Case& c : cases) {
    tu::ChildResult r = tu::InChild([&] { c.run(obs, orbit); });
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_TRUE(tu::SameText(tu::ErrFrame(kPgm, c.msg), r.err)) << c.what;
  }
}

// The new-handler gives back its reserve and throws bad_alloc, every time:
// the failure unwinds to the one place that says it (on a worker too),
// instead of the process ending inside operator new.
TEST(ReadingContext, MemoryHandlerThrowsBadAllocEachTime) {
  tu::ChildResult r = tu::InChild([] {
    InstallMemoryHandler();
    std::new_handler h = std::get_new_handler();
    int thrown = 0;
    for (int k = 0; k < 3; ++k) {
      try {
        h();
      } catch (const std::bad_alloc&) {
        ++thrown;
      }
    }
    std::cout << thrown << (std::get_new_handler() == h ? " kept\n" : " removed\n");
    std::cout.flush();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3 kept\n");
}
