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

usage: bench/vs_converter.py PROGRAM [--runs N] [--day-runs N] [--files 30s,2h,day] [--rerun]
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
    ap.add_argument("--rerun", action="store_true",
                    help="every run in one folder, replacing the files of the run before")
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
        ta, tb, ra, ratio = [], [], [], []
        with tempfile.TemporaryDirectory(dir=SCRATCH) as wd:
            run(ours, wd)  # warm-up: page cache and first-touch costs out of the counted runs
            for k in range(n):
                # A new folder for each run (new output files, as for a new
                # day's file), unless --rerun: the run then replaces the
                # files of the one before, and writes the systems in turn.
                sub = wd if a.rerun else os.path.join(wd, "run%d" % k)
                os.makedirs(sub, exist_ok=True)
                w, rss = run(ours, sub)
                if not a.rerun:
                    shutil.rmtree(sub)  # one run's files at a time on the disk
                ta.append(w)
                ra.append(rss)
                if theirs:
                    wb, _ = run(theirs, wd)
                    tb.append(wb)
                    ratio.append(wb / w)
        rows.append((os.path.basename(obs), size, statistics.median(ta),
                     statistics.median(tb) if tb else None,
                     statistics.median(ratio) if ratio else None, max(ra) * 1024))
        r = rows[-1]
        print("%s: %.1f MB, program %.2f s%s, peak %.1f MB = %.2f x file" % (
            r[0], r[1] / 1e6, r[2],
            (", convbin %.2f s, ratio %.1f x" % (r[3], r[4])) if r[3] else "",
            r[5] / 1e6, r[5] / r[1]), flush=True)
    print()
    print("| file | size | whole run | convbin | ratio | peak memory / file |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        print("| %s | %.1f MB | %.2f s | %s | %s | %.1f MB = %.2f x |" % (
            r[0], r[1] / 1e6, r[2], "%.2f s" % r[3] if r[3] else "-",
            "%.1f x" % r[4] if r[4] else "-", r[5] / 1e6, r[5] / r[1]))


if __name__ == "__main__":
    main()
