#!/usr/bin/env bash
# Builds the program and runs it on the bundled sample: four epochs of a real
# multi-GNSS day (ESBC00DNK, 2020-06-25 01:00-01:30) with an excerpt of the
# same day's GRG orbits. One output file per system goes to build/sample/;
# the run report goes to build/sample/report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELKARN_TESTS=OFF >/dev/null
cmake --build build -j"$jobs" >/dev/null
out=build/sample
mkdir -p "$out"
rm -f "$out"/?.txt "$out"/report.txt
data=tests/data/sample
./build/Velkarn -r"$data/ESBC00DNK_R_20201770100_excerpt.rnx" \
  -e"$data/GRG0MGXFIN_20201770000_excerpt.SP3" \
  -fg"$out/G.txt" -fr"$out/R.txt" -fe"$out/E.txt" -fc"$out/C.txt" \
  -fs"$out/S.txt" -fj"$out/J.txt" -fi"$out/I.txt" >"$out/report.txt"
echo "Run report: $out/report.txt"
for s in G R E C S J I; do
  if [ -f "$out/$s.txt" ]; then echo "System $s observations: $out/$s.txt"; fi
done
