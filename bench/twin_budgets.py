#!/usr/bin/env python3
"""The table in bench/README.md of calibration budgets over the harder twin fields.

Runs build/bench/calibration_bench (or reads the JSON output it wrote with
--benchmark_out=FILE --benchmark_out_format=json) and prints, per budget NIterPSet and
tolerance Ftol, over every twin and seed: the median and worst RMSE of the values written
relative to the noise, how many runs fitted worse than their start, how many wrote nothing,
and the mean time of one calibration of a five- and of a ten-year twin.

    bench/twin_budgets.py [build/bench/calibration_bench | output.json]
"""
import configparser
import json
import os
import statistics
import subprocess
import sys
from collections import defaultdict


def shipped():
    """NIterPSet and Ftol of the shipped engine settings."""
    ini = configparser.ConfigParser(strict=False, inline_comment_prefixes=(";",))
    ini.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "core", "kavrrun.ini"))
    return ini.getint("Price Options", "NIterPSet"), ini.getfloat("Price Options", "Ftol")


def load(source):
    if source.endswith(".json"):
        with open(source) as f:
            return json.load(f)
    out = subprocess.run([source, "--benchmark_filter=TwinCalibration", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "build/bench/calibration_bench"
    runs = [b for b in load(source)["benchmarks"] if b["name"].startswith("TwinCalibration/")]
    budget0, ftol0 = shipped()
    groups = defaultdict(lambda: {"ratios": [], "worse": 0, "kept": 0, "time": defaultdict(list)})
    for b in runs:
        _, twin, budget, ftol = b["name"].split("/")[:4]
        key = (int(budget) or budget0, int(ftol) / 10000 or ftol0)
        g = groups[key]
        g["ratios"] += [b[r] for r in ("r1", "r2", "r3") if r in b]
        g["worse"] += int(b["worse"])
        g["kept"] += int(b["kept"])
        g["time"][int(b["years"])].append(b["real_time"] / 1000.0)  # ms to s

    print("| `NIterPSet` | `Ftol` | RMSE written / noise (median / worst) | worse than start | nothing written "
          "| time 5 years | time 10 years |")
    print("|---|---|---|---|---|---|---|")
    for key in sorted(groups):
        g = groups[key]
        times = {y: statistics.mean(t) for y, t in g["time"].items()}
        mark = " (shipped)" if key == (budget0, ftol0) else ""
        print(f"| {key[0]}{mark} | {key[1]:g} | {statistics.median(g['ratios']):.2f} / {max(g['ratios']):.2f} "
              f"| {g['worse']} of {len(g['ratios'])} | {g['kept']} "
              f"| {times.get(5, 0):.2f} s | {times.get(10, 0):.2f} s |")


if __name__ == "__main__":
    main()
