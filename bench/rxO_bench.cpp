// Reading whole observation files with the five passes of the observation
// file object: the real 30-s daily multi-GNSS file and a generated 1-s day
// (bench/make_1hz_day.py, about 930 MB). Reports the file size, the rate of
// the five passes together (bytes of the file per second of ReadFile) and the
// peak resident memory of one read, taken in a child process so that nothing
// else of the benchmark counts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "Velkarn.h"
#include "fPrintObs.h"
#include "fReadFiles.h"
#include "gnssProc/fSetRFreqC.h"
#include "rinex4/rxO.h"

namespace {

const char kDaily[] = "ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz";

long long FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// A shared file "NAME.gz", decompressed into the build tree once as NAME;
// empty when the shared data are absent.
std::string Decompressed(const std::string& gzName) {
  std::string gz = std::string(VELKARN_SHARED_DATA) + "/" + gzName;
  std::string plain =
      std::string(VELKARN_SCRATCH) + "/" + gzName.substr(0, gzName.size() - 3);
  if (FileSize(gz) < 0) return std::string();
  ::mkdir(VELKARN_SCRATCH, 0755);
  if (FileSize(plain) > 0) return plain;
  std::string cmd = "gzip -dc '" + gz + "' > '" + plain + ".part' && mv '" + plain +
                    ".part' '" + plain + "'";
  return std::system(cmd.c_str()) == 0 ? plain : std::string();
}

// The 30-s daily file.
const std::string& DailyFile() {
  static const std::string path = Decompressed(kDaily);
  return path;
}

// The generated 1-s day (86 400 epochs of G, R, E and C), made once from
// the daily file into the build tree; empty when it cannot be made.
const std::string& OneHzFile() {
  static const std::string path = [] {
    const std::string& src = DailyFile();
    if (src.empty()) return std::string();
    std::string out = std::string(VELKARN_SCRATCH) + "/day_1hz.rnx";
    if (FileSize(out) > 0) return out;
    std::string cmd = "python3 '" + std::string(VELKARN_BENCH_DIR) + "/make_1hz_day.py' '" +
                      src + "' '" + out + ".part' && mv '" + out + ".part' '" + out + "'";
    return std::system(cmd.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

void ReadWhole(const std::string& path) {
  rxO o;
  o.SetFile(path.c_str());
  o.ReadFile();
  benchmark::DoNotOptimize(o.GetNObs());
}

// Resident memory of this process now [bytes].
double ResidentBytes() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Peak resident memory [bytes] of one call of work in a forked child (it
// starts with the benchmark process's pages, a few MB); -1 when the child
// fails.
double PeakBytesOf(const std::function<void()>& work) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    work();
    std::_Exit(0);
  }
  int status = 0;
  struct rusage ru;
  if (pid < 0 || ::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return static_cast<double>(ru.ru_maxrss) * 1024.0;  // ru_maxrss is in kB
}

double PeakBytesOfRead(const std::string& path) {
  return PeakBytesOf([&] { ReadWhole(path); });
}

// Resident memory before any read and the peak of one read of each file,
// taken once, before the timed reads leave freed heap in this process.
void RunSteps(const std::string& obs, bool write);
const std::string& OrbitFile();

// The same for the whole runs (reading alone and with the writing).
struct Peaks {
  double base = 0, daily = -1, oneHz = -1;
  double runDaily[2] = {-1, -1}, runOneHz[2] = {-1, -1};
  Peaks() {
    const std::string& d = DailyFile();
    const std::string& h = OneHzFile();
    base = ResidentBytes();
    if (!d.empty()) daily = PeakBytesOfRead(d);
    if (!h.empty()) oneHz = PeakBytesOfRead(h);
    if (OrbitFile().empty()) return;
    for (int w = 0; w < 2; ++w) {
      if (!d.empty()) runDaily[w] = PeakBytesOf([&] { RunSteps(d, w == 1); });
      if (!h.empty()) runOneHz[w] = PeakBytesOf([&] { RunSteps(h, w == 1); });
    }
  }
};
const Peaks& ThePeaks() {
  static const Peaks p;
  return p;
}

void Measure(benchmark::State& state, const std::string& path, const char* what) {
  if (path.empty()) {
    state.SkipWithError((std::string(what) + " not available: shared data absent or not made")
                            .c_str());
    return;
  }
  const double size = static_cast<double>(FileSize(path));
  const Peaks& pk = ThePeaks();
  const double base = pk.base;
  const double peak = path == DailyFile() ? pk.daily : pk.oneHz;
  // Only the reading is timed: the object is made before and freed after.
  for (auto _ : state) {
    state.PauseTiming();
    auto o = std::make_unique<rxO>();
    o->SetFile(path.c_str());
    state.ResumeTiming();
    o->ReadFile();
    state.PauseTiming();
    benchmark::DoNotOptimize(o->GetNObs());
    o.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(size) * state.iterations());
  // The same rate in decimal megabytes (1e6 bytes) per second ("MB .../s").
  state.counters["MB"] =
      benchmark::Counter(size / 1e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["file_MB"] = size / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak/file"] = peak / size;
  state.counters["base_MB"] = base / 1e6;  // resident before the read, included in the peak
}

void BM_ReadFile_Daily30s(benchmark::State& state) {
  Measure(state, DailyFile(), "the 30-s daily file");
}
BENCHMARK(BM_ReadFile_Daily30s)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadFile_Day1Hz(benchmark::State& state) {
  Measure(state, OneHzFile(), "the generated 1-s day");
}
BENCHMARK(BM_ReadFile_Day1Hz)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// ---------------------------------------------------------------------------
// Whole runs of the program's steps: reading (observation and orbit file)
// with the summaries, then the channel resolution and the files of all
// seven systems with elevation and azimuth. The report goes to /dev/null,
// the files to the build tree. "reading" times the reading step alone, the
// same way, for the ratio.
// ---------------------------------------------------------------------------

const char kOrbit[] = "GRG0MGXFIN_20201770000_01D_15M_ORB.SP3.gz";

const std::string& OrbitFile() {
  static const std::string path = Decompressed(kOrbit);
  return path;
}

// The steps of main after the settings echo, on settings given as options.
void RunSteps(const std::string& obs, bool write) {
  std::ofstream null("/dev/null");
  std::streambuf* keep = std::cout.rdbuf(null.rdbuf());
  {
    Velkarn rp;
    auto opt = [](pChars& p, const std::string& text) { p.Parse(text.c_str(), 0, false, "", ""); };
    opt(rp.rName, obs);
    opt(rp.peFileName, OrbitFile());
    ReadFiles(rp);
    if (write) {
      const std::string dir = std::string(VELKARN_SCRATCH) + "/run_";
      pChars* files[] = {&rp.oFileG, &rp.oFileR, &rp.oFileE, &rp.oFileC,
                         &rp.oFileS, &rp.oFileJ, &rp.oFileI};
      const char* sys = "GRECSJI";
      for (int k = 0; k < 7; ++k) opt(*files[k], dir + sys[k] + ".txt");
      fSetRFreqC<Velkarn>(rp);
      PrintObs(rp);
    }
  }
  std::cout.rdbuf(keep);
}

void MeasureRun(benchmark::State& state, const std::string& path, bool write) {
  if (path.empty() || OrbitFile().empty()) {
    state.SkipWithError("shared data absent or the 1-s day not made");
    return;
  }
  const Peaks& pk = ThePeaks();
  const double peak = path == DailyFile() ? pk.runDaily[write] : pk.runOneHz[write];
  for (auto _ : state) RunSteps(path, write);
  state.counters["file_MB"] = static_cast<double>(FileSize(path)) / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
}

void BM_Run_Daily30s_ReadingOnly(benchmark::State& state) {
  MeasureRun(state, DailyFile(), false);
}
BENCHMARK(BM_Run_Daily30s_ReadingOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Run_Daily30s_Whole(benchmark::State& state) { MeasureRun(state, DailyFile(), true); }
BENCHMARK(BM_Run_Daily30s_Whole)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Run_Day1Hz_ReadingOnly(benchmark::State& state) {
  MeasureRun(state, OneHzFile(), false);
}
BENCHMARK(BM_Run_Day1Hz_ReadingOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Run_Day1Hz_Whole(benchmark::State& state) { MeasureRun(state, OneHzFile(), true); }
BENCHMARK(BM_Run_Day1Hz_Whole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
