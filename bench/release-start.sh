#!/usr/bin/env bash
# Times the start of the unpacked release against build/program on the empty
# delivered database, interleaved, under Xvfb (see bench/release_start.py).
#   bench/release-start.sh [archive] [runs]
# The archive defaults to the newest in release/ (scripts/release.sh makes it);
# build/program is what ./run.sh or ./test.sh built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archive=${1:-}
runs=${2:-11}
if [ -z "$archive" ]; then
    archive=$(find "$root/release" -maxdepth 1 -name 'Kelmora-*-linux-x86_64.tar.gz' -printf '%T@ %p\n' |
        sort -rn | head -1 | cut -d' ' -f2-)
fi
[ -f "$archive" ] || { echo "No release archive; make one with scripts/release.sh" >&2; exit 1; }
reference="${KELMORA_BUILD_DIR:-$root/build}/program"
[ -x "$reference/Kelmora" ] || { echo "No $reference/Kelmora; build it with ./run.sh or ./test.sh" >&2; exit 1; }
"$root/scripts/install-packages.sh" xvfb x11-utils python3

# Outside /tmp: the runs get a /tmp of their own below.
mkdir -p "$root/build-release"
work=$(mktemp -d "$root/build-release/start.XXXXXX")
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/release" "$work/reference"
tar -xzf "$archive" -C "$work/release"
release=$(find "$work/release" -mindepth 1 -maxdepth 1 -type d | head -1)
cp -a "$reference/Kelmora" "$reference/Pass.bd" "$reference/Skins" "$work/reference/"
cp "$release/Kelmora.ABS" "$work/empty.ABS"

if [ -n "${KELMORA_BENCH_DISPLAY:-}" ]; then
    display=$KELMORA_BENCH_DISPLAY
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=$(cat "$work/display")
fi
for _ in $(seq 100); do DISPLAY=:$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "release: $archive; reference: $reference; $runs runs each, interleaved"
# A /tmp of their own: the runs' single-instance lock meets no other program's
# (the display is reached through its abstract socket).
# shellcheck disable=SC2016 # expanded by the inner shell
unshare --mount --propagation private bash -c 'mount -t tmpfs tmpfs /tmp && exec "$@"' run \
    env DISPLAY=":$display" QT_QPA_PLATFORM=xcb python3 "$root/bench/release_start.py" \
    --release "$release" --reference "$work/reference" --database "$work/empty.ABS" --runs "$runs"
