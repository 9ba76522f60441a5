#!/bin/sh
# Adds Kelmora to the desktop's application menu for this user: a launcher
# pointing at this program folder, wherever it has been copied.
set -eu
folder=$(cd "$(dirname "$0")" && pwd)
target="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$target"
# The folder's name goes into sed's replacement: its own special characters are escaped.
esc=$(printf '%s' "$folder" | sed -e 's/[\\&|]/\\&/g')
sed -e "s|@KELMORA_EXEC@|\"$esc/Kelmora\"|" -e "s|@KELMORA_ICON@|$esc/Kelmora.svg|" \
    "$folder/Kelmora.desktop.in" > "$target/kelmora.desktop"
chmod 0644 "$target/kelmora.desktop"
echo "Kelmora is in the application menu: $target/kelmora.desktop"
