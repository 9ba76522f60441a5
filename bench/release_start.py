#!/usr/bin/env python3
"""Times the start of two program folders on the empty delivered database,
interleaved run by run (bench/release-start.sh starts Xvfb and calls this):
from the launch to the first painted entry list (KELMORA_PAINT_STAMPS, see
src/app/PaintStamps.h), wall clock and the processor time of the program."""
import argparse
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_program  # noqa: E402


def reset(folder, database):
    """The folder as delivered: the empty database, no settings, logs or backups of a former run."""
    for name in ("LOGS", "BACKUP_PASS"):
        shutil.rmtree(os.path.join(folder, name), ignore_errors=True)
    for name in ("Parameters.ini", ".Kelmora_v_3_0.lock"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    shutil.copyfile(database, os.path.join(folder, "Kelmora.ABS"))
    os.chmod(os.path.join(folder, "Kelmora.ABS"), 0o600)
    with open(os.path.join(folder, "Parameters.ini"), "w", encoding="utf-8") as ini:
        ini.write("[Nastroika]\nSite_Address=http://127.0.0.1:9\n")


def start(folder, env):
    program = real_program.Program(folder, env)
    try:
        wall = program.paint_after(0, program.started) - program.started
        cpu = program.cpu()
    finally:
        program.end()
    return wall, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--release", required=True, help="the unpacked release folder")
    parser.add_argument("--reference", required=True, help="the build's program folder")
    parser.add_argument("--database", required=True, help="the empty delivered database")
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    env = dict(os.environ, KELMORA_PAINT_STAMPS="1")
    folders = {"release": args.release, "build/program": args.reference}
    times = {name: [] for name in folders}
    for run in range(args.runs):
        # Alternating which goes first, so that both see the same state of the machine.
        order = list(folders) if run % 2 == 0 else list(reversed(list(folders)))
        for name in order:
            reset(folders[name], args.database)
            times[name].append(start(folders[name], env))
        print("run %2d: release %.1f ms, build/program %.1f ms" % (run + 1, times["release"][-1][0] * 1e3,
                                                                times["build/program"][-1][0] * 1e3), flush=True)
    print()
    for name in folders:
        walls = sorted(t[0] * 1e3 for t in times[name])
        cpus = [t[1] * 1e3 for t in times[name]]
        print("%-14s start to the painted list: min %.1f  median %.1f  max %.1f ms; processor median %.1f ms"
              % (name, walls[0], statistics.median(walls), walls[-1], statistics.median(cpus)))
    ratio = statistics.median(t[0] for t in times["release"]) / statistics.median(t[0] for t in times["build/program"])
    ratios = [r[0] / b[0] for r, b in zip(times["release"], times["build/program"])]
    print("ratio release / build/program: %.2f of the medians; per run pair: median %.2f (min %.2f, max %.2f)"
          % (ratio, statistics.median(ratios), min(ratios), max(ratios)))


if __name__ == "__main__":
    main()
