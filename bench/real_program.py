#!/usr/bin/env python3
"""Measures the real program under a running X server (bench/real-program.sh
starts Xvfb and calls this).

The program is started with KELMORA_PAINT_STAMPS=1, which makes it print the
monotonic time at which its entry list has painted its rows (and where its
search field and group button are, and when a key or button press reached a
window). xdotool plays the user. Each run starts a fresh copy of the program
folder with all entries shown, and measures:
  start     the launch to the first painted list holding every entry
  keystroke one letter typed into the search field, from the key's arrival to
            the repainted list (the match lies far down the list)
  group     choosing the first group in the group menu, from the Return key's
            arrival to the repainted list of that group
  memory    VmRSS once the start has settled, and VmRSS and VmHWM after the
            keystroke and the group switch
and, in the same runs, the start of the same program folder with an empty
database as the reference.
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import time

TIMEOUT = 240.0


class Program:
    def __init__(self, folder, env):
        self.started = time.monotonic()
        self.process = subprocess.Popen([os.path.join(folder, "Kelmora")], cwd=folder, env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.pending = b""
        self.places = {}
        self.inputs = []
        self.paints = []

    def read(self, timeout):
        """Takes in what the program has printed, waiting up to `timeout` seconds for more."""
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if not ready:
            return
        chunk = os.read(self.process.stdout.fileno(), 65536)
        if not chunk:
            raise RuntimeError("the program ended")
        self.pending += chunk
        *lines, self.pending = self.pending.split(b"\n")
        for line in lines:
            words = line.decode().split()
            if not words:
                continue
            if words[0] == "where":
                self.places[words[1]] = tuple(int(w) for w in words[2:6])
            elif words[0] == "input":
                self.inputs.append(float(words[2]))
            elif words[0] == "painted":
                self.paints.append((int(words[1]), float(words[2])))

    def settle(self, seconds):
        """Lets the program go idle, reading what it prints meanwhile."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read(deadline - time.monotonic())

    def paint_after(self, rows, since):
        """The time of the first painted list of `rows` rows after the monotonic time `since`."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            for painted_rows, at in self.paints:
                if painted_rows == rows and at >= since:
                    return at
            self.read(0.5)
        raise RuntimeError("no painted list of %d rows within %d s" % (rows, TIMEOUT))

    def input_after(self, since):
        """The arrival of the first press after `since`."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            for at in self.inputs:
                if at >= since:
                    return at
            self.read(0.5)
        raise RuntimeError("the press did not reach the program within %d s" % TIMEOUT)

    def cpu(self):
        """The processor time of the program so far, threads that have ended included, in seconds
        (user and system time from /proc/<pid>/stat, in clock ticks of 10 ms)."""
        with open("/proc/%d/stat" % self.process.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def cpu_live(self):
        """The processor time of the program's running threads so far, in seconds (from schedstat,
        in ns): finer than cpu(), for spans in which no thread ends."""
        total = 0
        base = "/proc/%d/task" % self.process.pid
        for task in os.listdir(base):
            try:
                with open("%s/%s/schedstat" % (base, task)) as stat:
                    total += int(stat.read().split()[0])
            except OSError:
                pass  # a thread that has just ended
        return total * 1e-9

    def memory(self):
        values = {}
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0]) / 1024.0  # MB of 1024 kB
        return values

    def end(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def centre(place):
    x, y, w, h = place
    return str(x + w // 2), str(y + h // 2)


def prepare(template, folder, database):
    """A fresh program folder: the build's program files, the given database,
    settings showing all entries and keeping the update check off the network."""
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(template, folder, symlinks=True)
    shutil.copyfile(database, os.path.join(folder, "Kelmora.ABS"))
    os.chmod(os.path.join(folder, "Kelmora.ABS"), 0o600)
    with open(os.path.join(folder, "Parameters.ini"), "w", encoding="utf-8") as ini:
        ini.write("[Nastroika]\ngruppa=0\nSite_Address=http://127.0.0.1:9\n")


def run_full(args, env, entries):
    prepare(args.program_dir, args.work + "/full", args.database)
    program = Program(args.work + "/full", env)
    result = {}
    try:
        result["start"] = program.paint_after(entries, program.started) - program.started
        result["start cpu"] = program.cpu()
        program.settle(1.0)
        result["VmRSS at start"] = program.memory()["VmRSS"]
        # One letter in the search field: the accounts beginning with it lie far down the list.
        xdotool("mousemove", *centre(program.places["sEdit13"]), "click", "1")
        program.settle(0.5)
        before, cpu_before = time.monotonic(), program.cpu_live()
        xdotool("key", args.letter)
        pressed = program.input_after(before)
        result["keystroke"] = program.paint_after(entries, pressed) - pressed
        result["keystroke cpu"] = program.cpu_live() - cpu_before
        program.settle(0.5)
        # The group menu, its first group chosen by the keyboard.
        xdotool("mousemove", *centre(program.places["sSpeedButton32"]), "click", "1")
        program.settle(0.5)
        xdotool("key", "Down")
        program.settle(0.3)
        before, cpu_before = time.monotonic(), program.cpu_live()
        xdotool("key", "Return")
        pressed = program.input_after(before)
        result["group"] = program.paint_after(args.group_rows, pressed) - pressed
        result["group cpu"] = program.cpu_live() - cpu_before
        program.settle(0.5)
        result.update(program.memory())
    finally:
        program.end()
    return result


def run_empty(args, env):
    prepare(args.program_dir, args.work + "/empty", args.empty_database)
    program = Program(args.work + "/empty", env)
    result = {}
    try:
        result["start"] = program.paint_after(0, program.started) - program.started
        result["start cpu"] = program.cpu()
        program.settle(0.5)
        result.update(program.memory())
    finally:
        program.end()
    return result


def summary(values, scale, unit):
    values = sorted(values)
    return "min %8.1f  median %8.1f  max %8.1f %s" % (values[0] * scale, statistics.median(values) * scale,
                                                      values[-1] * scale, unit)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program-dir", required=True)
    parser.add_argument("--database", required=True)
    parser.add_argument("--empty-database", required=True)
    parser.add_argument("--entries", type=int, required=True)
    parser.add_argument("--group-rows", type=int, required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--letter", default="s")
    args = parser.parse_args()

    env = dict(os.environ, KELMORA_PAINT_STAMPS="1")
    full, empty = [], []
    for run in range(args.runs):
        # Alternating, so that both see the same state of the machine.
        empty.append(run_empty(args, env))
        full.append(run_full(args, env, args.entries))
        print("run %d: start %.1f ms (empty %.1f ms), keystroke %.1f ms, group %.1f ms, VmRSS %.1f MB, VmHWM %.1f MB; "
              "processor: start %.1f ms (empty %.1f ms), keystroke %.1f ms, group %.1f ms"
              % (run + 1, full[-1]["start"] * 1e3, empty[-1]["start"] * 1e3, full[-1]["keystroke"] * 1e3,
                 full[-1]["group"] * 1e3, full[-1]["VmRSS"], full[-1]["VmHWM"], full[-1]["start cpu"] * 1e3,
                 empty[-1]["start cpu"] * 1e3, full[-1]["keystroke cpu"] * 1e3, full[-1]["group cpu"] * 1e3),
              flush=True)

    def line(label, runs, key, scale, unit):
        print("  %-36s %s" % (label, summary([r[key] for r in runs], scale, unit)))

    def median(runs, key):
        return statistics.median([r[key] for r in runs])

    print()
    print("The real program, %d runs, %d entries (wall clock; processor time of all its threads):" % (args.runs,
                                                                                                     args.entries))
    line("start to the filled list", full, "start", 1e3, "ms")
    line("start, empty database", empty, "start", 1e3, "ms")
    line("search keystroke", full, "keystroke", 1e3, "ms")
    line("group switch (%d rows)" % args.group_rows, full, "group", 1e3, "ms")
    line("start to the filled list, processor", full, "start cpu", 1e3, "ms")
    line("start, empty database, processor", empty, "start cpu", 1e3, "ms")
    line("search keystroke, processor", full, "keystroke cpu", 1e3, "ms")
    line("group switch, processor", full, "group cpu", 1e3, "ms")
    line("VmRSS after the start", full, "VmRSS at start", 1, "MB")
    line("VmRSS after the group switch", full, "VmRSS", 1, "MB")
    line("VmHWM", full, "VmHWM", 1, "MB")
    line("VmRSS, empty database", empty, "VmRSS", 1, "MB")
    line("VmHWM, empty database", empty, "VmHWM", 1, "MB")
    print()
    print("Against the references of this run (medians):")
    print("  start to the filled list = %.2f x the empty-database start (processor time: %.2f x; goal <= 2)"
          % (median(full, "start") / median(empty, "start"), median(full, "start cpu") / median(empty, "start cpu")))
    print("  memory                   = VmRSS %.1f MB, VmHWM %.1f MB (empty database: %.1f MB; goal <= 100 MB)"
          % (median(full, "VmRSS"), median(full, "VmHWM"), median(empty, "VmRSS")))
    print("  search keystroke         = %.1f ms (processor %.1f ms; goal <= 16 ms, one frame)"
          % (median(full, "keystroke") * 1e3, median(full, "keystroke cpu") * 1e3))
    print("  group switch             = %.1f ms (processor %.1f ms; goal <= 16 ms, one frame)"
          % (median(full, "group") * 1e3, median(full, "group cpu") * 1e3))
    return 0


if __name__ == "__main__":
    sys.exit(main())
