# Helpers of the comparison scripts (sourced by bash): the corpus's file list and paired timing of
# whole processes.
#
# paired RUNS 'COMMAND A' 'COMMAND B' runs A and B in turn, A B A B ..., RUNS times after one
# warm-up of each, every output thrown away and failures not looked at (the readers refuse a few
# files). It sets PAIRED_A and PAIRED_B to the median wall-clock seconds of each and PAIRED_RATIO
# to the median of the ratios A/B taken pair by pair (which holds when the machine's speed
# drifts), and PAIRED_CPU_A, PAIRED_CPU_B and PAIRED_CPU_RATIO to the same for the processor
# seconds (user and system) of the commands' processes, which a machine busy with other work
# disturbs less. The commands are shell words, run with eval, so they may call the functions below.

# The regular files of the given folders, one per line, sorted, into the file named by $1.
corpus_list() {
    local out=$1
    shift
    find "$@" -maxdepth 1 -type f ! -name '.*' | LC_ALL=C sort >"$out"
}

# Runs "$@" once with every file of the list $LIST as its last argument.
per_file() {
    local file
    while IFS= read -r file; do
        "$@" "$file"
    done <"$LIST"
}

# Runs "$@" once with all the files of the list $LIST as its last arguments.
all_files() {
    local files
    mapfile -t files <"$LIST"
    "$@" "${files[@]}"
}

# "wall cpu": the seconds that the command (shell words) takes, by the clock and by the processor.
seconds_of() {
    local TIMEFORMAT='%3R %3U %3S' times
    times=$({ time eval "$1" >/dev/null 2>&1; } 2>&1 || true)
    awk -v t="${times##*$'\n'}" 'BEGIN { split(t, f, " "); printf "%.3f %.3f", f[1], f[2] + f[3] }'
}

median() {
    printf '%s\n' "$@" | LC_ALL=C sort -g |
        awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'
}

paired() {
    local runs=$1 a=$2 b=$3 i ta tb
    local wa=() wb=() wr=() ca=() cb=() cr=()
    seconds_of "$a" >/dev/null
    seconds_of "$b" >/dev/null
    for ((i = 0; i < runs; i++)); do
        read -r -a ta <<<"$(seconds_of "$a")"
        read -r -a tb <<<"$(seconds_of "$b")"
        wa+=("${ta[0]}") wb+=("${tb[0]}") wr+=("$(ratio "${ta[0]}" "${tb[0]}")")
        ca+=("${ta[1]}") cb+=("${tb[1]}") cr+=("$(ratio "${ta[1]}" "${tb[1]}")")
    done
    PAIRED_A=$(median "${wa[@]}") PAIRED_B=$(median "${wb[@]}") PAIRED_RATIO=$(median "${wr[@]}")
    PAIRED_CPU_A=$(median "${ca[@]}") PAIRED_CPU_B=$(median "${cb[@]}") PAIRED_CPU_RATIO=$(median "${cr[@]}")
}

# The header and one line of the figures of the last paired run: what, A and B by the clock and
# by the processor with their ratios, and the target.
figures_header() {
    printf '%-48s %8s %8s %7s  %8s %8s %7s   %s\n' "work (seconds)" "A wall" "B wall" "A/B" "A cpu" "B cpu" "A/B" \
        "target"
}
figure() {
    printf '%-48s %8.3f %8.3f %7.2f  %8.3f %8.3f %7.2f   %s\n' "$1" "$PAIRED_A" "$PAIRED_B" "$PAIRED_RATIO" \
        "$PAIRED_CPU_A" "$PAIRED_CPU_B" "$PAIRED_CPU_RATIO" "$2"
}
