#!/bin/sh
# Our reading of the corpus (camera/ and formats/) against `exiv2 -pa` on the same files, both
# printing every entry: once with one process per file, once with one process for all files.
# Prints the seconds of each (the best of RUNS runs) and the ratios of ours to exiv2's.
#
#   bench/compare-read.sh [path of kiv-read] [corpus folder]
#
# Build kiv-read as Release for figures worth comparing:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_BENCH=ON
#   cmake --build build-bench --target kiv-read
set -eu

here=$(cd "$(dirname "$0")" && pwd)
reader=${1:-$here/../build-bench/bench/kiv-read}
corpus=${2:-${KIV_CORPUS_DIR:-$here/../../shared/corpus}}
runs=${RUNS:-3}

[ -x "$reader" ] || { echo "no kiv-read at $reader" >&2; exit 1; }
[ -d "$corpus/camera" ] || { echo "no corpus folder $corpus/camera" >&2; exit 1; }

list=$(mktemp)
trap 'rm -f "$list"' EXIT
find "$corpus/camera" "$corpus/formats" -maxdepth 1 -type f ! -name '.*' | LC_ALL=C sort >"$list"
count=$(wc -l <"$list")

now() { date +%s.%N; }

# Seconds of the best of $runs runs of "$@"; each output is thrown away, failures are not looked
# at (both readers refuse a few files).
best() {
    best_s=
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(now)
        "$@" >/dev/null 2>&1 || true
        end=$(now)
        best_s=$(echo "$start $end ${best_s:-}" | awk '{ s = $2 - $1; if ($3 != "" && $3 < s) s = $3; printf "%.3f", s }')
        i=$((i + 1))
    done
    echo "$best_s"
}

per_file() { tr '\n' '\0' <"$list" | xargs -0 -n 1 "$@"; }
batch() { tr '\n' '\0' <"$list" | xargs -0 "$@"; }

ours_each=$(best per_file "$reader")
exiv2_each=$(best per_file exiv2 -pa)
ours_batch=$(best batch "$reader")
exiv2_batch=$(best batch exiv2 -pa)

echo "files: $count (best of $runs runs)"
echo "one process per file: kiv-read $ours_each s, exiv2 -pa $exiv2_each s"
echo "one process in all:   kiv-read $ours_batch s, exiv2 -pa $exiv2_batch s"
echo "$ours_each $exiv2_each" | awk '{ printf "ratio kiv-read / exiv2 -pa, one process per file: %.2f\n", $1 / $2 }'
echo "$ours_batch $exiv2_batch" | awk '{ printf "ratio kiv-read / exiv2 -pa, one process in all:   %.2f\n", $1 / $2 }'
