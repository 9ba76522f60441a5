#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench/) and runs them; the figures end
# with each measurement's ratio to its reference taken in the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KELMORA_EXTRA_PACKAGES="libbenchmark-dev zip keepassxc" KELMORA_BUILD_DIR="$root/build-bench" KELMORA_BUILD_TYPE=Release \
    "$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=ON
"$root/build-bench/bench/bench_passbook" "$@"
"$root/build-bench/bench/bench_addressbook" "$@"
"$root/build-bench/bench/bench_files" "$@"
"$root/build-bench/bench/bench_import" "$@"
