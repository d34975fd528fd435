#!/usr/bin/env python3
"""Whole runs of the program against a common RINEX converter.

For each observation file it runs, alternately, the program (all seven
systems written, with the orbit file, as a user would run it on a day) and
RTKLIB's `convbin -r rinex -v 3.04 -o out.obs <file>` rewriting the same
file, and prints the median wall time of each, the median of the pairwise
ratios converter / program, and the program's peak resident memory against
the file's size.

The files: the real 30-s day of ../shared/data (decompressed into
build-bench/scratch/), and from it, with bench/make_1hz_day.py, the same day
as 1 Hz for its first two hours and for the whole day (about 930 MB; made
once, never committed).

usage: bench/vs_converter.py PROGRAM [--runs N] [--day-runs N] [--files 30s,2h,day]
Debian's rtklib package brings convbin (apt-get install rtklib); without it
only the program's figures are printed.
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DATA = os.path.join(ROOT, "..", "shared", "data")
SCRATCH = os.path.join(ROOT, "build-bench", "scratch")
OBS30 = "ESBC00DNK_R_20201770000_01D_30S_MO.rnx"
SP3 = "GRG0MGXFIN_20201770000_01D_15M_ORB.SP3"


def plain(name):
    """The decompressed copy of a shared data file, made once."""
    out = os.path.join(SCRATCH, name)
    if not os.path.exists(out):
        with gzip.open(os.path.join(DATA, name + ".gz"), "rb") as f, open(out + ".tmp", "wb") as g:
            shutil.copyfileobj(f, g)
        os.rename(out + ".tmp", out)
    return out


def generated(name, seconds):
    out = os.path.join(SCRATCH, name)
    if not os.path.exists(out):
        cmd = [sys.executable, os.path.join(HERE, "make_1hz_day.py"), plain(OBS30), out + ".tmp"]
        if seconds:
            cmd += ["--seconds", str(seconds)]
        subprocess.run(cmd, check=True)
        os.rename(out + ".tmp", out)
    return out


def run(cmd, cwd):
    """Wall seconds and peak resident kB of one whole process."""
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=cwd, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, ru = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    if status != 0:
        sys.exit("command failed (status %d): %s" % (status, " ".join(cmd)))
    return wall, ru.ru_maxrss


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--day-runs", type=int, default=3)
    ap.add_argument("--files", default="30s,2h,day")
    a = ap.parse_args()
    if not os.path.isdir(DATA):
        print("vs_converter: no ../shared/data; nothing measured")
        return
    os.makedirs(SCRATCH, exist_ok=True)
    prog = os.path.abspath(a.program)
    convbin = shutil.which("convbin")
    if not convbin:
        print("vs_converter: convbin not found (apt-get install rtklib); the program alone")
    sp3 = plain(SP3)
    files = {"30s": lambda: plain(OBS30),
             "2h": lambda: generated("ESBC_1HZ_2H.rnx", 7200),
             "day": lambda: generated("ESBC_1HZ_DAY.rnx", 0)}
    rows = []
    for key in a.files.split(","):
        obs = files[key]()
        size = os.path.getsize(obs)
        n = a.day_runs if key == "day" else a.runs
        ours = [prog, "-r" + obs, "-e" + sp3] + ["-f%s%s.txt" % (s, s) for s in "grecsji"]
        theirs = [convbin, "-r", "rinex", "-v", "3.04", "-o", "out.obs", obs] if convbin else None
        # Two modes: each run into a new folder (new output files, as for a
        # new day's file), and each run repeated in one folder, replacing the
        # files of the run before. Runs alternate with the converter's, and
        # each ratio is taken against the converter's run beside it.
        t = {"new": [], "rerun": []}
        ratio = {"new": [], "rerun": []}
        tb, rss = [], []
        with tempfile.TemporaryDirectory(dir=SCRATCH) as wd:
            again = os.path.join(wd, "again")
            os.makedirs(again)
            run(ours, again)  # warm-up, and the files that the repeated runs replace
            for k in range(n):
                for mode in ("new", "rerun"):
                    sub = again if mode == "rerun" else os.path.join(wd, "run%d" % k)
                    os.makedirs(sub, exist_ok=True)
                    w, r = run(ours, sub)
                    if mode == "new":
                        shutil.rmtree(sub)  # one new run's files at a time on the disk
                    t[mode].append(w)
                    rss.append(r)
                    if theirs:
                        wb, _ = run(theirs, wd)
                        tb.append(wb)
                        ratio[mode].append(wb / w)
        med = statistics.median
        rows.append((os.path.basename(obs), size, med(t["new"]), med(t["rerun"]),
                     med(tb) if tb else None,
                     med(ratio["new"]) if tb else None, med(ratio["rerun"]) if tb else None,
                     max(rss) * 1024))
        r = rows[-1]
        print("%s: %.1f MB, program %.2f s (new files) %.2f s (repeated)%s, peak %.1f MB = %.2f x file"
              % (r[0], r[1] / 1e6, r[2], r[3],
                 (", convbin %.2f s, ratio %.1f x and %.1f x" % (r[4], r[5], r[6])) if r[4] else "",
                 r[7] / 1e6, r[7] / r[1]), flush=True)
    print()
    print("| file | size | new files | repeated | convbin | ratio new | ratio repeated | peak memory |")
    print("|---|---|---|---|---|---|---|---|")
    for r in rows:
        print("| %s | %.1f MB | %.2f s | %.2f s | %s | %s | %s | %.1f MB = %.2f x file |" % (
            r[0], r[1] / 1e6, r[2], r[3], "%.2f s" % r[4] if r[4] else "-",
            "%.1f x" % r[5] if r[5] else "-", "%.1f x" % r[6] if r[6] else "-",
            r[7] / 1e6, r[7] / r[1]))


if __name__ == "__main__":
    main()
