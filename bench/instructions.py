#!/usr/bin/env python3
"""The game against the bare repaint program in instructions, which a busy machine does not disturb.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/instructions.py <build dir> [seconds] [other game]

Each program runs under callgrind on the X server, collecting nothing until it is in its steady state:
the game flown from the keyboard as bench/run.py flies it (Enter, then 飛ぶ and 上), bare_repaint a
second after its window shows. Then callgrind counts the instructions of <seconds> of it, in the
program's own process only (not the X server's, nor the kernel's). Under callgrind both run some
fifty times slower, still within their 20 ms ticks on an idle core. The profiles stay in a temporary
folder for callgrind_annotate.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402


def callgrind(out):
    return ["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}"]


def collect(pid, seconds):
    subprocess.run(["callgrind_control", "-i", "on", str(pid)], check=True, capture_output=True)
    time.sleep(seconds)
    subprocess.run(["callgrind_control", "-i", "off", str(pid)], check=True, capture_output=True)


def total(out):
    summary = subprocess.run(["callgrind_annotate", out], capture_output=True, text=True).stdout
    match = re.search(r"^\s*([\d,]+)\s.*PROGRAM TOTALS", summary, re.M)
    return int(match.group(1).replace(",", ""))


def game(executable, seconds, folder):
    out = os.path.join(folder, f"callgrind.{os.path.basename(os.path.dirname(executable)) or 'game'}.out")
    watch = run.MapWatch()
    try:
        proc, _ = run.start_game(callgrind(out) + [executable], watch)
        time.sleep(2)
        collect(proc.pid, seconds)
        proc.terminate()
        proc.wait(timeout=60)
    finally:
        watch.close()
    return out


def bare(build, seconds, folder):
    out = os.path.join(folder, "callgrind.bare_repaint.out")
    watch = run.MapWatch()
    try:
        proc = subprocess.Popen(callgrind(out) + [f"{build}/tools/bare_repaint", f"{build}/data/gokifu1.bmp",
                                                  str(seconds + 60)],
                                env=run.ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        watch.wait(1, timeout=60)
        time.sleep(1)
        collect(proc.pid, seconds)
        proc.terminate()
        proc.wait(timeout=60)
    finally:
        watch.close()
    return out


def main():
    build = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    other = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    folder = tempfile.mkdtemp(prefix="kasarindo-instructions-")
    profiles = {"bare repaint": bare(build, seconds, folder), "game": game(f"{build}/kasarindo", seconds, folder)}
    if other:
        profiles[other] = game(other, seconds, folder)
    base = total(profiles["bare repaint"])
    print(f"instructions in {seconds:g} s, load {os.getloadavg()[0]:.1f}; profiles in {folder}")
    for name, out in profiles.items():
        count = total(out)
        print(f"  {name:40} {count / 1e6:9.1f} M   ratio {count / base:.2f}")


if __name__ == "__main__":
    main()
