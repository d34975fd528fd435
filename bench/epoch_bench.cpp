// The two epoch columns of every output row: mjd to calendar conversion and
// the default calendar and day-number layouts, against the same text made
// with a stream conversion per field.
#include <benchmark/benchmark.h>

#include <iomanip>
#include <sstream>

#include "gdata/mjd.h"
#include "gdata/ymdhms.h"

namespace {

// Thirty-second epochs over a day, with receiver-clock fractions.
mjd Epoch(int k) { return mjd(57803, (k % 2880) * 30.0L + (k % 7) * 0.0013L); }

void BM_mjd2ymdhms(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    ymdhms t = mjd2ymdhms(Epoch(k++));
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_mjd2ymdhms);

void BM_RowEpochColumns(benchmark::State& state) {
  std::ostringstream os;
  int k = 0;
  for (auto _ : state) {
    const mjd e = Epoch(k++);
    os << mjd2ymdhms(e) << e;
    if ((k & 1023) == 0) os.str("");
  }
}
BENCHMARK(BM_RowEpochColumns);

// The same two columns through stream manipulators, one field at a time.
void BM_RowEpochColumnsByStreamFields(benchmark::State& state) {
  std::ostringstream os;
  int k = 0;
  for (auto _ : state) {
    const mjd e = Epoch(k++);
    const ymdhms t = mjd2ymdhms(e);
    os << std::fixed << std::setw(5) << t.GetYear() << "-" << std::setfill('0') << std::setw(2)
       << t.GetMonth() << "-" << std::setw(2) << t.GetDay() << " " << std::setw(2) << t.GetHour()
       << ":" << std::setw(2) << t.GetMinute() << ":" << std::setw(4) << std::setprecision(1)
       << t.GetSecond() << std::setfill(' ') << std::setw(6) << e.GetMJDay() << std::setw(8)
       << e.GetSecond();
    if ((k & 1023) == 0) os.str("");
  }
}
BENCHMARK(BM_RowEpochColumnsByStreamFields);

}  // namespace
