// Reading the epochs of a real daily observation file (2880 epochs, six
// systems) into epoch records, as the observation file's data pass does;
// reports epochs per second and the heap bytes of a read record.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "functions/LineReader.h"
#include "rinex4/rxDataSum.h"
#include "rinex4/rxEObsData.h"
#include "rinex4/rxObsType.h"

namespace {

// Measures how fast the epochs of a daily file are parsed, with disk access and decompression kept
// out of the timing. Input unpacks the file, reads the needed header records, holds the data
// section in memory and counts the satellites per system of each epoch. The benchmark then parses
// that text afresh in each iteration, giving each record its counts before calling Set. Both
// passes must select the same epoch lines, because counts are matched to records by position.
const char kFile[] = "ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz";

// The file's type lists, clock flag, data section and per-epoch counts.
struct Input {
  // Indexed in the order GRECSJI, as are the counts and the arguments passed to Set.
  rxObsType t[7];
  bool clk = false;
  std::string data;  // the data section (after END OF HEADER)
  struct Counts {
    int16_t n[7];
  };
  std::vector<Counts> counts;  // satellite lines per system of each epoch
  bool ok = false;

  Input() {
    std::string gz = std::string(VELKARN_SHARED_DATA) + "/" + kFile;
    std::string plain = std::string(VELKARN_SCRATCH) + "/rxEObsData_bench.rnx";
    ::mkdir(VELKARN_SCRATCH, 0755);
    std::string cmd = "gzip -dc '" + gz + "' > '" + plain + "' 2>/dev/null";
    // A failed unpacking, for instance of an absent file, leaves ok false, and the benchmark is
    // then skipped with an error.
    if (std::system(cmd.c_str()) != 0) return;
    const char* letters = "GRECSJI";
    for (int s = 0; s < 7; ++s) t[s].SetSystem(letters[s]);
    std::ifstream in(plain);
    char line[2048];
    while (ReadLine(in, line, 2047) == LineRead::Ok) {
      std::string l = line;
      std::string label = l.size() > 60 ? l.substr(60) : "";
      if (label.find("END OF HEADER") != std::string::npos) break;
      // Without the test of line[0], strchr would match the terminator of letters for an empty
      // line and give index 7, past the end of t.
      const char* p = line[0] ? std::strchr(letters, line[0]) : nullptr;
      if (p && label.find("SYS / # / OBS TYPES") != std::string::npos) t[p - letters].Set(line, in);
      if (label.find("RCV CLOCK OFFS APPL") != std::string::npos) clk = std::atoi(line) == 1;
    }
    // The loop stopped at END OF HEADER, so what remains in the stream is the data section.
    std::ostringstream rest;
    rest << in.rdbuf();
    data = rest.str();
    // The counting pass.
    std::istringstream d(data);
    std::string l;
    while (std::getline(d, l)) {
      // Accepts epoch lines with flag 0 or 1 in column 32, the same condition as the timed loop.
      if (l.size() < 32 || l[0] != '>' || (l[31] != '0' && l[31] != '1')) continue;
      Counts c = {{0, 0, 0, 0, 0, 0, 0}};
      int n = std::atoi(l.c_str() + 32);
      // i < n is tested before getline, so the next epoch line is not consumed.
      for (int i = 0; i < n && std::getline(d, l); ++i) {
        const char* q = l.empty() ? nullptr : std::strchr(letters, l[0]);
        if (q && *q) ++c.n[q - letters];
      }
      counts.push_back(c);
    }
    ok = !counts.empty();
  }
};

const Input& TheInput() {
  // Built on the first call and then shared, since the library may run the benchmark function
  // several times to settle the iteration count.
  static const Input in;
  return in;
}

// Heap bytes of a read record: its element storage (the heads are in the
// record itself).
size_t HeapBytes(rxEObsData& e) {
  size_t b = 0;
  for (const myList<rSat>* l : {&e.Sat, &e.SatG, &e.SatR, &e.SatE, &e.SatC, &e.SatS, &e.SatJ,
                                &e.SatI})
    b += static_cast<size_t>(l->Length()) * sizeof(rSat);
  // The scan of 9000 candidate codes runs once; later calls reuse the list.
  static const std::vector<int> codes = [] {
    std::vector<int> v;
    for (int code = 1000; code < 10000; ++code)
      if (rxObsType::CatalogueIndex(code) >= 0) v.push_back(code);
    return v;
  }();
  for (int code : codes)
    for (const char* p = "GRECSJI"; *p; ++p)
      if (const myList<rObs>* l = e.GetObsList(*p, code))
        b += static_cast<size_t>(l->Length()) * sizeof(rObs);
  return b;
}

void BM_ReadDailyFile(benchmark::State& state) {
  const Input& inp = TheInput();
  if (!inp.ok) {
    state.SkipWithError("shared data file not found");
    return;
  }
  // Local copies are passed to Set, as the shared input is const.
  rxObsType t[7];
  for (int s = 0; s < 7; ++s) t[s] = inp.t[s];
  int32_t n = static_cast<int32_t>(inp.counts.size());
  int64_t lines = 0;
  size_t heap = 0;
  // Records, sums and stream are new in each iteration, so building and destroying them is part of
  // the measured time.
  for (auto _ : state) {
    myList<rxEObsData> ep;
    ep.Resize(n, 1);
    rxDataSum sum;
    std::istringstream d(inp.data);
    char line[2048];
    int32_t k = 0;
    while (ReadLine(d, line, 2047) == LineRead::Ok) {
      if (line[0] != '>' || std::strlen(line) < 32 || (line[31] != '0' && line[31] != '1'))
        continue;
      rxEObsData& e = ep(k);
      const int16_t* c = inp.counts[k].n;
      e.nSatG = c[0], e.nSatR = c[1], e.nSatE = c[2], e.nSatC = c[3];
      e.nSatS = c[4], e.nSatJ = c[5], e.nSatI = c[6];
      e.Set(line, d, inp.clk, sum, t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
      ++k;
    }
    lines = sum.nSat;
    // The heap count walks every record and would distort the result if it were timed. It restarts
    // at 0, so the figure reported is that of the last iteration.
    state.PauseTiming();
    heap = 0;
    for (int32_t i = 0; i < n; ++i) heap += HeapBytes(ep(i));
    state.ResumeTiming();
  }
  state.counters["epochs"] = n;
  // kIsRate divides by the elapsed time: 2880 epochs in 10 iterations over 2 s would give 14400
  // per second.
  state.counters["epochs/s"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  state.counters["record_bytes"] = sizeof(rxEObsData);
  // n is not zero here, because ok requires at least one counted epoch.
  state.counters["heap_bytes/epoch"] = static_cast<double>(heap) / n;
}
BENCHMARK(BM_ReadDailyFile)->Unit(benchmark::kMillisecond);

}  // namespace
