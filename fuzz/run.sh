#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ and runs each one for the given
# number of seconds (default 20), starting from its committed corpus in
# fuzz/corpus/<target>/. Names after the seconds run only those targets.
# A finding fails the script once every target has ended; libFuzzer saves the
# input under build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build_dir=${KELMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=("$@")
((${#targets[@]})) || targets=(fuzz_log_decoder fuzz_hex_decoder fuzz_ini_file fuzz_catalogue fuzz_language_table fuzz_side_file
    fuzz_exports fuzz_weak_list fuzz_photo fuzz_skin fuzz_backup_archive fuzz_csv_reader fuzz_keepass_xml
    fuzz_bitwarden_json fuzz_csv_layouts fuzz_import fuzz_book_counts)

KELMORA_EXTRA_PACKAGES="${KELMORA_EXTRA_PACKAGES:-} clang libclang-rt-14-dev" \
    KELMORA_BUILD_DIR="$build_dir" KELMORA_BUILD_TARGET=kelmora_fuzzers \
    "$root/scripts/setup.sh" -DCMAKE_CXX_COMPILER=clang++ -DKELMORA_BUILD_FUZZ=ON -DKELMORA_BUILD_TESTS=OFF

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The targets run side by side, one per core (KELMORA_FUZZ_JOBS), each for
# its seconds of wall time; a target's output is printed once it has ended.
jobs_at_once=${KELMORA_FUZZ_JOBS:-$(nproc)}
mkdir -p "$build_dir/logs"
fuzz_one()
{
    local target=$1
    # New inputs go into the build folder; the committed seeds are only read.
    local corpus="$build_dir/corpus/$target" findings="$build_dir/findings/$target"
    mkdir -p "$corpus" "$findings"
    "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "$root/fuzz/corpus/$target" >"$build_dir/logs/$target.log" 2>&1
}

declare -A running=()
failed=()
collect()
{
    local pid status=0
    wait -n -p pid "${!running[@]}" || status=$?
    local target=${running[$pid]}
    unset "running[$pid]"
    echo "== $target: $seconds s"
    cat "$build_dir/logs/$target.log"
    ((status == 0)) || failed+=("$target")
}
for target in "${targets[@]}"; do
    ((${#running[@]} < jobs_at_once)) || collect
    fuzz_one "$target" &
    running[$!]=$target
done
while ((${#running[@]})); do
    collect
done
if ((${#failed[@]})); then
    echo "fuzzing found a fault in: ${failed[*]} (inputs under $build_dir/findings/)" >&2
    exit 1
fi
