#!/usr/bin/env python3
"""The game against the bare repaint program in instructions, which a busy machine does not disturb.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/instructions.py <build dir> [seconds] [other game]

Each program runs under callgrind on the X server, collecting nothing until it is in its steady state:
the game flown from the keyboard as bench/run.py flies it (Enter, then 飛ぶ and 上), bare_repaint a
second after its window shows. Then callgrind counts the instructions of <seconds> of it, in the
program's own process only (not the X server's, nor the kernel's). Under callgrind both run some
fifty times slower and, on a busy machine, miss ticks of their 20 ms timers, so the ratio is taken per
tick of that timer delivered (the game's movement handler, the bare program's read). Then each program again from its start
to its first window (the game's greeting, the bare program's box), all of it counted. The profiles
stay in a temporary folder for callgrind_annotate.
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


def calls(out, function):
    """How often the function was entered, summed over its callers."""
    tree = subprocess.run(["callgrind_annotate", "--tree=calling", "--inclusive=yes", out], capture_output=True,
                          text=True).stdout
    count = 0
    for line in tree.splitlines():
        # The call tree's lines ("  > callee (Nx)"), not the annotated source's ("=> callee (Nx)").
        match = re.search(r"%\)\s+>\s+(.*?)\s\((\d+)x\)", line)
        if match and function in match.group(1):
            count += int(match.group(2))
    return count


# The 20 ms timer's work in each program: the game's movement handler while flying up, the bare
# program's read of its frame.
TICK = {"game": "Form1::tmr上_Timer()", "bare": "QImage::QImage(QString const&, char const*)"}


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


def startup(command, folder, name):
    """Instructions from the start to the first window the X server maps (the game's greeting, the bare
    program's box), counted from the first instruction."""
    out = os.path.join(folder, f"callgrind.startup.{name}.out")
    watch = run.MapWatch()
    try:
        proc = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + command,
                                env=run.ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        watch.wait(1, timeout=120)
        subprocess.run(["callgrind_control", "-d", str(proc.pid)], check=True, capture_output=True)
        proc.terminate()
        proc.wait(timeout=60)
    finally:
        watch.close()
    # The dump at the window is the first part; what came after it, the second, is left out.
    return out + ".1"


def main():
    build = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    other = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    folder = tempfile.mkdtemp(prefix="kasarindo-instructions-")
    profiles = {"bare repaint": bare(build, seconds, folder), "game": game(f"{build}/kasarindo", seconds, folder)}
    if other:
        profiles[other] = game(other, seconds, folder)
    bare_ticks = calls(profiles["bare repaint"], TICK["bare"])
    base = total(profiles["bare repaint"]) / bare_ticks
    print(f"instructions in {seconds:g} s of flight, and a 20 ms tick's share, load {os.getloadavg()[0]:.1f}; "
          f"profiles in {folder}")
    for name, out in profiles.items():
        count = total(out)
        ticks = bare_ticks if name == "bare repaint" else calls(out, TICK["game"])
        print(f"  {name:40} {count / 1e6:9.1f} M in {ticks} ticks of {seconds * 50:.0f}: {count / ticks / 1e3:6.1f} k a tick, "
              f"ratio {count / ticks / base:.2f}")
    starts = {"bare message box": startup([f"{build}/tools/bare_messagebox"], folder, "box"),
              "game": startup([f"{build}/kasarindo"], folder, "game")}
    if other:
        starts[other] = startup([other], folder, "other")
    base = total(starts["bare message box"])
    print(f"instructions from the start to the first window, load {os.getloadavg()[0]:.1f}")
    for name, out in starts.items():
        count = total(out)
        print(f"  {name:40} {count / 1e6:9.1f} M   ratio {count / base:.2f}")


if __name__ == "__main__":
    main()
