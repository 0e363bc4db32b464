#!/usr/bin/env bash
# The reading and export figures in one run, each against its target:
#   - open + read + XML export of every file of camera/ and formats/ in one process (kiv-export)
#     against Exiv2's own open and read of the same files (exiv2-floor: each file mapped, opened
#     and read, nothing printed), and against `exiftool -X` of the same files;
#   - the same with the text (CSV) export against the floor;
#   - reading with one process per file against `exiv2 -pa` (bench/compare-read.sh);
#   - the Excel export of one image against the XML export of the same image, in one process,
#     what every workbook costs against the same (a connection alone; a workbook of one row),
#     and workbooks of 500, 3200 and 6400 rows written through the Excel driver (kiv_bench).
# Whole processes are timed in pairs (bench/paired.sh): medians of RUNS runs, ratios pair by pair.
#
#   bench/compare-exports.sh [build folder] [corpus folder]      RUNS=5 by default
#
# Build the programs as Release for figures worth comparing:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_BENCH=ON
#   cmake --build build-bench --target kiv-export exiv2-floor kiv-read kiv_bench tessarel_excel_odbc
set -eu

here=$(cd "$(dirname "$0")" && pwd)
. "$here/paired.sh"
build=${1:-$here/../build-bench}
corpus=${2:-${KIV_CORPUS_DIR:-$here/../../shared/corpus}}
runs=${RUNS:-5}
bin=$build/bench
tools=$build/tools

for program in "$tools/kiv-export" "$bin/exiv2-floor" "$tools/kiv-read" "$bin/kiv_bench"; do
    [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
done
[ -f "$build/platform/exceldriver/odbcinst.ini" ] || { echo "no Excel driver in $build" >&2; exit 1; }
[ -d "$corpus/camera" ] || { echo "no corpus folder $corpus/camera" >&2; exit 1; }
command -v exiftool >/dev/null || { echo "no exiftool program" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LIST=$work/files
corpus_list "$LIST" "$corpus/camera" "$corpus/formats"
# The Excel driver, registered for this run only.
mkdir "$work/odbc"
cp "$build/platform/exceldriver/odbcinst.ini" "$work/odbc/"
: >"$work/odbc/odbc.ini"
export ODBCSYSINI=$work/odbc ODBCINI=$work/odbc/odbc.ini

export_to() {
    all_files "$tools/kiv-export" "$1" "$work/out.$1"
}
floor=$(printf '%q' "$bin/exiv2-floor")

echo "files: $(wc -l <"$LIST") of camera/ and formats/; medians of $runs paired runs"
figures_header
paired "$runs" "export_to xml" "all_files $floor"
figure "open + read + XML export / the floor" "at most 2"
paired "$runs" "all_files exiftool -X" "export_to xml"
figure "exiftool -X / open + read + XML export" "at least 9"
paired "$runs" "export_to text" "all_files $floor"
figure "open + read + CSV export / the floor" "at most 2"
echo

"$here/compare-read.sh" "$tools/kiv-read" "$corpus"
echo

# The one-image and row-count benchmarks, by Google Benchmark in one process.
csv=$(KIV_CORPUS_DIR=$corpus "$bin/kiv_bench" --benchmark_filter='BM_ExportOne|BM_ExcelConnect|BM_ExcelRows/' \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
# The median time in milliseconds (real_time or cpu_time) of a benchmark, found by its name and
# Google Benchmark's CSV header; a name may carry options ("BM_ExcelRows/500/real_time_median").
ms() {
    printf '%s\n' "$csv" | awk -F, -v name="$1" -v column="$2" '
        $1 == "name" { for (i = 1; i <= NF; i++) { if ($i == column) t = i; if ($i == "time_unit") u = i }; next }
        t && index($1, "\"" name "/") == 1 && $1 ~ /_median"$/ {
            f = $u == "ns" ? 1e-6 : $u == "us" ? 1e-3 : $u == "s" ? 1e3 : 1
            printf "%.3f", $t * f }'
}
PAIRED_A=$(ms BM_ExportOneExcel real_time) PAIRED_B=$(ms BM_ExportOneXml real_time)
PAIRED_CPU_A=$(ms BM_ExportOneExcel cpu_time) PAIRED_CPU_B=$(ms BM_ExportOneXml cpu_time)
[ -n "$PAIRED_A" ] && [ -n "$PAIRED_B" ] || { echo "kiv_bench gave no figures:" >&2; printf '%s\n' "$csv" >&2; exit 1; }
PAIRED_RATIO=$(ratio "$PAIRED_A" "$PAIRED_B") PAIRED_CPU_RATIO=$(ratio "$PAIRED_CPU_A" "$PAIRED_CPU_B")
echo "in one process, medians of $runs repetitions; A the Excel export, B the XML export"
figures_header | sed 's/(seconds)/(milliseconds)/'
figure "Excel export of one image / its XML export" "at most 3"
# What every workbook costs, set beside the same XML export: the driver manager's connection and
# the driver's, opened and closed without writing; and a workbook of one row, written.
for part in "BM_ExcelConnect:a connection alone" "BM_ExcelRows/1:a workbook of one row"; do
    PAIRED_A=$(ms "${part%%:*}" real_time) PAIRED_CPU_A=$(ms "${part%%:*}" cpu_time)
    PAIRED_RATIO=$(ratio "$PAIRED_A" "$PAIRED_B") PAIRED_CPU_RATIO=$(ratio "$PAIRED_CPU_A" "$PAIRED_CPU_B")
    figure "${part#*:} / the XML export" "(no target)"
done
for rows in 500 3200 6400; do
    t=$(ms "BM_ExcelRows/$rows" real_time)
    c=$(ms "BM_ExcelRows/$rows" cpu_time)
    printf '%-48s %8.3f ms, %6.2f us a row; processor %8.3f ms\n' "workbook of $rows rows through the driver" "$t" \
        "$(awk -v t="$t" -v n="$rows" 'BEGIN { printf "%.2f", t * 1000 / n }')" "$c"
done
