#!/bin/sh
# A save of one changed tag (Exif.Image.Artist) over fresh copies of the corpus (camera/ and
# formats/): kiv-save and the shell host's CSV import against
# `exiv2 -M"set Exif.Image.Artist X" mo`, each one process over all the copies, in turn, RUNS
# times; prints the medians of the elapsed time and of the processor time (user and system), and
# their ratios. The host flushes each replaced image and its Trash entry to disk, which the others
# do not: on a busy disk its elapsed time is mostly those waits. Then the peak memory of kiv-save
# and of exiv2 on a JPEG of about 200 MB made here (a corpus JPEG's segments before a scan of
# random bytes).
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
saver=$build/tools/kiv-save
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

# The host runs the module from a registry and a Trash of its own (one per run, below).
export TESSAREL_REGISTRY="$work/registry.txt" XDG_DATA_HOME="$work/data"
"$host" register "$module" >/dev/null
printf 'ExifExport ver = 2.0; program = Tessarel; ProgramVersion = 2.0; Firm = Brisk Tern.\r\n"/Exif/Image/Artist", "X"\r\n' \
    >"$work/import.csv"

# Elapsed and processor seconds of "$@" over fresh copies of every file, given after its
# arguments; its output and its failures are not looked at (each program refuses a few files).
# Each run has folders of its own (copies, and the host's Trash), and none is deleted before the
# end: on a file system without a journal (as here) Linux keeps freed inodes from reuse for a
# minute or more, and every new file then skips the ones freed in its block group, so deleting the
# last run's files would charge their deletion to the next run (most to the host, which makes two
# files per image).
run=0
timed() {
    run=$((run + 1))
    copies=$work/run$run/copies
    mkdir -p "$copies"
    tr '\n' '\0' <"$work/list" | xargs -0 cp -t "$copies"
    chmod u+w "$copies"/*
    find "$copies" -type f | LC_ALL=C sort | tr '\n' '\0' >"$work/names"
    XDG_DATA_HOME="$work/run$run/data" /usr/bin/time -f '%e %U %S' -o "$work/time" \
        xargs -0 -a "$work/names" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time" | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

# The median of column (1: elapsed, 2: processor) of the lines on standard input.
median() {
    awk -v c="$1" '{ print $c }' | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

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
echo "files: $count (medians of $runs runs, one process over all the copies; elapsed, processor)"
for column in 1 2; do
    ours=$(median $column <"$work/ours")
    via_host=$(median $column <"$work/host")
    exiv2_s=$(median $column <"$work/exiv2")
    what=$( [ $column = 1 ] && echo elapsed || echo processor)
    echo "$what: kiv-save X $ours s, tessarel-shell CSV import $via_host s, exiv2 -M\"set ...\" mo $exiv2_s s"
    echo "$ours $via_host $exiv2_s $what" |
        awk '{ printf "%s ratios: kiv-save / exiv2 -M %.2f, host import / exiv2 -M %.2f\n", $4, $1 / $3, $2 / $3 }'
done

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
