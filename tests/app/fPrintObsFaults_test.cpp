// The writer's promise under faults of its outputs and of memory, and the
// same bytes whatever the number of threads: the program run in a child
// under a file-size limit (the failure falling in different systems, in a
// heading and mid-row), under an address-space limit, and in-process with
// one thread and with several on an input whose every row warns.
#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "Velkarn.h"
#include "fGetFiles.h"
#include "fPrintObs.h"
#include "fReadFiles.h"
#include "testutil.h"

namespace {

// While gRefuseAt is above 0, the allocations of this test program are
// counted and the one it names is refused (std::bad_alloc), as memory that
// has run out refuses it; gRefused tells that it came.
std::atomic<long> gRefuseAt{0}, gAllocs{0};
std::atomic<bool> gRefused{false};

// The threads this test program makes, through pthread_create (which
// std::thread calls): for each, the number of allocations counted when it
// was made (the last of them its std::thread's state, made just before);
// and the thread that empties an older file (the one that calls ftruncate;
// -1: none, or the main thread). Fixed arrays: nothing here allocates.
constexpr int kMaxThreads = 64;
std::atomic<int> gThreadsMade{0};
long gAllocsAtThread[kMaxThreads];
std::atomic<int> gEmptyingThread{-1};
struct Start {
  void* (*f)(void*);
  void* arg;
  int index;
} gStarts[kMaxThreads];
thread_local int tThreadIndex = -1;

void* StartCounted(void* p) {
  const Start& s = *static_cast<Start*>(p);
  tThreadIndex = s.index;
  return s.f(s.arg);
}

void* Allocate(size_t n) {
  if (gRefuseAt.load(std::memory_order_relaxed) > 0 && ++gAllocs == gRefuseAt) {
    gRefused = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(size_t n) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
extern "C" int pthread_create(pthread_t* t, const pthread_attr_t* a, void* (*f)(void*),
                              void* arg) {
  using Fn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pthread_create"));
  const int k = gThreadsMade.fetch_add(1);
  if (k >= kMaxThreads) return real(t, a, f, arg);
  gAllocsAtThread[k] = gAllocs.load();
  gStarts[k] = {f, arg, k};
  return real(t, a, StartCounted, &gStarts[k]);
}

// The program's ftruncate (ftruncate64 where file offsets are 64-bit).
extern "C" int ftruncate64(int fd, __off64_t length) {
  using Fn = int (*)(int, __off64_t);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "ftruncate64"));
  if (tThreadIndex >= 0) gEmptyingThread = tThreadIndex;
  return real(fd, length);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

const char kSystems[] = "GRECSJ";  // the systems of the sample, in the order of writing

std::string SampleObs() { return tu::Fixture("sample/ESBC00DNK_R_20201770100_excerpt.rnx"); }
std::string SampleSp3() { return tu::Fixture("sample/GRG0MGXFIN_20201770000_excerpt.SP3"); }

// A new empty folder in the scratch tree.
std::string Folder(const std::string& name) {
  const std::string dir = tu::Scratch(name);
  tu::Run("/bin/rm", {"-rf", dir});
  ::mkdir(dir.c_str(), 0755);
  return dir;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names.push_back(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The sample run with the orbit file and every system written, each to
// <letter>.txt in the folder it runs in.
std::vector<std::string> SampleArgs(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"-r" + SampleObs(), "-e" + SampleSp3()};
  for (const char* s = kSystems; *s; ++s)
    args.push_back(std::string("-f") + static_cast<char>(*s + 'a' - 'A') + *s + ".txt");
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

}  // namespace

// A file-size limit (a full disk is alike) that falls in the heading of the
// first system, mid-row, at the last byte of a system, or in a later
// system: one frame naming the file, exit 1; the files of the systems
// before it whole, its own a prefix of the complete run's file of exactly
// the limit, no file of a later system (or its older file as it was), and
// nothing else in the folder (no core file either). The program ignores the
// limit's signal itself: started with SIGXFSZ at its default, which would
// end the process, the run ends alike, with the frame.
TEST(WriterFaults, FileSizeLimitLeavesWholeFilesAndOneCleanPrefix) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  enum Where { kHeading, kMidRow, kLastByte };
  struct Case {
    std::vector<std::string> extra;  // fewer columns make the systems before small
    char sys;                        // the system whose file meets the limit
    Where where;
    bool older;                      // every output file there before the run
    bool sigDefault = false;         // started with SIGXFSZ at its default
  } cases[] = {
      {{}, 'G', kHeading, false},
      {{}, 'G', kMidRow, false},
      {{}, 'G', kLastByte, true},
      {{"-ogC1C"}, 'R', kMidRow, false},
      {{"-ogC1C"}, 'R', kLastByte, true},
      {{"-ogC1C", "-orC1C"}, 'E', kMidRow, true},
      {{"-ogC1C", "-orC1C", "-oeC1C", "-ocC1C"}, 'S', kLastByte, false},
      {{}, 'G', kMidRow, false, true},
      {{"-ogC1C", "-orC1C"}, 'E', kMidRow, true, true},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(1, c.sys) + " " + std::to_string(c.where) +
                              (c.sigDefault ? " SIGXFSZ default" : "");
    // The complete run, which every file of a failed one is measured against.
    const std::string whole = Folder("fsize_whole");
    tu::RunOptions opt;
    opt.cwd = whole;
    tu::RunResult full = tu::Run(tu::Program(), SampleArgs(c.extra), opt);
    ASSERT_EQ(full.status, 0) << full.err;
    const size_t at = std::string(kSystems).find(c.sys);
    size_t before = 0;  // the largest file of the systems before
    for (size_t k = 0; k < at; ++k)
      before = std::max(before, tu::ReadFile(whole + "/" + kSystems[k] + ".txt").size());
    const std::string mine = tu::ReadFile(whole + "/" + c.sys + ".txt");
    const size_t heading = mine.find('\n', mine.find('\n') + 1) + 1;
    size_t limit = c.where == kHeading ? heading / 2
                   : c.where == kMidRow ? heading + (mine.size() - heading) / 2 + 7
                                        : mine.size() - 1;
    ASSERT_LE(before, limit) << label << ": the limit would fall in an earlier system";
    ASSERT_LT(limit, mine.size()) << label;

    const std::string dir = Folder("fsize_cut");
    if (c.older)
      for (const char* s = kSystems; *s; ++s)
        tu::WriteFile(dir + "/" + *s + ".txt", std::string("older ") + *s + "\n");
    opt.cwd = dir;
    opt.fileSizeLimit = limit;
    opt.fileSizeSignalDefault = c.sigDefault;
    tu::RunResult r = tu::Run(tu::Program(), SampleArgs(c.extra), opt);
    EXPECT_EQ(r.status, 1) << label << " (-1: ended by a signal)";
    const std::string frame = tu::ErrFrame(
        "Velkarn", std::string("Output observation file >") + c.sys + ".txt< could not be written!");
    EXPECT_EQ(tu::Count(r.err, "\n**** "), 1u) << label << "\n" << r.err;
    ASSERT_GE(r.err.size(), frame.size()) << label;
    EXPECT_TRUE(tu::SameText(frame, r.err.substr(r.err.size() - frame.size()))) << label;
    EXPECT_EQ(r.out.find("SUCCESFULLY ENDED"), std::string::npos) << label;

    std::vector<std::string> want;
    for (size_t k = 0; kSystems[k]; ++k) {
      const std::string name = std::string(1, kSystems[k]) + ".txt";
      if (k > at && !c.older) continue;
      want.push_back(name);
      const std::string got = tu::ReadFile(dir + "/" + name);
      if (k < at) {
        EXPECT_TRUE(tu::SameText(tu::ReadFile(whole + "/" + name), got)) << label << " " << name;
      } else if (k == at) {
        EXPECT_EQ(got.size(), limit) << label;
        EXPECT_TRUE(tu::SameText(mine.substr(0, limit), got)) << label;
      } else {
        EXPECT_EQ(got, std::string("older ") + kSystems[k] + "\n") << label << " " << name;
      }
    }
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Names(dir), want) << label;
  }
}

// A run over older output files, as a user repeats a run in its folder or
// runs it again with fewer columns: every older file is emptied before it
// is written, also one longer than the new one, so that the folder holds
// what a run into a new folder writes, byte for byte, and nothing else.
TEST(WriterFaults, RunOverOlderFilesWritesWhatARunIntoNewFilesWrites) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  const std::vector<std::string> fewer = {"-ogC1C", "-orC1C", "-oeC1C",
                                          "-ocC1C", "-osC1C", "-ojC1C"};
  struct Case {
    const char* what;
    std::vector<std::string> older;  // the run that left the older files
    size_t pad;                      // older lines added to each of them
    std::vector<std::string> now;
    bool longer;                     // every older file longer than the new one
  } cases[] = {
      {"the same run again", {}, 0, {}, false},
      {"the same run over its files made longer", {}, 3000, {}, true},
      {"fewer columns over the files of all columns", {}, 0, fewer, true},
  };
  tu::RunOptions opt;
  for (const Case& c : cases) {
    const std::string fresh = Folder("older_fresh");
    opt.cwd = fresh;
    tu::RunResult want = tu::Run(tu::Program(), SampleArgs(c.now), opt);
    ASSERT_EQ(want.status, 0) << c.what << "\n" << want.err;

    const std::string dir = Folder("older_over");
    opt.cwd = dir;
    tu::RunResult before = tu::Run(tu::Program(), SampleArgs(c.older), opt);
    ASSERT_EQ(before.status, 0) << c.what << "\n" << before.err;
    std::string tail;
    for (size_t k = 0; k < c.pad; ++k) tail += "older line " + std::to_string(k) + "\n";
    for (const std::string& n : Names(dir)) {
      const std::string older = tu::ReadFile(dir + "/" + n) + tail;
      const size_t now = tu::ReadFile(fresh + "/" + n).size();
      if (c.longer) {
        ASSERT_GT(older.size(), now) << c.what << " " << n;
      } else {
        ASSERT_EQ(older.size(), now) << c.what << " " << n;
      }
      tu::WriteFile(dir + "/" + n, older);
    }
    tu::RunResult again = tu::Run(tu::Program(), SampleArgs(c.now), opt);
    ASSERT_EQ(again.status, 0) << c.what << "\n" << again.err;
    const std::vector<std::string> names = Names(fresh);
    EXPECT_EQ(Names(dir), names) << c.what;
    for (const std::string& n : names)
      EXPECT_TRUE(tu::SameText(tu::ReadFile(fresh + "/" + n), tu::ReadFile(dir + "/" + n)))
          << c.what << " " << n;
  }
}

namespace {

// A file of 2000 epochs of 1 s with three GPS satellites, whose type list
// names C1A (not a GPS code: a warning in every row), and three GLONASS
// satellites without a channel (in METER mode a warning in every row).
std::string WarningsEverywhere() {
  std::string obs =
      "     3.04           OBSERVATION DATA    M                   RINEX VERSION / TYPE\n"
      "test fixture        Velkarn tests       20000101 000000 UTC PGM / RUN BY / DATE\n"
      "TEST                                                        MARKER NAME\n"
      "  3582105.2910   532589.7313  5232754.8054                  APPROX POSITION XYZ\n"
      "G    3 C1C L1C C1A                                          SYS / # / OBS TYPES\n"
      "R    2 C1C L1C                                              SYS / # / OBS TYPES\n"
      "  2000    01    01    00    00    1.0000000     GPS         TIME OF FIRST OBS\n"
      "                                                            END OF HEADER\n";
  for (int e = 1; e <= 2000; ++e) {
    char line[128];
    std::snprintf(line, sizeof line, "> 2000 01 01 %02d %02d %010.7f  0  6\n", e / 3600,
                  e / 60 % 60, static_cast<double>(e % 60));
    obs += line;
    for (int prn = 1; prn <= 3; ++prn) {
      std::snprintf(line, sizeof line, "G%02d%14.3f 7%14.3f 7%14.3f 7\n", prn, 2e7 + e + prn,
                    1e8 + e * 2.5 + prn, 3.0 * prn);
      obs += line;
    }
    for (int prn = 21; prn <= 23; ++prn) {
      std::snprintf(line, sizeof line, "R%02d%14.3f 6%14.3f 6\n", prn, 2.1e7 + e + prn,
                    1.1e8 + e * 1.5 + prn);
      obs += line;
    }
  }
  // One file per test: the tests may run at the same time.
  const std::string in =
      tu::Scratch(std::string("warnings_everywhere_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rnx");
  tu::WriteFile(in, obs);
  return in;
}

}  // namespace

// Under address-space limits from too small to enough, into a new folder
// and over older files longer than the new ones (where the emptying may
// find no thread to run on): a complete run, with every file as without a
// limit, or the out-of-memory frame alone and exit 1, with each file a
// prefix of the complete run's or the older file as it was; never an
// abort, a signal or another frame.
TEST(WriterFaults, AddressSpaceLimitEndsInACompleteRunOrTheMemoryFrame) {
  if (tu::PlainProgram().empty())
    GTEST_SKIP() << "no program built without sanitizers in this build";
  const std::regex oom(
      "\n\\*\\*\\*\\* Velkarn: Error -> OUT OF MEMORY( while reading file >[^<]*<( at line "
      "[0-9]+)?)?! \\*\\*\\*\\*\n     Exiting Velkarn \\.\\.\\. \n\n");
  // Rows in many parts, with a warning in every row.
  const std::vector<std::string> args = {"-r" + WarningsEverywhere(), "-fgG.txt", "-frR.txt",
                                         "-uMETER"};
  const char* const names[] = {"G.txt", "R.txt"};
  tu::RunOptions opt;
  opt.cwd = Folder("aslimit_whole");
  ASSERT_EQ(tu::Run(tu::PlainProgram(), args, opt).status, 0);
  std::string whole[2], older[2];
  for (int k = 0; k < 2; ++k) {
    whole[k] = tu::ReadFile(opt.cwd + "/" + names[k]);
    while (older[k].size() <= whole[k].size()) older[k] += "older line\n";
  }
  int complete = 0, failed = 0;
  for (size_t mb = 8; mb <= 480; mb += mb / 6 + 1) {
    for (bool over : {false, true}) {
      const std::string label = std::to_string(mb) + " MB" + (over ? " over older files" : "");
      const std::string dir = Folder("aslimit");
      if (over)
        for (int k = 0; k < 2; ++k) tu::WriteFile(dir + "/" + names[k], older[k]);
      opt.cwd = dir;
      opt.addressLimit = mb << 20;
      tu::RunResult r = tu::Run(tu::PlainProgram(), args, opt);
      const std::vector<std::string> there = Names(dir);
      if (r.status == 0) {
        ++complete;
        EXPECT_NE(r.out.find("SUCCESFULLY ENDED"), std::string::npos) << label;
        EXPECT_EQ(r.err.find("**** "), std::string::npos) << label;
        for (int k = 0; k < 2; ++k)
          EXPECT_TRUE(tu::SameText(whole[k], tu::ReadFile(dir + "/" + names[k]))) << label;
        continue;
      }
      ++failed;
      EXPECT_EQ(r.status, 1) << label << " (status -1: a signal)\n" << r.err.substr(0, 2000);
      // The frame alone, after the warnings of the rows written before it.
      const size_t f = r.err.rfind("\n**** ");
      ASSERT_NE(f, std::string::npos) << label;
      EXPECT_TRUE(std::regex_match(r.err.substr(f), oom)) << label << "\n" << r.err.substr(f);
      EXPECT_EQ(tu::Count(r.err, "**** "), 1u) << label;
      for (int k = 0; k < 2; ++k) {
        if (std::find(there.begin(), there.end(), names[k]) == there.end()) continue;
        const std::string got = tu::ReadFile(dir + "/" + names[k]);
        EXPECT_TRUE((over && got == older[k]) || whole[k].compare(0, got.size(), got) == 0)
            << label << " " << names[k] << ": " << got.size() << " bytes";
      }
    }
  }
  // The range reaches from failures to complete runs.
  EXPECT_GT(complete, 0) << args[0];
  EXPECT_GT(failed, 0) << args[0];
}

// An allocation refused after a system's file is opened and before its
// rows are formatted (its table of occurrences, 8 bytes each, a size that
// nothing else of the run asks for), over older files: the memory frame and
// exit 1; the report ends with the heading of that system's statistics,
// the files of the systems before it are whole, and its own older file and
// those after it are as they were, byte for byte.
TEST(WriterFaults, AllocationRefusedBeforeTheRowsLeavesTheOlderFileAsItWas) {
  if (tu::PlainProgram().empty())
    GTEST_SKIP() << "no program built without sanitizers in this build";
  const std::string in = WarningsEverywhere();  // 2000 epochs, G01-G03 and R21-R23
  struct Case {
    std::vector<std::string> extra;
    size_t occurrences;  // of the failing system's satellites
    char sys;
    const char* title;
    const char* rowWarning;  // the first warning of the failing system's rows ("": none)
  } cases[] = {
      {{}, 3 * 2000, 'G', "PRINTING OBSERVATIONS: GPS", "GPS Observation type: 1000"},
      {{"-pG01,G02,R21"}, 2000, 'R', "PRINTING OBSERVATIONS: GLONASS", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-r" + in, "-fgG.txt", "-frR.txt"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    tu::RunOptions opt;
    opt.cwd = Folder("refused_whole");
    const tu::RunResult whole = tu::Run(tu::PlainProgram(), args, opt);
    ASSERT_EQ(whole.status, 0) << c.sys;
    const std::string wholeG = tu::ReadFile(opt.cwd + "/G.txt");
    // The report up to the rule under the failing system's statistics heading.
    const size_t heading = whole.out.find("  SATELLITE", whole.out.find(c.title));
    ASSERT_NE(heading, std::string::npos) << c.sys;
    const std::string outBefore =
        whole.out.substr(0, whole.out.find('\n', whole.out.find('\n', heading) + 1) + 1);

    opt.cwd = Folder("refused");
    const std::string olderG = "older G\n", olderR = "older R\n";
    tu::WriteFile(opt.cwd + "/G.txt", olderG);
    tu::WriteFile(opt.cwd + "/R.txt", olderR);
    opt.env = {std::string("LD_PRELOAD=") + VELKARN_FAILALLOC_LIB,
               "VELKARN_FAILALLOC_SIZE=" + std::to_string(8 * c.occurrences)};
    const tu::RunResult r = tu::Run(tu::PlainProgram(), args, opt);
    EXPECT_EQ(r.status, 1) << c.sys;
    // What the complete run says before the failing system's rows.
    const std::string errBefore =
        *c.rowWarning ? whole.err.substr(0, whole.err.find("\n#### Velkarn: Warning -> " +
                                                          std::string(c.rowWarning)))
                      : whole.err;
    EXPECT_TRUE(tu::SameText(errBefore + tu::ErrFrame("Velkarn", "OUT OF MEMORY!"), r.err)) << c.sys;
    EXPECT_TRUE(tu::SameText(tu::MaskRunClock(outBefore), tu::MaskRunClock(r.out))) << c.sys;
    EXPECT_TRUE(tu::SameText(c.sys == 'G' ? olderG : wholeG, tu::ReadFile(opt.cwd + "/G.txt")))
        << c.sys;
    EXPECT_TRUE(tu::SameText(olderR, tu::ReadFile(opt.cwd + "/R.txt"))) << c.sys;
    EXPECT_EQ(Names(opt.cwd), (std::vector<std::string>{"G.txt", "R.txt"})) << c.sys;
  }
}

// Each allocation of a system's writing refused in turn, over an older
// file and with worker threads: the failure always comes out of the writer
// (main then writes the memory frame), also where a thread is made for the
// rows or for the emptying of the older file, which must then not go on
// without it; the file is then the older file as it was or a prefix of the
// complete one.
TEST(WriterFaults, EachRefusedAllocationOfTheWriterComesOut) {
  const std::string g = tu::Scratch("refused_each_g.txt");
  // 0: the run completed with no allocation refused; 2: the failure came
  // out; 3: an allocation was refused and the run went on.
  auto run = [&](long k) {
    return tu::InChild([&] {
      fpo::SetRowThreads(2);
      Velkarn rp;
      const std::string obs = "-r" + SampleObs(), orb = "-e" + SampleSp3(), fg = "-fg" + g;
      const char* argv[] = {"Velkarn", obs.c_str(), orb.c_str(), fg.c_str()};
      ParseArguments(rp, 4, argv);
      ReadFiles(rp);
      gRefuseAt = k;
      try {
        PrintObs(rp);
      } catch (const std::bad_alloc&) {
        ::_exit(2);
      }
      ::_exit(gRefused ? 3 : 0);
    });
  };
  std::remove(g.c_str());
  ASSERT_EQ(run(0).status, 0);
  const std::string whole = tu::ReadFile(g), older = "older file\n";
  long k = 1;
  for (; k < 100000; ++k) {
    tu::WriteFile(g, older);
    const tu::ChildResult r = run(k);
    if (r.status == 0) break;
    EXPECT_EQ(r.status, 2) << "allocation " << k << " (3: refused, and the run went on)\n"
                           << r.err.substr(0, 2000);
    const std::string got = tu::ReadFile(g);
    EXPECT_TRUE(got == older || whole.compare(0, got.size(), got) == 0)
        << "allocation " << k << ": " << got.size() << " bytes";
  }
  EXPECT_GT(k, 1);
  EXPECT_TRUE(tu::SameText(whole, tu::ReadFile(g)));
}

// An allocation refused while the row workers are made (the state of the
// first worker's std::thread), over an older file: the failure comes out of
// the writer before any row, and the older file is as it was, byte for
// byte, since its emptying begins only once the workers are started. The
// allocation is found by a run that refuses none: the count when the first
// thread that is not the one emptying the older file was made.
TEST(WriterFaults, AllocationRefusedWhileTheRowWorkersAreMadeLeavesTheOlderFile) {
  const std::string in = WarningsEverywhere(), g = tu::Scratch("workers_g.txt");
  const std::string older = "older file, longer than none\n";
  // 0: complete, printing the allocation; 2: the failure came out.
  auto run = [&](long k) {
    return tu::InChild([&] {
      fpo::SetRowThreads(2);
      Velkarn rp;
      const std::string obs = "-r" + in, fg = "-fg" + g;
      const char* argv[] = {"Velkarn", obs.c_str(), fg.c_str()};
      ParseArguments(rp, 3, argv);
      ReadFiles(rp);
      const int before = gThreadsMade;
      gRefuseAt = k;
      try {
        PrintObs(rp);
      } catch (const std::bad_alloc&) {
        ::_exit(2);
      }
      gRefuseAt = 0;
      for (int t = before; t < std::min<int>(gThreadsMade, kMaxThreads); ++t)
        if (t != gEmptyingThread) {
          std::printf("\nfirst row worker made at allocation %ld\n", gAllocsAtThread[t]);
          break;
        }
      std::fflush(stdout);
      ::_exit(0);
    });
  };
  tu::WriteFile(g, older);
  const tu::ChildResult probe = run(LONG_MAX);
  ASSERT_EQ(probe.status, 0) << probe.err.substr(0, 2000);
  const std::string mark = "\nfirst row worker made at allocation ";
  const size_t at = probe.out.rfind(mark);
  ASSERT_NE(at, std::string::npos) << "no row worker made";
  const long k = std::atol(probe.out.c_str() + at + mark.size());
  ASSERT_GT(k, 0);
  tu::WriteFile(g, older);
  const tu::ChildResult r = run(k);
  EXPECT_EQ(r.status, 2) << "allocation " << k;
  EXPECT_TRUE(tu::SameText(older, tu::ReadFile(g)));
}

// The same files, report and standard error with one thread and with
// several, on rows that all warn and satellites of several parts each.
TEST(WriterFaults, SameBytesWithOneThreadAndWithSeveral) {
  const std::string in = WarningsEverywhere();
  std::vector<std::string> files[2];
  tu::ChildResult runs[2];
  const unsigned threads[2] = {1, 6};
  for (int k = 0; k < 2; ++k) {
    const std::string g = tu::Scratch("threads_g.txt"), r = tu::Scratch("threads_r.txt");
    runs[k] = tu::InChild([&] {
      fpo::SetRowThreads(threads[k]);
      Velkarn rp;
      const std::string obs = "-r" + in, fg = "-fg" + g, fr = "-fr" + r;
      const char* argv[] = {"Velkarn", obs.c_str(), fg.c_str(), fr.c_str(), "-uMETER"};
      ParseArguments(rp, 5, argv);
      ReadFiles(rp);
      PrintObs(rp);
    });
    files[k] = {tu::ReadFile(g), tu::ReadFile(r)};
  }
  ASSERT_EQ(runs[0].status, 0) << runs[0].err.substr(0, 2000);
  EXPECT_EQ(runs[1].status, 0);
  // Every row warns: 6000 GPS and 6000 GLONASS warnings at least.
  EXPECT_GE(tu::Count(runs[0].err, "#### Velkarn: Warning -> GPS Observation type: 1000"), 6000u);
  EXPECT_GE(tu::Count(runs[0].err, "#### Velkarn: Warning -> Wavelength for GLONASS"), 6000u);
  EXPECT_TRUE(tu::SameText(runs[0].err, runs[1].err));
  EXPECT_TRUE(tu::SameText(runs[0].out, runs[1].out));
  EXPECT_TRUE(tu::SameText(files[0][0], files[1][0]));
  EXPECT_TRUE(tu::SameText(files[0][1], files[1][1]));
}
