#!/usr/bin/env bash
# Makes every picture of docs/screenshots anew: builds the screenshot driver
# (tests/screenshots/ScreenshotDriver.cpp, not part of the product) and runs it
# under Xvfb on display :64 at 1280x800x24, with no window manager, as the
# pictures were always taken. Names of pictures (without -ru/-en) make only
# those: scripts/screenshots.sh passbook lock
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KELMORA_BUILD_DIR:-$root/build}
out=${KELMORA_SCREENSHOTS_DIR:-$root/docs/screenshots}
display=${KELMORA_SCREENSHOTS_DISPLAY:-:64}

KELMORA_EXTRA_PACKAGES="xvfb ${KELMORA_EXTRA_PACKAGES:-}" KELMORA_BUILD_TARGET=screenshot_driver \
    "$root/scripts/setup.sh"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# The driver's windows end with it; the X server is ended here, always.
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

DISPLAY=$display QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 QT_SCALE_FACTOR=1 \
    "$build_dir/tests/screenshot_driver" "$out" "$@"
