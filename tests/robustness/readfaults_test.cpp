// The whole program meeting a read error in each of its input files, as
// from a failing disk or network share: the observation file in its
// header, at an epoch line, inside an epoch and near its end, in each pass
// that reads it there; the orbit file in its header and in its data; the
// channel file in each of its passes. Every run ends with exit status 1
// and one frame that names the file as the user gave it and the line read
// last; no output file is opened. A stand-in for read(2), loaded into the
// program, makes the reads of the one file fail at the chosen byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testutil.h"

namespace {

const char* const kObs = "obs.rnx";
const char* const kOrbit = "orbit.sp3";
const char* const kChannels = "channels.txt";

std::string Copy(const std::string& dir, const char* name, const std::string& fixture) {
  const std::string text = tu::ReadFile(tu::Fixture(fixture));
  tu::WriteFile(dir + "/" + name, text);
  return text;
}

// The start of the line n lines after the line that starts at `at`.
size_t LinesAfter(const std::string& text, size_t at, int n) {
  while (n-- > 0) at = text.find('\n', at) + 1;
  return at;
}

// The start of line n (from 1).
size_t LineStart(const std::string& text, int n) { return LinesAfter(text, 0, n - 1); }

// The start of the line that holds the first `what` (which must be there).
size_t LineOf(const std::string& text, const std::string& what) {
  const size_t nl = text.rfind('\n', text.find(what));
  return nl == std::string::npos ? 0 : nl + 1;
}

// Runs the program in dir with the stand-in for read(2) and open(2) loaded
// and its settings env.
tu::RunResult RunWithStandIn(const std::string& dir, const std::vector<std::string>& args,
                             const std::vector<std::string>& env, unsigned timeLimit = 0) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  tu::RunOptions opt;
  opt.cwd = dir;
  // The stand-in comes first, before the address sanitizer's runtime.
  opt.env = {std::string("LD_PRELOAD=") + VELKARN_FAILREAD_LIB,
             std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0"};
  opt.env.insert(opt.env.end(), env.begin(), env.end());
  opt.timeLimit = timeLimit;
  return tu::Run(tu::Program(), args, opt);
}

// Runs the program as RunWithStandIn does and checks the frame at place
// with msg: exit status 1, one frame, no report's end, and nothing in dir
// but the inputs.
void ExpectFrame(const std::string& label, const std::string& dir,
                 const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::string& place, const std::string& msg,
                 std::vector<std::string> inputs, unsigned timeLimit = 0) {
  namespace fs = std::filesystem;
  tu::RunResult r = RunWithStandIn(dir, args, env, timeLimit);
  EXPECT_EQ(1, r.status) << label << "\n" << r.err;
  const std::string frame = tu::ErrFrame(place, msg);
  EXPECT_EQ(1u, tu::Count(r.err, "\n**** ")) << label << "\n" << r.err;
  ASSERT_GE(r.err.size(), frame.size()) << label << "\n" << r.err;
  EXPECT_TRUE(tu::SameText(frame, r.err.substr(r.err.size() - frame.size()))) << label;
  EXPECT_EQ(std::string::npos, r.out.find("SUCCESFULLY ENDED")) << label;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  std::sort(inputs.begin(), inputs.end());
  EXPECT_EQ(inputs, names) << label;
}

// The frame of the reads of file (whose bytes are text) failing at failAt
// from the given pass on: what, the file as given and the line read last.
void ExpectReadFault(const std::string& label, const std::string& dir,
                     const std::vector<std::string>& args, const std::string& file,
                     const std::string& text, size_t failAt, int pass, const std::string& place,
                     const std::string& what, std::vector<std::string> inputs) {
  ASSERT_LE(failAt, text.size()) << label;
  const long line =
      static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(failAt), '\n'));
  const std::string named = what + " >" + file + "<";
  const std::string msg = line > 0 ? "Input " + named + " could not be read after line " +
                                         std::to_string(line) + "!"
                                   : "Input " + named + " could not be read at its first line!";
  ExpectFrame(label, dir, args,
              {"VELKARN_FAILREAD_FILE=" + (file[0] == '/' ? file : dir + "/" + file),
               "VELKARN_FAILREAD_AT=" + std::to_string(failAt),
               "VELKARN_FAILREAD_PASS=" + std::to_string(pass)},
              place, msg, std::move(inputs));
}

// The three inputs of the sample run, copied into a fresh dir.
struct SampleRun {
  std::string dir, obs, orbit, channels;
  std::vector<std::string> args;
  explicit SampleRun(const std::string& name) : dir(tu::Scratch(name)) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Lay();
    args = {std::string("-r") + kObs, std::string("-e") + kOrbit, std::string("-c") + kChannels,
            "-fgG.txt", "-frR.txt", "-feE.txt"};
  }
  // The inputs as they are before any change, alone in the folder (a case
  // that failed leaves nothing for the next one).
  void Lay() {
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
    obs = Copy(dir, kObs, "sample/ESBC00DNK_R_20201770100_excerpt.rnx");
    orbit = Copy(dir, kOrbit, "sample/GRG0MGXFIN_20201770000_excerpt.SP3");
    channels = Copy(dir, kChannels, "app/gfc/channels.txt");
  }
  // The output files of a run, taken out of the folder.
  std::string TakeOutputs() const {
    std::string all;
    for (const char* f : {"G.txt", "R.txt", "E.txt"}) {
      all += tu::ReadFile(dir + "/" + f);
      std::filesystem::remove(dir + "/" + f);
    }
    return all;
  }
};

}  // namespace

TEST(ReadFaults, EveryInputEndsTheRunNamingFileAndLine) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  namespace fs = std::filesystem;
  const SampleRun run("readfaults");
  const std::string &dir = run.dir, &obs = run.obs, &orbit = run.orbit,
                    &channels = run.channels;
  const std::vector<std::string>& args = run.args;
  // The run without a fault, which every case reaches into.
  {
    tu::RunOptions opt;
    opt.cwd = dir;
    tu::RunResult ok = tu::Run(tu::Program(), args, opt);
    ASSERT_EQ(0, ok.status) << ok.err;
    for (const char* f : {"G.txt", "R.txt", "E.txt"}) fs::remove(dir + "/" + f);
  }

  // The second epoch line, and its third satellite line.
  const size_t epoch2 = obs.find("\n> 2020", obs.find("\n> 2020") + 1) + 1;
  const size_t inEpoch = LinesAfter(obs, epoch2, 3) + 20;
  // The second line of the Galileo type record, and of the GLONASS slot
  // record (read by the record's own reader of continuation lines).
  const size_t continuation = obs.find("\n       L7Q L8Q") + 1 + 5;
  const size_t slotContinuation = obs.find("\n    R09 -2") + 1;
  // The orbit file's last epoch: a position line within it (the reader
  // looks at each line's first character before it reads the line), and
  // its EOF line.
  const size_t lastEpoch = orbit.rfind("\n*  ") + 1;
  const size_t inLastEpoch = LinesAfter(orbit, lastEpoch, 7);
  const size_t eofLine = orbit.rfind("EOF");
  ASSERT_NE(epoch2, std::string::npos + 1);
  ASSERT_NE(continuation, std::string::npos + 6);
  ASSERT_NE(slotContinuation, std::string::npos + 1);
  ASSERT_EQ('P', orbit[inLastEpoch]);
  ASSERT_EQ(orbit.size() - 4, eofLine);
  const std::string obsWhat = "RINEX OBSERVATION file";
  struct Case {
    const char* label;
    const char* file;
    const std::string* text;
    size_t failAt;
    int pass;  // the pass over the file from which on its reads fail
    const char* place;
    std::string what;
  } cases[] = {
      {"observation file, first byte", kObs, &obs, 0, 1, "Function:   rxO::CheckFormatAndSystems()",
       obsWhat},
      {"observation header", kObs, &obs, LineOf(obs, "MARKER NAME") + 5, 1,
       "Function:   rxO::CheckFormatAndSystems()", obsWhat},
      {"observation header pass", kObs, &obs, LineOf(obs, "MARKER NAME") + 5, 2,
       "Function:   rxO::ReadFile_Header()", obsWhat},
      {"continuation line of a type record", kObs, &obs, continuation, 2,
       "Function:   rxObsType::Set(char*,ifstream&)", obsWhat},
      {"continuation line of the GLONASS slot record", kObs, &obs, slotContinuation, 2,
       "Function:   rxRFreqChannel::Set(char*,ifstream&)", obsWhat},
      {"at an epoch line", kObs, &obs, epoch2, 1, "Function:   rxO::CountREpochs()", obsWhat},
      {"inside an epoch, satellite count", kObs, &obs, inEpoch, 4,
       "Function:   rxO::CountREphSatellites()", obsWhat},
      {"inside an epoch, data", kObs, &obs, inEpoch, 5,
       "Function:   rxEObsData::Set(char*, ifstream&, bool)", obsWhat},
      {"near the end", kObs, &obs, obs.size() - 10, 1, "Function:   rxO::CountREpochs()",
       obsWhat},
      {"at the end", kObs, &obs, obs.size(), 5, "Function:   rxO::ReadFile_Data()", obsWhat},
      {"orbit header", kOrbit, &orbit, LineStart(orbit, 3) + 5, 1, "Function:   sp3::ReadFile()",
       "ORBIT SP3 file"},
      {"orbit data", kOrbit, &orbit, orbit.size() / 2, 1, "Function:   sp3EData::Set()",
       "ORBIT SP3 file"},
      {"orbit file, a line of its last epoch", kOrbit, &orbit, inLastEpoch, 1,
       "Function:   sp3EData::Set()", "ORBIT SP3 file"},
      {"orbit file, its EOF line", kOrbit, &orbit, eofLine, 1, "Function:   sp3EData::Set()",
       "ORBIT SP3 file"},
      {"channel file, count", kChannels, &channels, LineStart(channels, 3) + 4, 1,
       "Function:   rFreqChannel::CountGNSSats()", "GLONASS FREQUENCY CHANNEL FILE"},
      {"channel file, data", kChannels, &channels, LineStart(channels, 4) + 4, 2,
       "Function:   rFreqChannel::ReadGLNFreqChan()", "GLONASS FREQUENCY CHANNEL FILE"},
  };
  for (const Case& c : cases)
    ExpectReadFault(c.label, dir, args, c.file, *c.text, c.failAt, c.pass, c.place, c.what,
                    {kChannels, kObs, kOrbit});
}

// The real 30-s day and its orbit file, failing in the middle, in each pass
// that reads the data: the line named is right over many refills of the
// read buffers.
TEST(ReadFaults, RealDayEndsTheRunNamingTheLine) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  TU_SHARED_OR_SKIP(obsPath, "ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz");
  TU_SHARED_OR_SKIP(orbitPath, "GRG0MGXFIN_20201770000_01D_15M_ORB.SP3.gz");
  namespace fs = std::filesystem;
  const std::string dir = tu::Scratch("readfaults_day");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string obs = tu::ReadFile(obsPath), orbit = tu::ReadFile(orbitPath);
  const std::vector<std::string> args = {"-r" + obsPath, "-e" + orbitPath, "-fgG.txt",
                                         "-frR.txt", "-feE.txt", "-fcC.txt"};
  // Within the satellite lines of an epoch in the middle of the day.
  const size_t mid = obs.find("\n> ", obs.size() / 2) + 200;
  const struct {
    int pass;
    const char* place;
  } passes[] = {{3, "Function:   rxO::CountREpochs()"},
                {4, "Function:   rxO::CountREphSatellites()"},
                {5, "Function:   rxEObsData::Set(char*, ifstream&, bool)"}};
  for (const auto& p : passes)
    ExpectReadFault("day, pass " + std::to_string(p.pass), dir, args, obsPath, obs, mid, p.pass,
                    p.place, "RINEX OBSERVATION file", {});
  ExpectReadFault("orbit of the day", dir, args, orbitPath, orbit, orbit.size() / 2 + 33, 1,
                  "Function:   sp3EData::Set()", "ORBIT SP3 file", {});
  // The orbit file's last epoch: a position line at a 512-byte sector
  // boundary, and the EOF line.
  const size_t lastEpoch = orbit.rfind("\n*  ") + 1;
  size_t sectorLine = LinesAfter(orbit, lastEpoch, 1);
  while (sectorLine % 512 != 0 && sectorLine < orbit.size()) ++sectorLine;
  sectorLine = LinesAfter(orbit, sectorLine, 1);
  ASSERT_EQ('P', orbit[sectorLine]);
  ExpectReadFault("last epoch of the day's orbit", dir, args, orbitPath, orbit, sectorLine, 1,
                  "Function:   sp3EData::Set()", "ORBIT SP3 file", {});
  ExpectReadFault("EOF line of the day's orbit", dir, args, orbitPath, orbit, orbit.rfind("EOF"),
                  1, "Function:   sp3EData::Set()", "ORBIT SP3 file", {});

  // A copy of the orbit file that stopped after ten records of its last
  // epoch.
  const std::string cut = dir + "/cut.sp3";
  tu::WriteFile(cut, orbit.substr(0, LinesAfter(orbit, lastEpoch, 11)));
  const long epochLine = 1 + std::count(orbit.begin(), orbit.begin() + lastEpoch, '\n');
  std::vector<std::string> cutArgs = args;
  cutArgs[1] = "-e" + cut;
  ExpectFrame("day's orbit cut in its last epoch", dir, cutArgs, {}, "Function:   sp3EData::Set()",
              "Unexpected end of ORBIT SP3 file >" + cut +
                  "< - within data section (the epoch of line " + std::to_string(epochLine) +
                  " holds 10 position records, the header lists 75 satellites)!",
              {"cut.sp3"});
  fs::remove(cut);

  // A copy of the day cut to half before the satellites are counted.
  const std::string copy = dir + "/day.rnx";
  tu::WriteFile(copy, obs);
  std::vector<std::string> copyArgs = args;
  copyArgs[0] = "-r" + copy;
  ExpectFrame("day cut before the satellite count", dir, copyArgs,
              {"VELKARN_CHANGE_FILE=" + copy, "VELKARN_CHANGE_PASS=4",
               "VELKARN_CHANGE_HOW=cut:" + std::to_string(obs.size() / 2)},
              "Function:   rxO::CountREphSatellites()",
              "Input RINEX OBSERVATION file >" + copy + "< changed while it was being read!",
              {"day.rnx"});
  fs::remove(copy);
}

// What may happen to an input file while the program reads it: the file
// changed between two passes over it or while a pass reads it, as a file
// rewritten by a logger or a sync tool is (cut, grown, given a new
// modification time, a byte rewritten with its times set back), and its name
// made to stand for something else (the file removed, another file renamed
// over it, a FIFO or a folder made in its place). A stand-in for open(2),
// lseek(2) and read(2) makes the change just before the chosen open of the
// file or the chosen pass over the file the program holds open, or at the
// first read of that pass. The passes are the observation file's five and
// the orbit and channel files' two; the opens before each file's read are
// the argument checks' and its reader's SetFile's (and, for the channel
// file, the check of the output names').
namespace {

struct Change {
  const char* label;
  const char* file;
  const char* trigger;  // "open:N" or "pass:N"
  bool during;          // at the first read after that open or of that pass
  std::string how;
  bool noCtime;  // on a file system that keeps no change time
  // The frame the run ends with, where it ends with one.
  const char* place = "";
  std::string msg;
};

std::vector<std::string> ChangeEnv(const Change& c) {
  const std::string t = c.trigger;
  std::vector<std::string> env = {
      std::string("VELKARN_CHANGE_FILE=") + c.file,
      (t.compare(0, 5, "open:") == 0 ? "VELKARN_CHANGE_OPEN=" : "VELKARN_CHANGE_PASS=") +
          t.substr(t.find(':') + 1),
      "VELKARN_CHANGE_HOW=" + c.how};
  if (c.during) env.push_back("VELKARN_CHANGE_DURING=1");
  if (c.noCtime) env.push_back("VELKARN_NO_CTIME=1");
  return env;
}

// A child that hangs (an open that waits for a FIFO's writer) is ended.
const unsigned kChildSeconds = 60;

}  // namespace

// A change to the file held open, or a name that stands for something else
// when a reader opens its file, ends the run with one frame naming the file
// as given and the pass, or the open, that found it; no output file is
// opened. A file that is no regular file is never waited for.
TEST(ReadFaults, InputChangedOrNotAFileEndsTheRunNamingIt) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  SampleRun run("changedfiles");
  const std::string header = run.obs.substr(0, run.obs.find("\n> ") + 1);
  const std::string lastEpoch = run.obs.substr(run.obs.rfind("\n> ") + 1);
  const std::string half = std::to_string(run.obs.size() / 2);
  const std::string changed = " changed while it was being read!";
  const std::string obsFile = "Input RINEX OBSERVATION file >obs.rnx<";
  const std::string orbitFile = "Input ORBIT SP3 file >orbit.sp3<";
  const std::string channelFile = "Input GLONASS FREQUENCY CHANNEL FILE >channels.txt<";
  const char* const kRead = "Function:   sp3::ReadFile()";
  const char* const kFormat = "Function:   rxO::CheckFormatAndSystems()";
  const char* const kCount = "Function:   rFreqChannel::CountGNSSats()";
  const char* const kChannelData = "Function:   rFreqChannel::ReadGLNFreqChan()";
  const Change cases[] = {
      {"observations cut to the header before the epoch count", kObs, "pass:3", false,
       "cut:" + std::to_string(header.size()), false,
       "Function:   rxO::CountREpochs()", obsFile + changed},
      {"observations cut to half before the data pass", kObs, "pass:5", false, "cut:" + half,
       false, "Function:   rxO::ReadFile_Data()", obsFile + changed},
      {"observations grown by an epoch before the satellite count", kObs, "pass:4", false,
       "add:" + lastEpoch, false, "Function:   rxO::CountREphSatellites()", obsFile + changed},
      {"observations cut to half while the satellites are counted", kObs, "pass:4", true,
       "cut:" + half, false, "Function:   rxO::CountREphSatellites()", obsFile + changed},
      {"observations given a new time while the last pass reads", kObs, "pass:5", true, "touch",
       false, "Function:   rxO::ReadFile_Data()", obsFile + changed},
      // Each part of what is compared, alone: the size, the nanoseconds of
      // the modification time (on a file system without a change time, where
      // these are all there is), and the change time.
      {"observations a byte shorter, the time set back", kObs, "pass:2", false, "shorter", true,
       "Function:   rxO::ReadFile_Header()", obsFile + changed},
      {"observations' time moved by a nanosecond", kObs, "pass:3", false, "nanosecond", true,
       "Function:   rxO::CountREpochs()", obsFile + changed},
      {"observations rewritten in place, both times set back", kObs, "pass:4", false, "inplace",
       false, "Function:   rxO::CountREphSatellites()", obsFile + changed},
      // A change of the file's status alone, as tar sees it too.
      {"observations' mode changed before the data pass", kObs, "pass:5", false, "chmod", false,
       "Function:   rxO::ReadFile_Data()", obsFile + changed},
      {"observations given a new time during the first pass", kObs, "pass:1", true, "touch",
       false, kFormat, obsFile + changed},
      // What stands at the name when the reader opens its file.
      {"a FIFO in the observations' place at the reader's open", kObs, "open:3", false, "fifo",
       false, kFormat, obsFile + " IS NOT A REGULAR FILE!"},
      {"a folder in the observations' place at the reader's open", kObs, "open:3", false,
       "folder", false,
       kFormat, "Input RINEX OBSERVATION file can not be opened - >obs.rnx<: Is a directory!"},
      {"observations removed before the reader's open", kObs, "open:3", false, "remove", false,
       kFormat,
       "Input RINEX OBSERVATION file can not be opened - >obs.rnx<: No such file or directory!"},
      {"a FIFO in the observations' place at SetFile's look", kObs, "open:2", false, "fifo",
       false, "Function:   rxO::SetFile()",
       "Input RINEX OBSERVATION file can not be opened - >obs.rnx<: Not a regular file!"},
      {"a FIFO in the observations' place at the argument check's open", kObs, "open:1", false,
       "fifo", false, "Velkarn", "RINEX FILE >obs.rnx< IS NOT A REGULAR FILE!"},
      {"orbit file cut before its second pass", kOrbit, "pass:2", false, "cut:20000", false,
       kRead, orbitFile + changed},
      {"orbit file given a new time while its last pass reads", kOrbit, "pass:2", true, "touch",
       false, kRead, orbitFile + changed},
      {"a FIFO in the orbit file's place at its reader's open", kOrbit, "open:3", false, "fifo",
       false, kRead, orbitFile + " IS NOT A REGULAR FILE!"},
      {"channel file cut before its second pass", kChannels, "pass:2", false,
       "cut:" + std::to_string(LineStart(run.channels, 3)), false,
       kChannelData, channelFile + changed},
      {"channel file given a new time while its first pass reads", kChannels, "pass:1", true,
       "touch", false, kCount, channelFile + changed},
      {"channel file given a new time while its last pass reads", kChannels, "pass:2", true,
       "touch", false, kChannelData, channelFile + changed},
      {"a folder in the channel file's place at its reader's open", kChannels, "open:4", false,
       "folder", false, kCount,
       "GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED - >channels.txt<: Is a directory!"},
  };
  for (const Change& c : cases) {
    run.Lay();
    std::vector<std::string> inputs;
    for (const char* f : {kChannels, kObs, kOrbit})
      if (c.how != "remove" || std::string(f) != c.file) inputs.push_back(f);
    ExpectFrame(c.label, run.dir, run.args, ChangeEnv(c), c.place, c.msg, inputs,
                kChildSeconds);
  }
}

// Once a reader holds its file open, what its name stands for no longer
// matters: the file removed, another one renamed over it, a FIFO or a folder
// made in its place, before a later pass or while one reads, and the run
// reads the file it opened, whole, as a run without the change does.
TEST(ReadFaults, NameChangedAfterTheOpenLeavesTheRunAsItIs) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  SampleRun run("renamedfiles");
  tu::RunResult clean = RunWithStandIn(run.dir, run.args, {});
  ASSERT_EQ(0, clean.status) << clean.err;
  const std::string want = run.TakeOutputs();
  const Change cases[] = {
      {"observations removed before the header pass", kObs, "pass:2", false, "remove", false, "",
       ""},
      {"observations replaced by a copy before the data pass", kObs, "pass:5", false, "replace",
       false, "", ""},
      {"a FIFO in the observations' place before the epoch count", kObs, "pass:3", false, "fifo",
       false, "", ""},
      {"a folder in the observations' place before the satellite count", kObs, "pass:4", false,
       "folder", false, "", ""},
      {"observations removed while the data pass reads", kObs, "pass:5", true, "remove", false,
       "", ""},
      {"orbit file removed before its second pass", kOrbit, "pass:2", false, "remove", false, "",
       ""},
      {"orbit file replaced by a copy before its second pass", kOrbit, "pass:2", false, "replace",
       false, "", ""},
      {"a FIFO in the channel file's place before its second pass", kChannels, "pass:2", false,
       "fifo", false, "", ""},
  };
  for (const Change& c : cases) {
    run.Lay();
    tu::RunResult r = RunWithStandIn(run.dir, run.args, ChangeEnv(c), kChildSeconds);
    EXPECT_EQ(0, r.status) << c.label << "\n" << r.err;
    EXPECT_EQ(clean.err, r.err) << c.label;
    EXPECT_TRUE(tu::SameText(tu::MaskRunClock(clean.out), tu::MaskRunClock(r.out))) << c.label;
    EXPECT_TRUE(want == run.TakeOutputs()) << c.label;
  }
  // The same stand-in, changing nothing, leaves the run as it is.
  run.Lay();
  tu::RunResult r = RunWithStandIn(run.dir, run.args, {});
  EXPECT_EQ(0, r.status) << r.err;
}

// Reads that a signal interrupts, and reads that give a few bytes at a
// time, as from a slow share, read each input file as a whole: the same
// output files and messages as the run without them.
TEST(ReadFaults, InterruptedAndShortReadsReadTheWholeFile) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  SampleRun run("interrupted");
  tu::RunResult clean = RunWithStandIn(run.dir, run.args, {});
  ASSERT_EQ(0, clean.status) << clean.err;
  const std::string want = run.TakeOutputs();
  ASSERT_FALSE(want.empty());
  for (const char* f : {kObs, kOrbit, kChannels}) {
    tu::RunResult r = RunWithStandIn(
        run.dir, run.args,
        {"VELKARN_FAILREAD_FILE=" + run.dir + "/" + f, "VELKARN_FAILREAD_INTERRUPT=1"});
    EXPECT_EQ(0, r.status) << f << "\n" << r.err;
    EXPECT_EQ(clean.err, r.err) << f;
    EXPECT_TRUE(want == run.TakeOutputs()) << f;
  }
}
