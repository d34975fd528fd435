#!/usr/bin/env python3
"""Makes a large RINEX 3 observation file for benchmarks: a whole day at 1 s.

Takes a real 30-s daily file and writes, for every second of the day, the
observations of the real epoch that covers it (epoch s // step), with the
epoch time shifted to that second. Only the systems asked for are kept.

usage: make_1hz_day.py INPUT OUTPUT [--systems GREC] [--seconds 86400]
"""
import argparse
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("input")
    ap.add_argument("output")
    ap.add_argument("--systems", default="GREC")
    ap.add_argument("--seconds", type=int, default=86400)
    a = ap.parse_args()
    keep = set(a.systems)

    with open(a.input, "r", newline="") as f:
        lines = f.read().split("\n")
    header = []
    i = 0
    while i < len(lines):
        header.append(lines[i])
        if lines[i][60:].startswith("END OF HEADER"):
            i += 1
            break
        i += 1
    # Epochs of the source: list of satellite-line blocks (kept systems only).
    epochs = []
    while i < len(lines):
        ln = lines[i]
        if ln.startswith(">") and len(ln) > 34 and ln[31] in "01":
            n = int(ln[32:35])
            sats = [s for s in lines[i + 1:i + 1 + n] if s[:1] in keep]
            epochs.append((ln[35:], sats))
            i += 1 + n
        else:
            i += 1
    if not epochs:
        sys.exit("no epochs in " + a.input)
    step = max(1, -(-a.seconds // len(epochs)))

    out_header = []
    for h in header:
        label = h[60:]
        if label.startswith("INTERVAL"):
            h = "%10.3f" % 1.0 + " " * 50 + "INTERVAL"
        if label.startswith("SYS / # / OBS TYPES") and h[:1] not in keep and h[:1] != " ":
            skip = True
        elif label.startswith("SYS / # / OBS TYPES") and h[:1] == " ":
            skip = prev_skip
        else:
            skip = False
        prev_skip = skip
        if not skip:
            out_header.append(h)
    with open(a.output, "w", newline="\n") as o:
        o.write("\n".join(out_header) + "\n")
        bodies = ["\n".join(s) + "\n" if s else "" for _, s in epochs]
        for s in range(a.seconds):
            k = min(s // step, len(epochs) - 1)
            tail, sats = epochs[k]
            hh, mm, ss = s // 3600, (s // 60) % 60, s % 60
            o.write("> 2020 06 25 %02d %02d %02d.0000000  0%3d%s\n" % (hh, mm, ss, len(sats), tail))
            o.write(bodies[k])


if __name__ == "__main__":
    main()
