#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench/) and runs them; the figures end
# with each measurement's ratio to its reference taken in the same run. The
# password book is measured at each size of KELMORA_BENCH_SIZES (entries,
# 500 to a group; default 10,000, 100,000 and 1,000,000), so that its growth
# shows; the other benchmarks run once.
#   bench/run.sh [Google Benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KELMORA_EXTRA_PACKAGES="libbenchmark-dev zip keepassxc" KELMORA_BUILD_DIR="$root/build-bench" KELMORA_BUILD_TYPE=Release \
    "$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=ON
for entries in ${KELMORA_BENCH_SIZES:-10000 100000 1000000}; do
    KELMORA_BENCH_ENTRIES=$entries "$root/build-bench/bench/bench_passbook" "$@"
    KELMORA_BENCH_ENTRIES=$entries "$root/build-bench/bench/bench_export" "$@"
done
"$root/build-bench/bench/bench_addressbook" "$@"
"$root/build-bench/bench/bench_files" "$@"
"$root/build-bench/bench/bench_import" "$@"
