#!/bin/sh
# A save of one changed tag (Exif.Image.Artist) over fresh copies of the corpus (camera/ and
# formats/): kiv-save and the shell host's CSV import against
# `exiv2 -M"set Exif.Image.Artist X" mo`, each one process over all the copies, in turn, RUNS
# times; prints the medians and their ratios. Then the peak memory of kiv-save and of exiv2 on a
# JPEG of about 200 MB made here (a corpus JPEG's segments before a scan of random bytes).
#
#   bench/compare-save.sh [build folder] [corpus folder]
#
# Build the programs as Release for figures worth comparing:
#   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_BENCH=ON
#   cmake --build build-bench --target kiv-save tessarel_shell
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
corpus=${2:-${KIV_CORPUS_DIR:-$here/../../shared/corpus}}
runs=${RUNS:-5}
saver=$build/bench/kiv-save
host=$build/shellext/tessarel-shell
module=$build/shellext/libtessarel.so

for program in "$saver" "$host" /usr/bin/time; do
    [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
done
[ -d "$corpus/camera" ] || { echo "no corpus folder $corpus/camera" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$corpus/camera" "$corpus/formats" -maxdepth 1 -type f ! -name '.*' | LC_ALL=C sort >"$work/list"
count=$(wc -l <"$work/list")

# The host runs the module from a registry and a Trash of its own.
export TESSAREL_REGISTRY="$work/registry.txt" XDG_DATA_HOME="$work/data"
"$host" register "$module" >/dev/null
printf 'ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n"/Exif/Image/Artist", "X"\r\n' \
    >"$work/import.csv"

now() { date +%s.%N; }

# Seconds of "$@" over fresh copies of every file, given after its arguments; its output and its
# failures are not looked at (each program refuses a few files).
timed() {
    rm -rf "$work/copies" "$work/data"
    mkdir "$work/copies"
    tr '\n' '\0' <"$work/list" | xargs -0 cp -t "$work/copies"
    chmod u+w "$work/copies"/*
    start=$(now)
    find "$work/copies" -type f | LC_ALL=C sort | tr '\n' '\0' | xargs -0 "$@" >/dev/null 2>&1 || true
    end=$(now)
    echo "$start $end" | awk '{ printf "%.3f\n", $2 - $1 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/ours"
: >"$work/host"
: >"$work/exiv2"
i=0
while [ "$i" -lt "$runs" ]; do
    timed "$saver" X >>"$work/ours"
    timed "$host" run --open "$work/import.csv" "Import Exif/Iptc Info>CSV" >>"$work/host"
    timed exiv2 -M"set Exif.Image.Artist X" mo >>"$work/exiv2"
    i=$((i + 1))
done
ours=$(median <"$work/ours")
via_host=$(median <"$work/host")
exiv2_s=$(median <"$work/exiv2")

echo "files: $count (medians of $runs runs, one process over all the copies)"
echo "kiv-save X:                 $ours s"
echo "tessarel-shell CSV import:  $via_host s"
echo "exiv2 -M\"set ...\" mo:       $exiv2_s s"
echo "$ours $exiv2_s" | awk '{ printf "ratio kiv-save / exiv2 -M:    %.2f\n", $1 / $2 }'
echo "$via_host $exiv2_s" | awk '{ printf "ratio host import / exiv2 -M: %.2f\n", $1 / $2 }'

# A JPEG of about 200 MB: the segments of a corpus JPEG up to its scan, then random bytes without
# 0xFF (so no marker), then EOI.
source=$corpus/camera/es-Canon_40D.jpg
sos=$(exiv2 -pS "$source" 2>/dev/null | awk -F'|' '$2 ~ /SOS/ { gsub(/ /, "", $1); print $1; exit }')
[ -n "$sos" ] || { echo "no scan found in $source" >&2; exit 1; }
length=$(od -An -tu1 -j $((sos + 2)) -N 2 "$source" | awk '{ print $1 * 256 + $2 }')
big=$work/big.jpg
{
    head -c $((sos + 2 + length)) "$source"
    head -c 209715200 /dev/urandom | tr -d '\377'
    printf '\377\331'
} >"$big"
size_kb=$(( $(wc -c <"$big") / 1024 ))
cp "$big" "$work/big-exiv2.jpg"
ours_kb=$(/usr/bin/time -f %M "$saver" X "$big" 2>&1 >/dev/null | tail -n 1)
exiv2_kb=$(/usr/bin/time -f %M exiv2 -M"set Exif.Image.Artist X" mo "$work/big-exiv2.jpg" 2>&1 >/dev/null | tail -n 1)
echo "peak memory, save of a $((size_kb / 1024)) MB JPEG: kiv-save $((ours_kb / 1024)) MB" \
     "(file + $(((ours_kb - size_kb) / 1024)) MB), exiv2 -M $((exiv2_kb / 1024)) MB"
