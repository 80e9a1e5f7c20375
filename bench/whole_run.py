#!/usr/bin/env python3
"""A whole run of veldran against its floor.

Runs the heaviest typed session (60 plies, every matrix, Navier 50) as
    sh -c 'PROGRAM <keys | cat >/dev/null'
for veldran and for floor_run (which only reads the keystrokes and writes the
same screen and report bytes), interleaved, and prints the median wall time of
each and their ratio.

    bench/whole_run.py [BUILD_DIR] [RUNS] [FOLDER]

BUILD_DIR defaults to build-release, RUNS to 300, FOLDER (where the runs
write their files) to the system's temporary folder.  Both programs replace
answer.txt on every run, and veldran its three data files too: on a journaling
file system that flushes a file renamed over another (ext4's auto_da_alloc)
those replacements weigh more than on a file system in memory (/dev/shm).
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build-release"))
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
veldran = os.path.join(build, "veldran")
floor = os.path.join(build, "bench", "floor_run")
keys = os.path.join(here, "heaviest.keys")

work = tempfile.mkdtemp(prefix="veldran-whole-run-", dir=sys.argv[3] if len(sys.argv) > 3 else None)
try:
    vdir, fdir = os.path.join(work, "veldran"), os.path.join(work, "floor")
    os.mkdir(vdir)
    os.mkdir(fdir)
    screen = os.path.join(work, "screen")
    with open(keys, "rb") as k, open(screen, "wb") as out:
        subprocess.run([veldran], stdin=k, stdout=out, cwd=vdir, check=True)
    report = os.path.join(work, "report")
    shutil.copy(os.path.join(vdir, "answer.txt"), report)
    with open(keys, "rb") as k:
        got = subprocess.run([floor, screen, report], stdin=k, capture_output=True, cwd=fdir,
                             check=True).stdout
    with open(screen, "rb") as s, open(os.path.join(fdir, "answer.txt"), "rb") as a:
        assert got == s.read() and a.read() == open(report, "rb").read(), "floor bytes differ"

    def command(program):
        return f"'{program}' <'{keys}' | cat >/dev/null"

    commands = [(vdir, command(veldran)), (fdir, command(floor + "' '" + screen + "' '" + report))]
    times = [[], []]
    for _ in range(runs):
        for which, (cwd, cmd) in enumerate(commands):
            t0 = time.perf_counter()
            subprocess.run(["sh", "-c", cmd], cwd=cwd, check=True)
            times[which].append(time.perf_counter() - t0)
    v, f = statistics.median(times[0]), statistics.median(times[1])
    print(f"veldran {v * 1e3:.3f} ms, floor {f * 1e3:.3f} ms (medians of {runs} interleaved runs)")
    print(f"ratio {v / f:.3f}")
finally:
    shutil.rmtree(work)
