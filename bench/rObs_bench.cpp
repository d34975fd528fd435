// Parse of observation fields and satellite identifiers, the two innermost
// steps of reading an epoch's satellite lines, and the fixed-notation text
// of a kept value, the innermost step of writing a row.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "functions/FormatFixed.h"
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

// The values of the parsed fields, each formatted in turn by format(buf, o).
template <class Format>
void FormatValues(benchmark::State& state, Format format) {
  rObs o[kNFields];
  for (int k = 0; k < kNFields; ++k) o[k] = kFields[k];
  char buf[64];
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format(buf, o[k]));
    benchmark::DoNotOptimize(buf);
    if (++k == kNFields) k = 0;
  }
}

// As the row writer formats a value: the packed value converted, then its
// 14-character text with three decimals.
void BM_FormatObsValue(benchmark::State& state) {
  FormatValues(state, [](char* buf, const rObs& o) { return FormatFixed(buf, o.obs, 14, 3); });
}
BENCHMARK(BM_FormatObsValue);

// The same text from printf, for comparison.
void BM_snprintfObsValue(benchmark::State& state) {
  FormatValues(state, [](char* buf, const rObs& o) {
    return std::snprintf(buf, 64, "%14.3Lf", o.GetObs());
  });
}
BENCHMARK(BM_snprintfObsValue);

}  // namespace
