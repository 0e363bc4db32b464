#!/bin/sh
# The XML and text exports over the camera corpus beside two other readers of the same files:
# `exiftool -X` (an XML dump) and `exiv2 -pa` (a text dump), each run once over all the files.
# Prints files per second for each and the ratios of ours to theirs.
#
#   bench/compare-exports.sh [path of kiv_bench] [corpus folder]
#
# Build kiv_bench as Release for figures worth comparing:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_BENCH=ON
#   cmake --build build-bench --target kiv_bench
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../build-bench/bench/kiv_bench}
corpus=${2:-${KIV_CORPUS_DIR:-$here/../../shared/corpus}}
camera=$corpus/camera

[ -x "$bench" ] || { echo "no benchmark program at $bench" >&2; exit 1; }
[ -d "$camera" ] || { echo "no corpus folder $camera" >&2; exit 1; }

# The regular files of the folder, one per line, sorted (as the benchmark takes them).
files=$(find "$camera" -maxdepth 1 -type f ! -name '.*' | LC_ALL=C sort)
count=$(printf '%s\n' "$files" | wc -l)

now() { date +%s.%N; }

# Seconds that a command takes over all files at once; its output is thrown away.
seconds() {
    start=$(now)
    printf '%s\n' "$files" | tr '\n' '\0' | xargs -0 "$@" >/dev/null 2>&1 || true
    end=$(now)
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}

csv=$(KIV_CORPUS_DIR=$corpus "$bench" --benchmark_filter='BM_Export' --benchmark_format=csv 2>/dev/null)
# items_per_second is a column of Google Benchmark's CSV; find it by its header. A benchmark's
# name may carry its options ("BM_ExportXml/min_time:3.000/real_time").
rate() {
    printf '%s\n' "$csv" | awk -F, -v name="$1" '
        $1 == "name" { for (i = 1; i <= NF; i++) if ($i == "items_per_second") col = i; next }
        col && (index($1, "\"" name "\"") == 1 || index($1, "\"" name "/") == 1) { printf "%.1f", $col }'
}
xml=$(rate BM_ExportXml)
text=$(rate BM_ExportText)
[ -n "$xml" ] && [ -n "$text" ] || { echo "the benchmark gave no figures:" >&2; printf '%s\n' "$csv" >&2; exit 1; }

exiftool_s=$(seconds exiftool -X)
exiv2_s=$(seconds exiv2 -pa)
exiftool_rate=$(echo "$count $exiftool_s" | awk '{ printf "%.1f", $1 / $2 }')
exiv2_rate=$(echo "$count $exiv2_s" | awk '{ printf "%.1f", $1 / $2 }')

echo "files: $count"
echo "ExportXml:   $xml files/s"
echo "ExportText:  $text files/s"
echo "exiftool -X: $exiftool_rate files/s ($exiftool_s s in one batch)"
echo "exiv2 -pa:   $exiv2_rate files/s ($exiv2_s s in one batch)"
echo "$xml $exiftool_rate" | awk '{ printf "ExportXml / exiftool -X: %.2f\n", $1 / $2 }'
echo "$text $exiv2_rate" | awk '{ printf "ExportText / exiv2 -pa:  %.2f\n", $1 / $2 }'
