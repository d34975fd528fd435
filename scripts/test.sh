#!/usr/bin/env bash
# Builds the test configuration (address and undefined-behaviour sanitizers
# on) and runs every test; then builds the writer, its tests and the program
# under the thread sanitizer and runs those tests again; last, compiles the
# benchmark programs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELKARN_SANITIZE=ON -DVELKARN_TESTS=ON >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")

# The writer formats rows on several threads: its tests (and the program
# they run) under the thread sanitizer, which stops a run at a data race.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARN_SANITIZE_THREAD=ON \
  -DVELKARN_TESTS=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target Velkarn app_PartsInOrder_test app_fPrintObs_test \
  app_fPrintObsFaults_test pgminc_ProgramError_test
(cd build-tsan && ctest --output-on-failure -j"$jobs" \
  -R '^(PartsInOrder|PrintObsRun|WriterFaults|MessageCapture)\.')

# The benchmark programs, compiled in a Release configuration of their own
# and not run (timings want a quiet machine, not a test run): a change that
# breaks one shows here.
cmake -S . -B build-bench-ci -DCMAKE_BUILD_TYPE=Release -DVELKARN_BENCH=ON -DVELKARN_TESTS=OFF >/dev/null
cmake --build build-bench-ci -j"$jobs" --target velkarn_benchmarks
