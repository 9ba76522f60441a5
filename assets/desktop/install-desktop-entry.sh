#!/bin/sh
# Adds Kelmora to the desktop's application menu for this user: a launcher
# pointing at this program folder, wherever it has been copied.
set -eu
folder=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
case $folder in
*'
'*)
    echo "The folder's name holds a line break, which a launcher cannot name: $folder" >&2
    exit 1
    ;;
esac
target="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$target"
# The desktop entry format: inside the quoted Exec argument, " ` $ and \ take a
# backslash, and every backslash of the value is doubled once more; % is
# written %%. Icon is a plain value: only its backslashes are doubled.
exec_arg=$(printf '%s/Kelmora' "$folder" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g' -e 's/%/%%/g')
icon=$(printf '%s/Kelmora.svg' "$folder" | sed -e 's/\\/\\\\/g')
# Both go into sed's replacement: its own special characters are escaped.
for_sed() { printf '%s' "$1" | sed -e 's/[\\&|]/\\&/g'; }
sed -e "s|@KELMORA_EXEC@|\"$(for_sed "$exec_arg")\"|" -e "s|@KELMORA_ICON@|$(for_sed "$icon")|" \
    "$folder/Kelmora.desktop.in" >"$target/kelmora.desktop"
chmod 0644 "$target/kelmora.desktop"
echo "Kelmora is in the application menu: $target/kelmora.desktop"
