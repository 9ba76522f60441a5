#!/usr/bin/env bash
# Checks that the folders of src/ include one another only downwards, along
# the arrows of the table below, so that no two folders depend on each other.
# Prints every include line that takes an arrow the table does not hold, and
# fails when there is one. Run by CI.
set -euo pipefail
cd "$(dirname "$0")/../src"

# folder: the folders it may include besides itself, and why.
declare -A allowed=(
    # files, settings, catalogue, log, key derivation, the pure logic of the tools
    [core]=""
    # the OS-facing seams: dialogs, clipboard, desktop, single instance
    [platform]="core"
    # the database, its stores and backups, the program password's keys; a
    # reading thread hands its freed memory back through the platform
    [storage]="core platform"
    # what is written out of the book (exports, the printout) and read into it
    [export]="core platform storage"
    [import]="core platform storage export"
    # the pages' floor: the host a page calls, guarded slots, failure texts,
    # field rules and the widgets two features share
    [ui]="core platform storage export import"
    # the features: each stands on the floor and never on another feature
    [passbook]="core platform storage export import ui"
    [addressbook]="core platform storage export import ui"
    [generator]="core platform storage export import ui"
    [protection]="core platform storage export import ui"
    [shell]="core platform storage export import ui"
    # the main window builds the features and connects them
    [app]="core platform storage export import ui passbook addressbook generator protection shell"
)

status=0
while IFS= read -r -d '' file; do
    folder=${file%%/*}
    if [[ ! -v "allowed[$folder]" ]]; then
        echo "$file: the folder $folder/ has no row in the table of $0"
        status=1
        continue
    fi
    while IFS=: read -r line text; do
        target=${text#*\"}
        target=${target%%/*}
        [[ $target == "$folder" || ! -d $target ]] && continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "src/$file:$line: $folder/ may not include $target/: $text"
            status=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]*/' "$file" || true)
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -print0 | sed -z 's|^\./||')
exit $status
