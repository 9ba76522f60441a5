#!/usr/bin/env bash
# The two real programs side by side on the same KeePass 2 XML of 100,000
# entries (the file bench_import writes): `Kelmora --import FILE --yes` into
# the delivered empty book in a copy of the program folder, and
# `keepassxc-cli import` of the file into a KDBX with the shortest key
# derivation it accepts (100 ms). Prints the wall and processor time and the
# peak resident memory of each, the ratios, and the peak memory against the
# file's size. Run bench/run.sh once first (or let this script build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
KELMORA_EXTRA_PACKAGES="libbenchmark-dev zip keepassxc time" KELMORA_BUILD_DIR="$build" KELMORA_BUILD_TYPE=Release \
    KELMORA_BUILD_TARGET=bench_import "$root/scripts/setup.sh" -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target Kelmora delivered_database delivered_weak_list >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_import" --write-export "$work/export.xml"
cp -r "$build/program" "$work/program"
head -c 32 /dev/urandom >"$work/key"

measure()
{
    # elapsed seconds, user+system seconds, peak resident kilobytes
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time"
}
read -r kel_wall kel_cpu kel_kb < <(measure "$work/program/Kelmora" --import "$work/export.xml" --yes)
read -r kxc_wall kxc_cpu kxc_kb < <(measure keepassxc-cli import -q --set-key-file "$work/key" -t 100 \
    "$work/export.xml" "$work/out.kdbx")
file_kb=$(($(stat -c %s "$work/export.xml") / 1024))

printf '%-34s %10s %10s %12s\n' "" "wall s" "cpu s" "peak MB"
printf '%-34s %10s %10s %12.1f\n' "Kelmora --import --yes" "$kel_wall" "$kel_cpu" "$(echo "$kel_kb / 1024" | bc -l)"
printf '%-34s %10s %10s %12.1f\n' "keepassxc-cli import (-t 100)" "$kxc_wall" "$kxc_cpu" "$(echo "$kxc_kb / 1024" | bc -l)"
printf 'ratio Kelmora / keepassxc-cli: wall %.3f, cpu %.3f\n' "$(echo "$kel_wall / $kxc_wall" | bc -l)" \
    "$(echo "$kel_cpu / $kxc_cpu" | bc -l)"
printf 'Kelmora peak memory / file size (%d MB): %.2f\n' "$((file_kb / 1024))" "$(echo "$kel_kb / $file_kb" | bc -l)"
