#!/usr/bin/env bash
# Installs what building Kelmora needs (Debian packages), then configures and
# builds it. Used by run.sh and test.sh; safe to run again.
set -euo pipefail

# What the program and its tests need; callers add their own through
# KELMORA_EXTRA_PACKAGES (the benchmarks, the sanitizer and fuzz builds).
# KELMORA_BUILD_TARGET builds one target instead of all.
packages=(
    build-essential cmake ninja-build pkg-config ccache lld
    qt6-base-dev qt6-svg-dev libgl-dev
    libsqlcipher-dev libssl-dev libzip-dev zlib1g-dev libsodium-dev libicu-dev
    papirus-icon-theme john-data
    fonts-dejavu-core qt6-translations-l10n
)
read -r -a extra <<<"${KELMORA_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" "${packages[@]}"

build_dir=${KELMORA_BUILD_DIR:-$root/build}
build_type=${KELMORA_BUILD_TYPE:-RelWithDebInfo}
read -r -a extra_cmake_args <<<"${KELMORA_CMAKE_ARGS:-}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${extra_cmake_args[@]}" "$@"
cmake --build "$build_dir" --parallel ${KELMORA_BUILD_TARGET:+--target "$KELMORA_BUILD_TARGET"}
