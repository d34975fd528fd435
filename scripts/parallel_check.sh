#!/usr/bin/env bash
# Runs a built test tree the way that shows tests that race:
#  1. rounds of: the build's scratch folder emptied (its decompressed copies
#     of the shared data included), then every test at once in a random
#     order (ctest -j, --schedule-random);
#  2. for each test program, its tests split into two halves run side by
#     side as two processes, several times over (the first time from an
#     empty scratch folder).
# Prints a line per round and per program and exits 1 when any run failed.
#
#   scripts/parallel_check.sh BUILD_DIR [ROUNDS] [PAIRS]
set -uo pipefail
build=${1:?usage: $0 BUILD_DIR [ROUNDS] [PAIRS]}
rounds=${2:-10}
pairs=${3:-5}
jobs=$(nproc 2>/dev/null || echo 4)
build=$(cd "$build" && pwd)
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
failed=0

for ((i = 1; i <= rounds; i++)); do
  rm -rf "$build/scratch" && mkdir -p "$build/scratch"
  if (cd "$build" && ctest -j"$jobs" --schedule-random >"$log/ctest.$i" 2>&1); then
    echo "round $i: $(grep -E 'tests passed' "$log/ctest.$i")"
  else
    failed=1
    echo "round $i: FAILED"
    sed -n '/The following tests FAILED/,$p' "$log/ctest.$i"
  fi
done

# The environment ctest gives the tests (the sanitizers' options).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:exitcode=66
for prog in "$build"/tests/*_test; do
  [ -x "$prog" ] || continue
  name=$(basename "$prog")
  # The full test names, one a line ("Suite." lines, then "  Test" lines).
  mapfile -t tests < <("$prog" --gtest_list_tests | awk '
    /^[^ ]/ { suite = $1; next }
    { print suite $1 }')
  [ ${#tests[@]} -ge 2 ] || continue
  a="" b=""
  for ((k = 0; k < ${#tests[@]}; k++)); do
    if ((k % 2 == 0)); then a+="${tests[k]}:"; else b+="${tests[k]}:"; fi
  done
  bad=0
  for ((p = 1; p <= pairs; p++)); do
    # The first pair also makes the shared copies from an empty folder.
    if ((p == 1)); then rm -rf "$build/scratch" && mkdir -p "$build/scratch"; fi
    (cd "$build/scratch" && "$prog" --gtest_filter="$a" >"$log/$name.a" 2>&1) &
    pa=$!
    (cd "$build/scratch" && "$prog" --gtest_filter="$b" >"$log/$name.b" 2>&1) &
    pb=$!
    wait $pa || { bad=1; cp "$log/$name.a" "$log/$name.failed"; }
    wait $pb || { bad=1; cp "$log/$name.b" "$log/$name.failed"; }
  done
  if ((bad)); then
    failed=1
    echo "$name: FAILED side by side"
    grep -E '^\[  FAILED  \]|Failure' "$log/$name.failed" | head -20
  else
    echo "$name: ${#tests[@]} tests in two halves side by side, $pairs times: passed"
  fi
done
exit $failed
