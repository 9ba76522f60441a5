#!/usr/bin/env bash
# Builds Kelmora with its tests and runs the whole suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
# LibreOffice reads the exported files back; poppler's pdftotext reads the printout;
# desktop-file-validate and gio check the launcher that the program folder writes.
KELMORA_EXTRA_PACKAGES="${KELMORA_EXTRA_PACKAGES:-} libreoffice-calc-nogui libreoffice-writer-nogui poppler-utils \
    desktop-file-utils libglib2.0-bin" \
    "$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=ON
cd "${KELMORA_BUILD_DIR:-$root/build}"
# The suites run side by side, one per core; each works in its own folders.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 --parallel "$(nproc)" "$@"
