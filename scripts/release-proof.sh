#!/usr/bin/env bash
# Proves the portable release on a system that lacks the build machine's
# libraries. A minimal system root is made of nothing but the libraries the
# release leaves to the system (scripts/release-excluded.txt: the C library
# and loader, the C++ runtime, GL/EGL, the X11/xcb and Wayland clients,
# fontconfig and freetype, the print client) with their own needs, the font
# configuration, one font family and the keyboard data: no Qt, SQLCipher,
# libzip, libsodium or ICU. The archive is checked against its SHA-256 file and
# unpacked there into a folder whose path holds spaces and Cyrillic letters;
# the program is started in a mount, PID and network namespace of its own,
# chrooted into that root, on an Xvfb display. A driver plugin (tests/release,
# loaded only here) makes a group and stores an entry; the script then checks
# the database, the backup archive, what was written where, takes a screenshot,
# and starts the program once more on a read-only mount of the folder.
#   scripts/release-proof.sh [archive]
# Needs root (namespaces, chroot). The screenshot goes beside the archive.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archive=${1:-}
if [ -z "$archive" ]; then
    archive=$(find "$root/release" -maxdepth 1 -name 'Kelmora-*-linux-x86_64.tar.gz' -printf '%T@ %p\n' |
        sort -rn | head -1 | cut -d' ' -f2-)
fi
[ -f "$archive" ] || { echo "No release archive; make one with scripts/release.sh" >&2; exit 1; }
archive=$(cd "$(dirname "$archive")" && pwd)/$(basename "$archive")
name=$(basename "$archive" .tar.gz)

"$root/scripts/install-packages.sh" xvfb x11-utils imagemagick sqlcipher unzip patchelf cmake ninja-build \
    qt6-base-dev

echo "== the archive"
(cd "$(dirname "$archive")" && sha256sum -c "$name.tar.gz.sha256")
printf 'size: %d bytes\n' "$(stat -c %s "$archive")"

echo "== the driver"
driver_build=${KELMORA_PROOF_DRIVER_BUILD_DIR:-$root/build-proof-driver}
cmake -S "$root/tests/release" -B "$driver_build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$driver_build" >/dev/null
echo "built $driver_build/libkelmoraproof.so"

work=$(mktemp -d /tmp/kelmora-proof.XXXXXX)
sysroot="$work/root"
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== the system root"
libdir="$sysroot/usr/lib/x86_64-linux-gnu"
mkdir -p "$libdir" "$sysroot/lib64" "$sysroot/dev" "$sysroot/proc" "$sysroot/tmp/.X11-unix" \
    "$sysroot/etc" "$sysroot/usr/share/fonts/truetype" "$sysroot/usr/share/X11" "$sysroot/home/proof"
chmod 1777 "$sysroot/tmp"
ln -s usr/lib "$sysroot/lib"
patterns=()
while IFS= read -r line; do
    case $line in '' | '#'* | '== '*) ;; *) patterns+=("$line") ;; esac
done <"$root/scripts/release-excluded.txt"
declare -A placed=()
place() { # a system library and the libraries it needs in turn
    local path=$1 soname dep
    soname=$(basename "$path")
    [ -z "${placed[$soname]:-}" ] || return 0
    placed[$soname]=1
    if [ "$soname" = ld-linux-x86-64.so.2 ]; then
        cp -L "$path" "$sysroot/lib64/$soname"
    else
        cp -L "$path" "$libdir/$soname"
    fi
    for dep in $(ldd "$path" 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'); do
        place "$dep"
    done
}
while read -r soname path; do
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        if [[ $soname == $pattern ]]; then
            place "$path"
            break
        fi
    done
done < <(ldconfig -p | awk '/x86-64/ { print $1, $NF }')
cp -a /etc/fonts "$sysroot/etc/"
cp -a /usr/share/fonts/truetype/dejavu "$sysroot/usr/share/fonts/truetype/"
cp -a /usr/share/X11/xkb "$sysroot/usr/share/X11/"
echo "${#placed[@]} libraries of the system: $(find "$libdir" "$sysroot/lib64" -type f -printf '%f\n' | sort | tr '\n' ' ')"
unwanted=$(find "$libdir" -type f -printf '%f\n' | grep -Ei 'qt|sqlcipher|libzip|sodium|icu' || true)
[ -z "$unwanted" ] || { echo "The root holds what it must not: $unwanted" >&2; exit 1; }
echo "none of Qt, SQLCipher, libzip, libsodium or ICU is there"

echo "== unpacked"
parent="/home/proof/Мои программы/Kelmora с флешки"
mkdir -p "$sysroot$parent"
tar -xzf "$archive" -C "$sysroot$parent"
folder_name=${name%-linux-x86_64}
folder="$parent/$folder_name"
host_folder="$sysroot$folder"
echo "into \"$folder\""
# Every object resolves inside the root: the loader of the root lists them.
missing=0
while IFS= read -r -d '' object; do
    listing=$(chroot "$sysroot" /lib64/ld-linux-x86-64.so.2 --list "${object#"$sysroot"}" 2>&1 || true)
    if grep -q "not found" <<<"$listing"; then
        echo "${object#"$host_folder/"}: $(grep "not found" <<<"$listing" | tr -s ' \t\n' ' ')"
        missing=1
    fi
done < <(find "$host_folder" -type f \( -name Kelmora -o -name '*.so*' \) -print0)
[ "$missing" -eq 0 ] || { echo "Libraries are missing in the root" >&2; exit 1; }
echo "every library of the executable, lib/ and plugins/ resolves in the root"
# The driver is put beside the release's plugins in this copy only.
mkdir -p "$host_folder/plugins/generic"
cp "$driver_build/libkelmoraproof.so" "$host_folder/plugins/generic/"
# shellcheck disable=SC2016 # $ORIGIN is the loader's
patchelf --set-rpath '$ORIGIN/../../lib' "$host_folder/plugins/generic/libkelmoraproof.so"

echo "== the display"
if [ -n "${KELMORA_PROOF_DISPLAY:-}" ]; then
    display=$KELMORA_PROOF_DISPLAY
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=$(cat "$work/display")
fi
for _ in $(seq 100); do DISPLAY=:$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
echo "Xvfb on :$display"

# Runs a command of the root in namespaces of its own (mounts, processes, no
# network) with /proc, /dev and the X socket; $1 is "rw", or "ro" for the
# program folder mounted read-only.
in_root() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare --mount --pid --net --fork --propagation private bash -c '
        set -e
        sysroot=$1 folder=$2 mode=$3 display=$4
        shift 4
        mount -t proc proc "$sysroot/proc"
        mount --rbind /dev "$sysroot/dev"
        mount --bind /tmp/.X11-unix "$sysroot/tmp/.X11-unix"
        if [ "$mode" = ro ]; then
            mount --bind "$sysroot$folder" "$sysroot$folder"
            mount -o remount,bind,ro "$sysroot$folder"
        fi
        exec env -i DISPLAY=":$display" HOME=/home/proof LC_ALL=C.UTF-8 PATH=/ QT_QPA_PLATFORM=xcb \
            QT_QPA_GENERIC_PLUGINS=kelmoraproof /usr/sbin/chroot "$sysroot" "$@"
    ' proof "$sysroot" "$folder" "$@"
}

# Starts the program in the root; $1 is "rw" or "ro". Prints the driver's
# lines; leaves the program's output in $work/run-$1.out.
run_program() {
    local mode=$1 out="$work/run-$1.out" pid child next line deadline
    : >"$out"
    in_root "$mode" "$display" "$folder/Kelmora" >"$out" 2>"$work/run-$mode.err" &
    pid=$!
    deadline=$((SECONDS + 240))
    while kill -0 "$pid" 2>/dev/null && ! grep -qE '^proof: (finished|stopped)' "$out"; do
        if ((SECONDS > deadline)); then echo "no end of the driver's steps within 240 s" >&2; break; fi
        sleep 0.5
    done
    if kill -0 "$pid" 2>/dev/null; then
        sleep 1
        if [ "$mode" = rw ]; then
            import -display ":$display" -window root "$screenshot"
            echo "screenshot: $screenshot"
        fi
        # The program is the last of the chain subshell, unshare, program; ended
        # the normal way, it closes its log.
        child=$pid
        while next=$(pgrep -P "$child" | head -1) && [ -n "$next" ]; do child=$next; done
        kill -TERM "$child" 2>/dev/null || true
        for _ in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" || echo "the program ended with status $?"
    while IFS= read -r line; do
        case $line in proof:*) echo "  $line" ;; esac
    done <"$out"
    if [ -s "$work/run-$mode.err" ]; then
        echo "  (its error output: $(grep -cv '^$' "$work/run-$mode.err") lines, in the order printed:)"
        sed -e 's/^/    /' "$work/run-$mode.err" | head -20
    fi
}

version_line=$(in_root rw "$display" "$folder/Kelmora" --version)
echo "--version: $version_line"
[[ $name == "${version_line// /-}-linux-x86_64" ]] || { echo "The archive's name is not the program's version" >&2; exit 1; }

key=Km7Qx2Lp9Rv4Tz8Wb3Nc6Hd1F # Baza_Password's default (src/core/SettingsKeys.h)
query() {
    printf 'PRAGMA key = %s;\n%s\n' "'$key'" "$1" | sqlcipher -batch "$2" | grep -v '^ok$'
}
screenshot="$(dirname "$archive")/$name.proof.png"

echo "== the first start, in \"$folder\""
before_home=$(cd "$sysroot/home/proof" && find . | sort)
run_program rw
echo "== what the program wrote"
(cd "$host_folder" && find . -mindepth 1 -newer "$archive" ! -path './plugins*' | sort | sed -e 's/^/  /')
after_home=$(cd "$sysroot/home/proof" && find . ! -path "./Мои программы/*" | sort)
outside=$(comm -13 <(echo "$before_home") <(echo "$after_home") | grep -v -e '^\./\.cache$' -e '^\./\.cache/fontconfig/' | tr '\n' ' ')
tmp_files=$(cd "$sysroot/tmp" && find . -mindepth 1 ! -path './.X11-unix*' | sort | tr '\n' ' ')
echo "  outside the folder: in the home folder: ${outside:-nothing}; in /tmp: ${tmp_files:-nothing}"
echo "  (fontconfig, the system's, keeps its font cache in ~/.cache; Qt makes /tmp/runtime-<user> where XDG_RUNTIME_DIR is unset)"
entries=$(query "SELECT Akkaunt FROM Pass;" "$host_folder/Kelmora.ABS" | tr '\n' ',')
groups=$(query "SELECT count(*) FROM Gruppa;" "$host_folder/Kelmora.ABS" 2>/dev/null || echo '?')
echo "  the database holds the entries: ${entries%,} (groups: $groups)"
backups=$(find "$host_folder" -name 'BACKUP_*.zip' | sort)
[ -n "$backups" ] || { echo "No backup archive was written" >&2; exit 1; }
while IFS= read -r zip; do
    echo "  backup archive: ${zip#"$host_folder/"}: $(unzip -Z1 "$zip" | tr '\n' ' ')($(stat -c %s "$zip") bytes)"
    unzip -p "$zip" >"$work/restored.ABS"
    echo "    its database holds the entries: $(query "SELECT Akkaunt FROM Pass;" "$work/restored.ABS" | tr '\n' ',' | sed 's/,$//')"
done <<<"$backups"
[[ ",$entries" == *",Proof entry,"* ]] || { echo "The entry was not stored" >&2; exit 1; }

echo "== the second start, the folder mounted read-only"
sum_before=$(cd "$host_folder" && find . -type f ! -name '*.lock' -print0 | sort -z | xargs -0 sha256sum | sha256sum)
run_program ro
sum_after=$(cd "$host_folder" && find . -type f ! -name '*.lock' -print0 | sort -z | xargs -0 sha256sum | sha256sum)
if [ "$sum_before" = "$sum_after" ]; then
    echo "  the folder's files are unchanged"
else
    echo "The read-only folder changed" >&2
    exit 1
fi
echo "  the database still holds: $(query "SELECT Akkaunt FROM Pass;" "$host_folder/Kelmora.ABS" | tr '\n' ',' | sed 's/,$//')"
echo "== the release works on a system without the build machine's libraries"
