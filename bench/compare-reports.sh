#!/usr/bin/env bash
# Runs two builds of the batch runner on the same random inputs and compares what
# each run leaves: the exit code, standard output, standard error, and every file it
# writes, byte for byte. For checking that a change of the code keeps every report
# identical, beyond the golden files and the inputs the tests name.
#
#   bench/compare-reports.sh OLD_BATCH NEW_BATCH LAB COUNT [SEED [OPTION...]]
#
# Each of COUNT runs types about three of the lab's controls, and maybe the identity
# dialog's, each with a random text: near the initial value, a small whole number, a
# log-uniform magnitude from 1e-40 to 1e40 of either sign (whole-number fields: up to
# 1e12), a value the lab's tables know, a number past the field's range, or a text
# that does not parse. Such inputs reach the faults of the formulas as well as the
# ordinary paths; SEED (default: LAB) makes a series repeatable. OPTIONs go after
# the controls of every run (for instance `--results -`: the results table on
# standard output is compared too).
#
# Prints the arguments of the first ten differing runs and what differed in them,
# then a summary: how many runs differed and in what, how many reports ended inside a
# line (a fault after the line had begun), and what the runs came to. Exit 0 when every run agrees, 1 otherwise, 2 for
# unusable arguments.
set -uo pipefail

if [ $# -lt 4 ]; then
    echo "usage: $0 OLD_BATCH NEW_BATCH LAB COUNT [SEED [OPTION...]]" >&2
    exit 2
fi
old=$(realpath "$1") new=$(realpath "$2") lab=$3 count=$4 seed=${5:-$lab}
shift $(($# < 5 ? $# : 5))
options=("$@")
for p in "$old" "$new"; do
    [ -x "$p" ] || { echo "$0: $p is not a program" >&2; exit 2; }
done

# The controls of each lab: NAME:KIND:INITIAL, KIND one of text (the variant),
# real, whole, byte, combo (editable) or list (a combo that can't be typed over),
# the combos with their item count as INITIAL.
case $lab in
1) controls="Edit1:text:1 ComboBox1:combo:5 Edit3:whole:510 Edit4:whole:200 Edit5:whole:150
             Edit6:whole:200 Edit7:whole:150 Edit8:real:0.16 Edit9:real:0.3 Edit10:real:0.1
             Edit11:real:1.1 Edit12:real:5" ;;
2) controls="Edit1:text:1 Edit2:real:480 Edit3:real:60 Edit4:real:1 Edit5:real:4.6 ComboBox1:list:3" ;;
3) controls="Edit1:text:1 Edit2:real:184 Edit3:real:130" ;;
4) controls="Edit1:text:1 Edit2:real:20 Edit3:real:0.2" ;;
5) controls="Edit1:text:1 Edit2:real:134 Edit3:real:95 Edit4:real:4 Edit5:real:25 Edit6:byte:1 Edit7:byte:3" ;;
6) controls="Edit1:text:1 Edit2:real:320 Edit4:real:4 Edit5:real:1.9 Edit6:real:30 ComboBox1:combo:2
             ComboBox2:combo:2 Edit7:byte:0" ;;
7) controls="Edit1:text:1 ComboBox1:list:3 Edit2:real:100 Edit3:real:50 Edit4:real:300" ;;
8) controls="Edit13:text:1 ComboBox1:list:4 Edit6:real:90 Edit7:real:0 Edit8:real:60 Edit9:real:0
             Edit10:real:20 Edit11:real:120 Edit12:real:2 Edit1:real:20 Edit2:real:40 Edit32:real:120
             Edit44:real:2 Edit45:real:4 Edit46:real:20 Edit47:real:40 Edit48:real:120 Edit49:real:2
             Edit50:real:4 Edit51:real:20 Edit52:real:40 Edit53:real:30 Edit54:real:40 Edit55:real:120
             Edit56:real:2 Edit57:real:4 Edit61:real:20 Edit62:real:40 Edit63:real:30 Edit64:real:40
             Edit58:real:120 Edit59:real:2 Edit60:real:4 Edit68:real:20 Edit69:real:40 Edit70:real:30
             Edit71:real:40 Edit72:real:2 Edit65:real:120 Edit66:real:2 Edit67:real:4 Edit76:real:20
             Edit77:real:40 Edit78:real:30 Edit79:real:40 Edit80:real:2 Edit73:real:120 Edit74:real:2
             Edit75:real:4" ;;
*) echo "$0: LAB is 1 to 8" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/old" "$work/new"

# One line per run: the arguments after LAB, separated by tabs (texts may hold blanks).
awk -v seed="$seed" -v count="$count" -v controls="$controls" '
function pick(n) { return int(rand() * n) }
function number(initial, whole,    r, x, d) {
    r = rand()
    if (r < 0.30) {                                   # near the initial value
        d = whole ? 0 : pick(5)
        return sprintf("%." d "f", initial * (0.2 + 2.3 * rand()))
    }
    if (r < 0.45) return sprintf("%d", pick(11) - 5) # small whole numbers, 0 and below
    if (r < 0.70) {                                   # any magnitude, either sign
        x = exp(log(10) * ((whole ? 12 : 80) * rand() - (whole ? 0 : 40)))
        if (rand() < 0.2) x = -x
        return whole ? sprintf("%.0f", x) : sprintf(rand() < 0.5 ? "%g" : "%.3e", x)
    }
    if (r < 0.80) return known[pick(nknown)]
    if (r < 0.90) return big[pick(nbig)]
    return junk[pick(njunk)]
}
function text_of(kind, initial,    r) {
    if (kind == "text") {
        r = rand()
        if (r < 0.85) return sprintf("%d", 1 + pick(40))
        return variants[pick(nvariants)]
    }
    if (kind == "combo" || kind == "list") {
        r = rand()
        if (r < 0.8) return "#" (pick(initial + 1) - (rand() < 0.1 ? 1 : 0))
        return junk[pick(njunk)]
    }
    return number(initial, kind == "whole" || kind == "byte")
}
BEGIN {
    srand(seed)
    nknown = split("0.16 0.17 0.18 0.19 0.2 0.25 0.3 0.32 0.34 0.36 0.4 1.1 1.15 1.2 1.3 1.5 2 2.0 3 " \
                   "115 150 175 140 200 1 0.5 10 100 1000 10000 1e5 90 0.000001 0.002 0.01", known, " ")
    nbig = split("255 256 -1 2147483647 2147483648 -2147483649 99999999999 1e38 1e39 1e4000 -1e4000 3.4e38", big, " ")
    njunk = split("abc|1,5|2..3|1e|-|+7| 3|3 |0x10|nan|inf|5x|.|e5|--1|1e-400|", junk, "|")
    nvariants = split("x/y|a b|я|..|7.5|", variants, "|")
    n = split(controls, c, " ")
    typed = n > 6 ? 3 / n : 0.5 # about three controls a run, at most half of them
    for (run = 0; run < count; ++run) {
        line = ""
        if (rand() < 0.5) line = line "\tFioEdit=" (rand() < 0.5 ? "Иванов" : "Petrov")
        if (rand() < 0.5) line = line "\tGrEdit=" (rand() < 0.5 ? "3-41" : "")
        for (i = 1; i <= n; ++i) {
            if (rand() >= typed) continue
            split(c[i], f, ":")
            line = line "\t" f[1] "=" text_of(f[2], f[3])
            if (rand() < 0.03) line = line "\t" f[1] "=" text_of(f[2], f[3]) # typed over again
        }
        print substr(line, 2)
    }
}' > "$work/runs"

# Runs PROGRAM with the arguments in the folder DIR, leaving rc, out, err and the
# folder's files (moved to DIR.files) for the comparison.
run_in() {
    local program=$1 dir=$2
    shift 2
    rm -rf "$dir" "$dir.files"
    mkdir "$dir"
    (cd "$dir" && QT_QPA_PLATFORM=offscreen "$program" "$lab" "$@" >"../$(basename "$dir").out" \
        2>"../$(basename "$dir").err"; echo $? >"../$(basename "$dir").rc")
    mv "$dir" "$dir.files"
}

differ=0 total=0 cut=0
declare -A outcome differing
while IFS= read -r line; do
    args=()
    [ -n "$line" ] && IFS=$'\t' read -r -a args <<<"$line"
    run_in "$old" "$work/old" "${args[@]}" "${options[@]}"
    run_in "$new" "$work/new" "${args[@]}" "${options[@]}"
    total=$((total + 1))
    parts=""
    for part in rc out err; do
        cmp -s "$work/old.$part" "$work/new.$part" || parts="$parts $part"
    done
    diff -r -q "$work/old.files" "$work/new.files" >/dev/null 2>&1 || parts="$parts files"
    # What the run came to: the exit code and the last message on stderr that is not
    # a field's own warning (NAME: ...) nor the file's name (there with --results -):
    # the fault or the output error.
    key="exit $(cat "$work/old.rc")"
    message=$(grep -Ev '^([A-Za-z]+[0-9]*|Результаты в файле): ' "$work/old.err" | tail -n 1 | cut -c1-60)
    [ "$(cat "$work/old.rc")" = 2 ] && message=$(head -n 1 "$work/old.err" | cut -c1-60)
    [ -n "$message" ] && key="$key: $message"
    outcome[$key]=$((${outcome[$key]:-0} + 1))
    # A report broken off inside a line (a fault after the line had begun).
    for file in "$work/old.files"/*; do
        [ -s "$file" ] && [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" != "0d0a" ] && cut=$((cut + 1))
    done
    if [ -n "$parts" ]; then
        differ=$((differ + 1))
        differing[$parts]=$((${differing[$parts]:-0} + 1))
        [ $differ -le 10 ] && printf 'DIFFERS (%s): %s %s\n' "${parts# }" "$lab" "${line//$'\t'/ }"
    fi
done <"$work/runs"

echo "lab $lab: $total runs (seed $seed), $differ differing; $cut reports end inside a line"
for parts in "${!differing[@]}"; do
    printf '%6d  differing in%s\n' "${differing[$parts]}" "$parts"
done
for key in "${!outcome[@]}"; do
    printf '%6d  %s\n' "${outcome[$key]}" "$key"
done | sort -rn
[ $differ -eq 0 ]
