#!/usr/bin/env bash
# The launcher script, run from program folders whose names a desktop entry
# must quote: the entry it writes is valid, and the desktop's launcher (GLib's,
# through gio) starts the executable of that very folder.
#   tests/desktop/tst_desktopentry.sh <folder with install-desktop-entry.sh and Kelmora.desktop.in>
set -euo pipefail
assets=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=(
    'Мои программы/Kelmora с флешки'
    "shell's \$HOME \"quoted\" back\\slash \`tick\` & |bar|"
)
failed=0
for name in "${names[@]}"; do
    folder="$work/$name"
    data="$work/data"
    rm -rf "$data" "$work/started"
    mkdir -p "$folder"
    cp "$assets/install-desktop-entry.sh" "$assets/Kelmora.desktop.in" "$folder/"
    # A stand-in for the program that tells where it was started from.
    # shellcheck disable=SC2016 # $0 is the stand-in's
    printf '#!/bin/sh\nprintf "%%s" "$0" >"%s/started"\n' "$work" >"$folder/Kelmora"
    chmod +x "$folder/Kelmora"
    (cd / && XDG_DATA_HOME="$data" sh "$folder/install-desktop-entry.sh" >/dev/null)
    entry="$data/applications/kelmora.desktop"
    if ! problems=$(desktop-file-validate "$entry" 2>&1 | grep -v ": hint: "); then problems=; fi
    if [ -n "$problems" ]; then
        echo "FAIL [$name]: the entry is not valid: $problems"
        failed=1
        continue
    fi
    if ! XDG_DATA_HOME="$data" gio launch "$entry" 2>"$work/gio.err"; then
        echo "FAIL [$name]: the launcher refused the entry: $(cat "$work/gio.err")"
        failed=1
        continue
    fi
    for _ in $(seq 100); do [ -s "$work/started" ] && break; sleep 0.1; done
    started=$(cat "$work/started" 2>/dev/null || true)
    if [ "$started" != "$folder/Kelmora" ]; then
        echo "FAIL [$name]: the launcher started \"$started\""
        failed=1
        continue
    fi
    echo "PASS [$name]"
done
exit "$failed"
