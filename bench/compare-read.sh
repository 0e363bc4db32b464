#!/usr/bin/env bash
# Our reading of the corpus (camera/ and formats/) against `exiv2 -pa` on the same files, both
# printing every entry: once with one process per file, once with one process for all files.
# Paired whole-process runs (bench/paired.sh): prints the median seconds of each, by the clock and
# by the processor, and the medians of the ratios ours / exiv2's.
#
#   bench/compare-read.sh [path of kiv-read] [corpus folder]      RUNS=5 by default
#
# Build kiv-read as Release for figures worth comparing:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_BENCH=ON
#   cmake --build build-bench --target kiv-read
set -eu

here=$(cd "$(dirname "$0")" && pwd)
. "$here/paired.sh"
reader=${1:-$here/../build-bench/tools/kiv-read}
corpus=${2:-${KIV_CORPUS_DIR:-$here/../../shared/corpus}}
runs=${RUNS:-5}

[ -x "$reader" ] || { echo "no kiv-read at $reader" >&2; exit 1; }
[ -d "$corpus/camera" ] || { echo "no corpus folder $corpus/camera" >&2; exit 1; }
command -v exiv2 >/dev/null || { echo "no exiv2 program" >&2; exit 1; }

LIST=$(mktemp)
trap 'rm -f "$LIST"' EXIT
corpus_list "$LIST" "$corpus/camera" "$corpus/formats"

echo "files: $(wc -l <"$LIST") of camera/ and formats/; medians of $runs paired runs; A is ours, B exiv2 -pa"
figures_header
paired "$runs" "per_file $(printf '%q' "$reader")" "per_file exiv2 -pa"
figure "kiv-read / exiv2 -pa, one process per file" "at most 1.1"
paired "$runs" "all_files $(printf '%q' "$reader")" "all_files exiv2 -pa"
figure "kiv-read / exiv2 -pa, one process for all files" ""
