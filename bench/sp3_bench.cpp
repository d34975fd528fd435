// SP3 orbit file: reading the multi-GNSS 5-minute day, one position
// computation (12-point Lagrange with velocity, 4-point clock), and the
// read-only positions of the row writer (every listed satellite at one
// epoch, the weights kept between them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "igsforms/sp3.h"

namespace {

// Decompressed copy of the shared 5-minute file in the scratch folder.
std::string CodFile() {
  static std::string path;
  if (!path.empty()) return path;
  std::string src = std::string(VELKARN_SHARED_DATA) + "/COD0MGXFIN_20230500000_01D_05M_ORB.SP3.gz";
  std::string dst = std::string(VELKARN_SCRATCH) + "/COD0MGXFIN_20230500000_01D_05M_ORB.SP3";
  std::string cmd = "mkdir -p '" + std::string(VELKARN_SCRATCH) + "' && gzip -dc '" + src +
                    "' > '" + dst + "'";
  if (std::system(cmd.c_str()) != 0) return "";
  path = dst;
  return path;
}

void BM_ReadMultiGnssDay(benchmark::State& state) {
  std::string f = CodFile();
  if (f.empty()) {
    state.SkipWithError("shared SP3 file not found");
    return;
  }
  for (auto _ : state) {
    sp3 s;
    s.SetInterpolation();
    s.SetFile(f.c_str());
    s.ReadFile();
    benchmark::DoNotOptimize(s.GetNEph());
  }
}
BENCHMARK(BM_ReadMultiGnssDay)->Unit(benchmark::kMillisecond);

// Reads the shared 5-minute file into s; false (the benchmark skipped) when
// it is absent.
bool ReadCod(sp3& s, benchmark::State& state) {
  std::string f = CodFile();
  if (f.empty()) {
    state.SkipWithError("shared SP3 file not found");
    return false;
  }
  s.SetInterpolation();
  s.SetFile(f.c_str());
  s.ReadFile();
  return true;
}

void BM_OnePosition(benchmark::State& state) {
  sp3 s;
  if (!ReadCod(s, state)) return;
  rSat g;
  g = "E12";
  mjd t = s.GetStartEpoch();
  t += 43321.5L;
  xyz x, v;
  for (auto _ : state) {
    s.CalcSatPosition(g, t, x, v);
    benchmark::DoNotOptimize(x);
  }
  if (!s.GetPositionStatus()) state.SkipWithError("no position");
}
BENCHMARK(BM_OnePosition)->Unit(benchmark::kMicrosecond);

void BM_PositionsAtOneEpoch(benchmark::State& state) {
  sp3 s;
  if (!ReadCod(s, state)) return;
  myList<rSat> sats;
  s.GetSats(sats);
  mjd t = s.GetStartEpoch();
  t += 43321.5L;
  sp3::PositionWeights w;
  xyz x;
  long found = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < sats.Length(); ++i) {
      found += s.PositionAt(sats(i), t, x, w, false);
      benchmark::DoNotOptimize(x);
    }
  }
  if (found == 0) state.SkipWithError("no position");
  state.SetItemsProcessed(state.iterations() * sats.Length());
}
BENCHMARK(BM_PositionsAtOneEpoch)->Unit(benchmark::kMicrosecond);

}  // namespace
