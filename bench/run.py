#!/usr/bin/env python3
"""The game against bare Qt programs on a real X server, as ratios measured in the same run.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/run.py <build dir> [rounds] [seconds] [other build dir]

Each round runs, one after the other (the order turns every round, so that a busy machine weighs on
all of them alike):
  - build/kasarindo: start-up to the greeting, then Enter, then 飛ぶ and 上 from the keyboard; the CPU
    it uses in the next <seconds> of flight (the cockroach reaches the top wall after 0.7 s and stays
    there, wings beating, the old man laughing, the spray chasing), and its peak memory;
  - bare_messagebox: start-up to its box, and its peak memory;
  - bare_repaint: the CPU of a bare window repainting an 85 x 77 picture read afresh 50 times a
    second, over the same <seconds>, and the delivery times of its 20 ms timer;
  - bench_flight: the game again, flown the same way, logging when its 20 ms movement timer ticks;
  - five more start-ups of the game and of bare_messagebox in turn, each ended once its window shows.
An other build folder (of an earlier version, say) has its game flown the same way in every round, its
CPU, wakeups, memory and start-up compared too, and its timer probe run beside this build's.
Wakeups are the voluntary context switches of the main thread a second: each time it sleeps in the event
loop and is woken again. CPU is the scheduler's run time of all the process's threads (/proc/<pid>/task/*/schedstat), with
utime + stime from /proc/<pid>/stat beside it; peak memory is VmHWM; start-up is the time from starting
the program to the X server mapping its first window. Needs xdotool and xev (x11-utils).
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
ENV = dict(os.environ, QT_QPA_PLATFORM="xcb")


class MapWatch:
    """Times the windows the X server maps, from the root window's substructure events."""

    def __init__(self):
        self.maps = []
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, text=True, errors="replace")
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.2)

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith("MapNotify"):
                self.maps.append(time.monotonic())

    def wait(self, count, timeout=20):
        deadline = time.monotonic() + timeout
        while len(self.maps) < count:
            if time.monotonic() > deadline:
                raise RuntimeError("no window appeared")
            time.sleep(0.002)
        return self.maps[count - 1]

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def cpu_seconds(pid):
    """utime + stime of the process, and the same to the nanosecond from the scheduler's own count
    summed over its threads: the clock-tick figure moves in steps of 10 ms, too coarse for a program
    that uses a few per cent of a core."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND
    ns = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                ns += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass
    return ticks, ns / 1e9


def cpu_used(pid, before):
    after = cpu_seconds(pid)
    return after[0] - before[0], after[1] - before[1]


def wakeups(pid):
    """Voluntary context switches of the main thread so far."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=False).stdout.split()


def window_of_width(width, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for wid in xdotool("search", "--name", "^カサリンド$"):
            shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True,
                                   text=True).stdout
            if f"WIDTH={width}\n" in shell:
                return wid
        time.sleep(0.02)
    raise RuntimeError(f"no window {width} pixels wide")


def start_game(command, watch):
    """Starts the game, answers the greeting and takes off upwards; returns (process, start-up s)."""
    launched = time.monotonic()
    proc = subprocess.Popen(command, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    startup = watch.wait(1) - launched
    time.sleep(0.3)
    box = xdotool("search", "--name", "^カサリンド$")[0]
    xdotool("windowfocus", "--sync", box, "key", "Return")
    main = window_of_width(789)
    time.sleep(0.3)
    xdotool("windowfocus", "--sync", main)
    # The focus starts on the bottom-right pad button: ten Tabs reach 飛ぶ, two back reach 上.
    xdotool("key", "--delay", "20", *["Tab"] * 10, "space", "shift+Tab", "shift+Tab", "space")
    return proc, startup


def run_game(executable, seconds):
    watch = MapWatch()
    try:
        proc, startup = start_game([executable], watch)
        cpu0 = cpu_seconds(proc.pid)
        woken0 = wakeups(proc.pid)
        time.sleep(seconds)
        ticks, cpu = cpu_used(proc.pid, cpu0)
        woken = wakeups(proc.pid) - woken0
        rss = peak_rss_mib(proc.pid)
        proc.send_signal(signal.SIGTERM)
        proc.wait()
    finally:
        watch.close()
    return {"startup": startup, "cpu": cpu / seconds, "cpu_ticks": ticks / seconds, "rss": rss,
            "wakeups": woken / seconds}


def run_messagebox(build):
    watch = MapWatch()
    try:
        launched = time.monotonic()
        proc = subprocess.Popen([f"{build}/tools/bare_messagebox"], env=ENV, stderr=subprocess.DEVNULL)
        startup = watch.wait(1) - launched
        time.sleep(0.3)
        rss = peak_rss_mib(proc.pid)
        box = xdotool("search", "--name", "^カサリンド$")[0]
        xdotool("windowfocus", "--sync", box, "key", "Return")
        proc.wait(timeout=20)
    finally:
        watch.close()
    return {"startup": startup, "rss": rss}


def startup_only(command):
    """Start-up to the first window, the program ended as soon as it shows."""
    watch = MapWatch()
    try:
        launched = time.monotonic()
        proc = subprocess.Popen(command, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        startup = watch.wait(1) - launched
        proc.send_signal(signal.SIGTERM)
        proc.wait()
    finally:
        watch.close()
    return startup


def run_startups(build, pairs):
    """Start-up alone, the game and the message box in turn: it varies more than anything else here."""
    game, box = [], []
    for _ in range(pairs):
        game.append(startup_only([f"{build}/kasarindo"]))
        box.append(startup_only([f"{build}/tools/bare_messagebox"]))
    return {"game": statistics.median(game), "box": statistics.median(box),
            "ratio": statistics.median(g / b for g, b in zip(game, box))}


def periods_error_ms(log):
    with open(log) as f:
        ticks = [int(line) for line in f if line.strip()]
    errors = sorted(abs((b - a) / 1000 - 20) for a, b in zip(ticks, ticks[1:]))
    return errors


def percentile(values, p):
    return values[min(len(values) - 1, int(len(values) * p))]


def run_repaint(build, seconds, frame):
    with tempfile.NamedTemporaryFile(suffix=".log") as log:
        proc = subprocess.Popen([f"{build}/tools/bare_repaint", frame, str(seconds + 1.5), log.name], env=ENV,
                                stderr=subprocess.DEVNULL)
        time.sleep(0.75)
        cpu0 = cpu_seconds(proc.pid)
        woken0 = wakeups(proc.pid)
        time.sleep(seconds)
        ticks, cpu = cpu_used(proc.pid, cpu0)
        woken = wakeups(proc.pid) - woken0
        rss = peak_rss_mib(proc.pid)
        proc.wait(timeout=20)
        errors = periods_error_ms(log.name)
    return {"cpu": cpu / seconds, "cpu_ticks": ticks / seconds, "rss": rss, "median": statistics.median(errors),
            "p99": percentile(errors, 0.99), "wakeups": woken / seconds}


def run_flight_probe(build, seconds):
    watch = MapWatch()
    try:
        with tempfile.NamedTemporaryFile(suffix=".log") as log:
            proc, _ = start_game([f"{build}/tools/bench_flight", str(seconds), log.name], watch)
            proc.wait(timeout=seconds + 20)
            errors = periods_error_ms(log.name)
    finally:
        watch.close()
    return {"median": statistics.median(errors), "p99": percentile(errors, 0.99), "ticks": len(errors) + 1}


def spread(values, fmt):
    return f"{fmt.format(statistics.median(values))} (min {fmt.format(min(values))}, max {fmt.format(max(values))})"


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 6
    frame = f"{build}/data/gokifu1.bmp"
    other = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
    runs = {"game": [], "box": [], "repaint": [], "probe": [], "other": [], "other_probe": [], "startups": []}
    jobs = [("game", lambda: run_game(f"{build}/kasarindo", seconds)), ("box", lambda: run_messagebox(build)),
            ("repaint", lambda: run_repaint(build, seconds, frame)),
            ("probe", lambda: run_flight_probe(build, seconds)),
            ("startups", lambda: run_startups(build, 5))]
    if other:
        jobs.append(("other", lambda: run_game(f"{other}/kasarindo", seconds)))
        jobs.append(("other_probe", lambda: run_flight_probe(other, seconds)))
    for r in range(rounds):
        order = jobs[r % len(jobs):] + jobs[:r % len(jobs)]
        for name, job in order:
            runs[name].append(job())
        load = os.getloadavg()[0]
        g, b, p = runs["game"][-1], runs["box"][-1], runs["repaint"][-1]
        print(f"round {r + 1}: CPU {g['cpu'] / p['cpu']:.2f}x, wakeups {g['wakeups'] / p['wakeups']:.2f}x, RSS {g['rss'] / b['rss']:.2f}x, "
              f"start-up {g['startup'] / b['startup']:.2f}x, timer median "
              f"{runs['probe'][-1]['median']:.3f} ms p99 {runs['probe'][-1]['p99']:.3f} ms "
              f"(bare p99 {p['p99']:.3f} ms), load {load:.1f}", flush=True)

    def ratios(a, key_a, b, key_b):
        return [x[key_a] / y[key_b] for x, y in zip(runs[a], runs[b])]

    print(f"\n{rounds} rounds of {seconds:g} s, medians with (min, max) over the rounds:")
    print(f"CPU in flight         game {spread([g['cpu'] * 100 for g in runs['game']], '{:.1f}')} % of a core, "
          f"bare repaint {spread([p['cpu'] * 100 for p in runs['repaint']], '{:.1f}')} %")
    print(f"  ratio               {spread(ratios('game', 'cpu', 'repaint', 'cpu'), '{:.2f}')}   target <= 0.5")
    print(f"  ratio, utime+stime  {spread(ratios('game', 'cpu_ticks', 'repaint', 'cpu_ticks'), '{:.2f}')}"
          f"   (whole clock ticks of {1000 / TICKS_PER_SECOND:g} ms)")
    if other:
        print(f"  {other}: {spread([o['cpu'] * 100 for o in runs['other']], '{:.1f}')} %, ratio "
              f"{spread(ratios('other', 'cpu', 'repaint', 'cpu'), '{:.2f}')}")
    print(f"wakeups in flight     game {spread([g['wakeups'] for g in runs['game']], '{:.0f}')} a second, "
          f"bare repaint {spread([p['wakeups'] for p in runs['repaint']], '{:.0f}')}")
    print(f"  ratio               {spread(ratios('game', 'wakeups', 'repaint', 'wakeups'), '{:.2f}')}   target <= 0.6")
    if other:
        print(f"  {other}: {spread([o['wakeups'] for o in runs['other']], '{:.0f}')} a second, ratio "
              f"{spread(ratios('other', 'wakeups', 'repaint', 'wakeups'), '{:.2f}')}")
    print(f"peak RSS              game {spread([g['rss'] for g in runs['game']], '{:.1f}')} MiB, "
          f"message box {spread([b['rss'] for b in runs['box']], '{:.1f}')} MiB")
    print(f"  ratio               {spread(ratios('game', 'rss', 'box', 'rss'), '{:.2f}')}   target <= 1.15")
    if other:
        print(f"  {other}: {spread([o['rss'] for o in runs['other']], '{:.1f}')} MiB, ratio "
              f"{spread(ratios('other', 'rss', 'box', 'rss'), '{:.2f}')}")
    print(f"start-up              game {spread([g['startup'] * 1000 for g in runs['game']], '{:.0f}')} ms, "
          f"message box {spread([b['startup'] * 1000 for b in runs['box']], '{:.0f}')} ms")
    print(f"  ratio               {spread(ratios('game', 'startup', 'box', 'startup'), '{:.2f}')}   target <= 0.85")
    if other:
        print(f"  {other}: {spread([o['startup'] * 1000 for o in runs['other']], '{:.0f}')} ms, ratio "
              f"{spread(ratios('other', 'startup', 'box', 'startup'), '{:.2f}')}")
    print(f"  5 more pairs a round, started and ended at once: game "
          f"{spread([s['game'] * 1000 for s in runs['startups']], '{:.0f}')} ms, message box "
          f"{spread([s['box'] * 1000 for s in runs['startups']], '{:.0f}')} ms, ratio "
          f"{spread([s['ratio'] for s in runs['startups']], '{:.2f}')}")
    print(f"20 ms timer, median error  game {spread([p['median'] for p in runs['probe']], '{:.3f}')} ms, "
          f"bare {spread([p['median'] for p in runs['repaint']], '{:.3f}')} ms   target <= 0.5 ms")
    if other:
        print(f"  {other}: {spread([p['median'] for p in runs['other_probe']], '{:.3f}')} ms")
    print(f"20 ms timer, p99 error     game {spread([p['p99'] for p in runs['probe']], '{:.3f}')} ms, "
          f"bare {spread([p['p99'] for p in runs['repaint']], '{:.3f}')} ms   target: no worse than bare")
    if other:
        print(f"  {other}: {spread([p['p99'] for p in runs['other_probe']], '{:.3f}')} ms")


if __name__ == "__main__":
    main()
