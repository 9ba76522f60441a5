#!/usr/bin/env bash
# The long run of the crash harness: builds the driver and the runner, then
# kills the real program N times (default 200) under nice and prints the counts.
#   tests/crash/run.sh [kills] [seed]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
kills=${1:-200}
seed=${2:-$(date +%s)}
build=${KELMORA_BUILD_DIR:-$root/build}
KELMORA_BUILD_TARGET=crash_runner "$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=ON
work=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-crash.XXXXXX")
echo "crash run: $kills kills, seed $seed, folder $work"
status=0
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 nice -n 19 "$build/tests/crash_runner" --kills "$kills" --seed "$seed" \
    --work "$work" || status=$?
# The folder of a failed run stays for a look.
if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "kept for a look: $work"; fi
exit "$status"
