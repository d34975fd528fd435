// Elevation and azimuth of one output row: the receiver position is turned
// into geodetic coordinates anew on every call.
#include <benchmark/benchmark.h>

#include "gdata/eaPos.h"
#include "gdata/xyz_flh.h"

static void BM_EaPosSet(benchmark::State& state) {
  elipsoid el;
  el.Set(elipsoidns::GRS80);
  const xyz rec(3582105.2910L, 532589.7313L, 5232754.8054L);
  xyz sat(15600000, 7540000, 20140000);
  eaPos p;
  for (auto _ : state) {
    p.Set(rec, sat, el);
    benchmark::DoNotOptimize(p);
    sat.SetX(sat.GetX() + 1);
  }
}
BENCHMARK(BM_EaPosSet);

static void BM_Xyz2Flh(benchmark::State& state) {
  elipsoid el;
  el.Set(elipsoidns::GRS80);
  xyz rec(3582105.2910L, 532589.7313L, 5232754.8054L);
  for (auto _ : state) {
    flh g = xyz2flh(rec, el);
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_Xyz2Flh);
