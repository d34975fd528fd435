#!/usr/bin/env bash
# Output check: runs two builds of the program on every real file of the
# shared data folder, in several settings, and compares everything a run
# leaves behind: each written file, the run report (standard output), the
# warnings and errors (standard error) and the exit status. The only texts
# masked are the two that change from run to run: the date and time in the
# title box and the elapsed time of the closing line.
#
# usage: bench/output_check.sh OLD_PROGRAM NEW_PROGRAM [DATA_DIR]
#   DATA_DIR defaults to ../shared/data beside the project; .gz files are
#   decompressed into build-check/data/ of the project (never committed).
# VELKARN_CHECK_OLDER=1 runs every case with older output files in place.
# Prints one line per difference and a closing line "N runs, N identical,
# N different"; exit status 0 only when every run is identical.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
old=$(readlink -f "${1:?usage: output_check.sh OLD NEW [DATA_DIR]}")
new=$(readlink -f "${2:?usage: output_check.sh OLD NEW [DATA_DIR]}")
data=${3:-$here/../shared/data}
if [ ! -d "$data" ]; then
  echo "output_check: no data folder $data; nothing compared"
  exit 0
fi
data=$(cd "$data" && pwd)
work=$here/build-check
mkdir -p "$work/data"

# Plain copies of the compressed files, made once.
for gz in "$data"/*.gz "$data"/bad/*.gz; do
  [ -f "$gz" ] || continue
  out=$work/data/$(basename "$gz" .gz)
  [ -s "$out" ] || gunzip -c "$gz" >"$out"
done
plain() {  # the readable path of a data file given by its plain name
  if [ -f "$data/$1" ]; then echo "$data/$1"; else echo "$work/data/$1"; fi
}

obsfiles=()
for f in "$data"/*; do
  [ -f "$f" ] || continue
  b=$(basename "$f" .gz)
  case "$b" in *.rnx | *.[0-9][0-9][oO] | *.obs) obsfiles+=("$(plain "$b")") ;; esac
done
for f in "$data"/bad/*; do
  b=$(basename "$f")
  case "$b" in *.[0-9][0-9][oO]) obsfiles+=("$f") ;; esac
done
# Extra observation files to compare (generated high-rate days, say).
for f in ${VELKARN_CHECK_EXTRA:-}; do obsfiles+=("$f"); done

sp3_177=$(plain GRG0MGXFIN_20201770000_01D_15M_ORB.SP3)
sp3_176=$(plain GRG0MGXFIN_20201760000_01D_15M_ORB.SP3)
sp3_cod=$(plain COD0MGXFIN_20230500000_01D_05M_ORB.SP3)
chan=$here/tests/data/app/gfc/channels.txt
allsys="-fgG.txt -frR.txt -feE.txt -fcC.txt -fsS.txt -fjJ.txt -fiI.txt"

# The settings each observation file is run in, one line each.
cases() {
  local obs=$1
  echo "-r$obs"
  echo "-r$obs $allsys"
  echo "-r$obs $allsys -uMETER"
  echo "-r$obs -e$sp3_177 $allsys"
  echo "-r$obs -e$sp3_177 $allsys -uMETER -v"
  echo "-r$obs -e$sp3_176 $allsys -uCYCLE"
  echo "-r$obs -e$sp3_cod $allsys -uMETER"
  echo "-r$obs -c$chan $allsys -uMETER"
  echo "-r$obs -e$sp3_177 $allsys -ti300 -tr0.5"
  echo "-r$obs -e$sp3_177 -pG05,G12,R01,E11,C20 -ogC1C,L1C,S1C -orL1C,C1C -fgG.txt -frR.txt -feE.txt -fcC.txt"
  echo "-r$obs $allsys -ts2020-06-25,06:00:00.0 -te2020-06-25,07:00:00.0 -uMETER"
}

mask() {  # the texts that change from run to run
  sed -E -e 's/DATE: [0-9]{4}-[0-9]{2}-[0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2}/DATE: (masked)/' \
    -e 's/\[ *[0-9]+h +[0-9]+m +[0-9.]+s\]/[(masked)]/' "$1"
}

runone() {  # runone PROGRAM DIR ARGS...: the run's outputs in DIR
  local prog=$1 dir=$2
  shift 2
  rm -rf "$dir" && mkdir -p "$dir"
  # VELKARN_CHECK_OLDER=1: every system's output file is there before the
  # run (a run repeated in its folder), holding one line of older text.
  if [ -n "${VELKARN_CHECK_OLDER:-}" ]; then
    for s in G R E C S J I; do echo "older $s" >"$dir/$s.txt"; done
  fi
  (cd "$dir" && "$prog" "$@" >stdout.raw 2>stderr.raw </dev/null; echo $? >status)
  mask "$dir/stdout.raw" >"$dir/stdout" && mask "$dir/stderr.raw" >"$dir/stderr"
  rm -f "$dir/stdout.raw" "$dir/stderr.raw"
}

runs=0
same=0
for obs in "${obsfiles[@]}"; do
  while IFS= read -r line; do
    read -r -a args <<<"$line"
    runone "$old" "$work/old" "${args[@]}"
    runone "$new" "$work/new" "${args[@]}"
    runs=$((runs + 1))
    if diff -r -q "$work/old" "$work/new" >"$work/diff.txt" 2>&1; then
      same=$((same + 1))
    else
      echo "DIFFERENT: $line"
      sed 's/^/    /' "$work/diff.txt"
    fi
  done < <(cases "$obs")
done
echo "$runs runs, $same identical, $((runs - same)) different"
[ "$runs" -eq "$same" ]
