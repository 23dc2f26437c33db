#!/usr/bin/env python3
"""Writes engine/kavrrun.order, the functions a scenario run of kavrrun executes.

The engine program is linked with them side by side (lld's --symbol-ordering-file), so that
a short run touches a few hundred kilobytes of its code instead of pages spread over the whole
program: every first touch of a page costs a fault. The list comes from one run under
callgrind (valgrind) of the ten-year rotation, "Iterations=2 Calibration=0"; the C library's
string and memory routines are added in every variant the processor may choose, and the
resolvers that choose them, which run before main, lead. Names the linker does not find are
passed over, so a list that has grown old only places less.

    bench/kavrrun_order.py build/kavrel/core/kavrrun
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def symbols(program, kinds):
    out = subprocess.run(["nm", program], capture_output=True, text=True, check=True).stdout
    return [f[2] for f in (line.split() for line in out.splitlines()) if len(f) == 3 and f[1] in kinds]


# The program's start, which callgrind calls "(below main)".
BELOW_MAIN = ["_start", "__libc_start_main_impl", "__libc_start_call_main"]


def named(program, addresses):
    """The functions at the addresses callgrind gives for names it has none for."""
    out = subprocess.run(["nm", "-n", program], capture_output=True, text=True, check=True).stdout
    starts = {}
    for f in (line.split() for line in out.splitlines()):
        if len(f) == 3 and f[1] in "tTwW":
            starts.setdefault(int(f[0], 16), f[2])
    return [starts[a] for a in addresses if a in starts]


def executed(program):
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(os.path.join(folder, "core"))
        shutil.copy(program, os.path.join(folder, "core", "kavrrun"))
        shutil.copy(os.path.join(ROOT, "data", "core", "kavrrun.ini"), os.path.join(folder, "core"))
        for ext in ("DAT", "env"):
            shutil.copy(os.path.join(ROOT, "tests", "data", "engine", "tenyear." + ext),
                        os.path.join(folder, "TENYEAR." + ext))
        profile = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + profile,
                        os.path.join(folder, "core", "kavrrun"), "Iterations=2", "Calibration=0",
                        os.path.join(folder, "TENYEAR.DAT")], capture_output=True, check=True)
        names, addresses = set(), set()
        with open(profile) as f:
            for line in f:
                m = re.match(r"c?fn=\(\d+\)(?: (.+))?$", line.rstrip("\n"))
                name = re.sub(r"'\d+$", "", m.group(1)) if m and m.group(1) else ""
                if name.startswith("0x"):
                    addresses.add(int(name, 16))
                elif name == "(below main)":
                    names.update(BELOW_MAIN)
                elif name:
                    names.add(name)
        return sorted(names | set(named(program, addresses)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    functions = set(symbols(program, "tTwW"))
    order, seen = [], set()

    def add(name):
        if name in functions and name not in seen:
            seen.add(name)
            order.append(name)

    for name in symbols(program, "iI"):
        seen.add(name)
        order.append(name)
    for name in executed(program):
        add(name)
        # A variant names its routine; a resolver that ran (strcmp_ifunc) chose one of its routine's
        # variants, which callgrind may not show: the processor under it differs from the real one.
        m = re.match(r"(__\w+?)_(sse2|ssse3|avx2|avx|evex|avx512|erms|unaligned|fma)", name)
        routine = m.group(1) if m else "__" + name[: -len("_ifunc")] if name.endswith("_ifunc") else None
        if routine:
            for variant in sorted(functions):
                if variant.startswith(routine + "_"):
                    add(variant)
    with open(os.path.join(ROOT, "engine", "kavrrun.order"), "w") as f:
        f.write("".join(name + "\n" for name in order))
    print(f"{len(order)} functions", file=sys.stderr)


if __name__ == "__main__":
    main()
