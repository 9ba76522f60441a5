#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ and runs each one for the given
# number of seconds (default 20), starting from its committed corpus in
# fuzz/corpus/<target>/. Names after the seconds run only those targets.
# A finding stops the script; libFuzzer saves the input under build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build_dir=${KELMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=("$@")
((${#targets[@]})) || targets=(fuzz_log_decoder fuzz_hex_decoder fuzz_ini_file fuzz_catalogue fuzz_language_table fuzz_side_file
    fuzz_exports fuzz_weak_list fuzz_photo fuzz_skin)

KELMORA_EXTRA_PACKAGES="${KELMORA_EXTRA_PACKAGES:-} clang libclang-rt-14-dev" \
    KELMORA_BUILD_DIR="$build_dir" KELMORA_BUILD_TARGET=kelmora_fuzzers \
    "$root/scripts/setup.sh" -DCMAKE_CXX_COMPILER=clang++ -DKELMORA_BUILD_FUZZ=ON -DKELMORA_BUILD_TESTS=OFF

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in "${targets[@]}"; do
    # New inputs go into the build folder; the committed seeds are only read.
    corpus="$build_dir/corpus/$target"
    findings="$build_dir/findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "== $target: $seconds s"
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "$root/fuzz/corpus/$target"
done
