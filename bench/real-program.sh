#!/usr/bin/env bash
# Measures the real program under Xvfb with password books of 10,000, 100,000
# and 1,000,000 entries, 500 to a group (made by make_bench_book through the
# program's own stores): start to the filled list, one search keystroke, a
# group switch and resident memory, each over 7 runs (min / median / max),
# beside the start of the same program with an empty database in the same
# runs. See bench/real_program.py.
#   bench/real-program.sh [runs]
# KELMORA_REAL_SIZES names other sizes ("100000" alone, say); KELMORA_DISPLAY
# a display number for Xvfb (default: a free one at random).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
sizes=${KELMORA_REAL_SIZES:-10000 100000 1000000}
build="$root/build-bench"
# KELMORA_SKIP_BUILD=1 measures what build-bench/ holds as it is.
if [ -z "${KELMORA_SKIP_BUILD:-}" ]; then
    KELMORA_EXTRA_PACKAGES="libbenchmark-dev zip xvfb xdotool python3" KELMORA_BUILD_DIR="$build" \
        KELMORA_BUILD_TYPE=Release "$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=ON
fi

work=$(mktemp -d /tmp/kelmora-real.XXXXXX)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$build/bench/make_bench_book" "$root/assets/schema.sql" "$work/empty.ABS" 0 0
# The program folder without a database: each run gets a fresh copy.
mkdir "$work/program"
cp -a "$build/program/." "$work/program/"
rm -f "$work/program/Kelmora.ABS" "$work/program/Parameters.ini"
# KELMORA_MEASURED_PROGRAM measures another build of the executable (say, of
# an earlier commit) in the same folder.
if [ -n "${KELMORA_MEASURED_PROGRAM:-}" ]; then
    cp "$KELMORA_MEASURED_PROGRAM" "$work/program/Kelmora"
fi
rm -rf "$work/program/LOGS" "$work/program/BACKUP_PASS"
# A display of our own, free of any other program's windows.
display=${KELMORA_DISPLAY:-:$((90 + RANDOM % 100))}
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

for entries in $sizes; do
    groups=$(((entries + 499) / 500))
    echo
    echo "Making the book of $entries entries in $groups groups ..."
    "$build/bench/make_bench_book" "$root/assets/schema.sql" "$work/full.ABS" "$entries" "$groups"
    echo "Database: $(stat -c %s "$work/full.ABS") bytes"
    DISPLAY=$display XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb python3 "$root/bench/real_program.py" \
        --program-dir "$work/program" --database "$work/full.ABS" --empty-database "$work/empty.ABS" \
        --entries "$entries" --group-rows $((entries / groups)) --work "$work" --runs "$runs"
    rm -f "$work/full.ABS"
    rm -rf "$work/full" "$work/empty"
done
