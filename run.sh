#!/usr/bin/env bash
# Builds Kelmora and starts it from its ready program folder (build/program).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=OFF
exec "${KELMORA_BUILD_DIR:-$root/build}/program/Kelmora"
