#!/usr/bin/env bash
# Builds the test configuration (sanitizers on) and runs every test, then
# compiles the benchmark programs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELKARN_SANITIZE=ON -DVELKARN_TESTS=ON >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")

# The benchmark programs, compiled in a Release configuration of their own
# and not run (timings want a quiet machine, not a test run): a change that
# breaks one shows here.
cmake -S . -B build-bench-ci -DCMAKE_BUILD_TYPE=Release -DVELKARN_BENCH=ON -DVELKARN_TESTS=OFF >/dev/null
cmake --build build-bench-ci -j"$jobs" --target velkarn_benchmarks
