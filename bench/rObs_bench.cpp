// Parse of observation fields and satellite identifiers, the two innermost
// steps of reading an epoch's satellite lines.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gdata/rObs.h"
#include "gdata/rSat.h"

namespace {

const char* const kFields[] = {"  23456789.12316", " 121234567.891 7", "      -1234.567 ",
                               "                ", "        45.250  ", "  20345678.921 8"};
const int kNFields = sizeof kFields / sizeof kFields[0];

void BM_rObsParse(benchmark::State& state) {
  rObs o;
  int k = 0;
  for (auto _ : state) {
    o = kFields[k];
    benchmark::DoNotOptimize(o.obs);
    if (++k == kNFields) k = 0;
  }
}
BENCHMARK(BM_rObsParse);

// The standard conversion of the same 14 value columns, for comparison.
void BM_atofField(benchmark::State& state) {
  char f[15];
  int k = 0;
  for (auto _ : state) {
    for (int i = 0; i < 14; ++i) f[i] = kFields[k][i];
    f[14] = 0;
    benchmark::DoNotOptimize(std::atof(f));
    if (++k == kNFields) k = 0;
  }
}
BENCHMARK(BM_atofField);

void BM_rSatParse(benchmark::State& state) {
  const char* const sats[] = {"G05", "R12", "E31", "C45", " 07", "J02"};
  rSat s;
  int k = 0;
  for (auto _ : state) {
    s = sats[k];
    benchmark::DoNotOptimize(s);
    if (++k == 6) k = 0;
  }
}
BENCHMARK(BM_rSatParse);

}  // namespace
