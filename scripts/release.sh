#!/usr/bin/env bash
# Makes the portable release: a Release build, its program folder with every
# shared library a plain desktop Linux lacks and the Qt plugins the program
# loads, packed as release/Kelmora-<version>-linux-x86_64.tar.gz beside its
# SHA-256 file, the executable's debug symbols and a list of what was bundled
# and what was left to the system (scripts/release-excluded.txt says why).
#   scripts/release.sh
# KELMORA_RELEASE_BUILD_DIR (build-release/) and KELMORA_RELEASE_DIR
# (release/) move the build and the output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_RELEASE_BUILD_DIR:-$root/build-release}
out=${KELMORA_RELEASE_DIR:-$root/release}
excluded_list="$root/scripts/release-excluded.txt"

# The build keeps its symbols (-g) so that they can be split off; the
# optimisation is Release's.
KELMORA_EXTRA_PACKAGES="${KELMORA_EXTRA_PACKAGES:-} patchelf binutils qt6-wayland" \
    KELMORA_BUILD_DIR="$build" KELMORA_BUILD_TYPE=Release \
    "$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG -g"

program="$build/program"
version=$("$program/Kelmora" --version | sed -n 's/^Kelmora \([^ ]*\)$/\1/p')
[ -n "$version" ] || { echo "The program did not tell its version" >&2; exit 1; }
name="Kelmora-$version-linux-x86_64"
folder_name="Kelmora-$version"
mkdir -p "$out"
stage=$(mktemp -d "$out/.stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
folder="$stage/$folder_name"
mkdir "$folder"

# The program folder as the build delivers it, without what a run writes
# there and without the launcher that names the build folder.
cp -a "$program/Kelmora" "$program/Kelmora.ABS" "$program/Pass.bd" "$program/Skins" "$program/Kelmora.svg" \
    "$program/Kelmora.desktop.in" "$program/install-desktop-entry.sh" "$folder/"
cp "$root/LICENSE" "$folder/LICENSE"
chmod 0600 "$folder/Kelmora.ABS"

qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
qt_translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
# The plugins the program loads: the X11 and Wayland platforms with what they
# load in turn, JPEG and SVG pictures, SVG icons, printing, the secure
# connection of the update check, the network state, keyboard input methods.
plugins=(
    platforms/libqxcb.so
    platforms/libqwayland-generic.so
    platforms/libqwayland-egl.so
    wayland-shell-integration/libxdg-shell.so
    wayland-shell-integration/libwl-shell-plugin.so
    wayland-decoration-client/libbradient.so
    wayland-graphics-integration-client/libqt-plugin-wayland-egl.so
    wayland-graphics-integration-client/libshm-emulation-server.so
    xcbglintegrations/libqxcb-glx-integration.so
    xcbglintegrations/libqxcb-egl-integration.so
    imageformats/libqjpeg.so
    imageformats/libqsvg.so
    iconengines/libqsvgicon.so
    printsupport/libcupsprintersupport.so
    tls/libqopensslbackend.so
    tls/libqcertonlybackend.so
    networkinformation/libqnetworkmanager.so
    platforminputcontexts/libcomposeplatforminputcontextplugin.so
    platforminputcontexts/libibusplatforminputcontextplugin.so
)
for plugin in "${plugins[@]}"; do
    if [ ! -e "$qt_plugins/$plugin" ]; then
        case $plugin in
        wayland-graphics-integration-client/libshm-emulation-server.so | wayland-shell-integration/libwl-shell-plugin.so)
            continue ;; # optional: not every Qt build has them
        esac
        echo "Missing Qt plugin: $qt_plugins/$plugin" >&2
        exit 1
    fi
    mkdir -p "$folder/plugins/$(dirname "$plugin")"
    cp -L "$qt_plugins/$plugin" "$folder/plugins/$plugin"
done

# Qt's own texts (standard dialogs) in the program's languages, where Qt has them.
mkdir "$folder/translations"
for code in ru en de uk be kk az hy tg; do
    if [ -e "$qt_translations/qtbase_$code.qm" ]; then
        cp "$qt_translations/qtbase_$code.qm" "$folder/translations/"
    fi
done
cat >"$folder/qt.conf" <<'EOF'
[Paths]
Prefix = .
Plugins = plugins
Translations = translations
EOF

# Which soname patterns stay with the system, and why.
declare -A reason_of_pattern=()
patterns=()
reason=
while IFS= read -r line; do
    case $line in
    '' | '#'*) ;;
    '== '*) reason=${line#== } ;;
    *)
        patterns+=("$line")
        reason_of_pattern[$line]=$reason
        ;;
    esac
done <"$excluded_list"
excluded_reason() {
    local soname=$1 pattern
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        if [[ $soname == $pattern ]]; then
            printf '%s' "${reason_of_pattern[$pattern]}"
            return 0
        fi
    done
    return 1
}

# Walks the needed libraries from the executable and the plugins: each one is
# bundled unless it is excluded; an excluded library's own needs are the
# system's, so the walk stops there.
mkdir "$folder/lib"
declare -A bundled=() excluded=()
queue=("$folder/Kelmora")
while IFS= read -r -d '' plugin; do queue+=("$plugin"); done < <(find "$folder/plugins" -name '*.so' -print0)
while ((${#queue[@]})); do
    object=${queue[0]}
    queue=("${queue[@]:1}")
    # Where the build machine's loader finds each library this object needs.
    declare -A found=()
    while read -r soname arrow path _; do
        [ "$arrow" = "=>" ] && [ -n "$path" ] && found[$soname]=$path
    done < <(ldd "$object")
    for soname in $(readelf -d "$object" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        if [ -n "${bundled[$soname]:-}" ] || [ -n "${excluded[$soname]:-}" ]; then
            continue
        fi
        if why=$(excluded_reason "$soname"); then
            excluded[$soname]=$why
            continue
        fi
        path=${found[$soname]:-}
        if [ -z "$path" ] || [ "$path" = "not" ]; then
            echo "$object needs $soname, which is not found" >&2
            exit 1
        fi
        cp -L "$path" "$folder/lib/$soname"
        chmod 0644 "$folder/lib/$soname"
        bundled[$soname]=$path
        queue+=("$folder/lib/$soname")
    done
    unset found
done

# The symbols go to a file beside the archive; the executable names it for gdb.
# Stripped before the run paths are set: strip can spoil what patchelf wrote.
debug="$out/$name.debug"
objcopy --only-keep-debug --compress-debug-sections "$folder/Kelmora" "$debug"
strip --strip-all "$folder/Kelmora"
objcopy --add-gnu-debuglink="$debug" "$folder/Kelmora"
strip --strip-unneeded "$folder"/lib/* "$folder"/plugins/*/*.so

# Each object finds the bundled libraries beside itself, not on the system.
# shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
origin='$ORIGIN'
patchelf --set-rpath "$origin/lib" "$folder/Kelmora"
for lib in "$folder"/lib/*; do
    patchelf --set-rpath "$origin" "$lib"
done
while IFS= read -r -d '' plugin; do
    patchelf --set-rpath "$origin/../../lib" "$plugin"
done < <(find "$folder/plugins" -name '*.so' -print0)

# What went in and what was left out, for the README and the reader.
manifest="$out/$name.libraries.txt"
{
    echo "Bundled in $folder_name/lib (bytes, source):"
    for soname in $(printf '%s\n' "${!bundled[@]}" | sort); do
        printf '  %-36s %10d  %s\n' "$soname" "$(stat -c %s "$folder/lib/$soname")" "${bundled[$soname]}"
    done
    echo "Qt plugins in $folder_name/plugins (bytes):"
    (cd "$folder/plugins" && find . -name '*.so' -printf '  %-62P %10s\n' | sort)
    echo "Left to the system:"
    for soname in $(printf '%s\n' "${!excluded[@]}" | sort); do
        printf '  %-28s %s\n' "$soname" "${excluded[$soname]}"
    done
} >"$manifest"

archive="$out/$name.tar.gz"
tar -C "$stage" --owner=0 --group=0 --numeric-owner --sort=name -cf - "$folder_name" | gzip -9n >"$archive.part"
mv "$archive.part" "$archive"
(cd "$out" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256")

echo "Release: $archive ($(stat -c %s "$archive") bytes)"
echo "  $(cat "$out/$name.tar.gz.sha256")"
echo "  debug symbols: $debug"
echo "  libraries: $manifest (${#bundled[@]} bundled, ${#excluded[@]} left to the system)"
du -sb "$folder" | awk '{printf "  unpacked: %d bytes\n", $1}'
