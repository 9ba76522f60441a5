#!/usr/bin/env bash
# Builds Kelmora with its tests and runs the whole suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=ON
cd "${KELMORA_BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 "$@"
