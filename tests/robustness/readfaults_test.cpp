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

// Runs the program in dir with the reads of file (whose bytes are text)
// failing at failAt from the given pass on, and checks the frame at place:
// what, the file as given and the line read last; exit status 1, one frame,
// no report's end, and nothing in dir but the inputs.
void ExpectReadFault(const std::string& label, const std::string& dir,
                     const std::vector<std::string>& args, const std::string& file,
                     const std::string& text, size_t failAt, int pass, const std::string& place,
                     const std::string& what, std::vector<std::string> inputs) {
  namespace fs = std::filesystem;
  ASSERT_LE(failAt, text.size()) << label;
  const long line =
      static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(failAt), '\n'));
  const std::string named = what + " >" + file + "<";
  const std::string msg = line > 0 ? "Input " + named + " could not be read after line " +
                                         std::to_string(line) + "!"
                                   : "Input " + named + " could not be read at its first line!";
  const char* asan = std::getenv("ASAN_OPTIONS");
  tu::RunOptions opt;
  opt.cwd = dir;
  // The stand-in comes first, before the address sanitizer's runtime.
  opt.env = {std::string("LD_PRELOAD=") + VELKARN_FAILREAD_LIB,
             std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0",
             "VELKARN_FAILREAD_FILE=" + (file[0] == '/' ? file : dir + "/" + file),
             "VELKARN_FAILREAD_AT=" + std::to_string(failAt),
             "VELKARN_FAILREAD_PASS=" + std::to_string(pass)};
  tu::RunResult r = tu::Run(tu::Program(), args, opt);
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

}  // namespace

TEST(ReadFaults, EveryInputEndsTheRunNamingFileAndLine) {
  if (tu::Program().empty()) GTEST_SKIP() << "program not built";
  namespace fs = std::filesystem;
  const std::string dir = tu::Scratch("readfaults");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string obs = Copy(dir, kObs, "sample/ESBC00DNK_R_20201770100_excerpt.rnx");
  const std::string orbit = Copy(dir, kOrbit, "sample/GRG0MGXFIN_20201770000_excerpt.SP3");
  const std::string channels = Copy(dir, kChannels, "app/gfc/channels.txt");
  const std::vector<std::string> args = {std::string("-r") + kObs, std::string("-e") + kOrbit,
                                         std::string("-c") + kChannels, "-fgG.txt", "-frR.txt",
                                         "-feE.txt"};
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
  // The second line of the Galileo type record.
  const size_t continuation = obs.find("\n       L7Q L8Q") + 1 + 5;
  ASSERT_NE(epoch2, std::string::npos + 1);
  ASSERT_NE(continuation, std::string::npos + 6);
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
}
