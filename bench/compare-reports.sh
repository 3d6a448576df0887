#!/usr/bin/env bash
# Compares what two builds of fatigue-labs-batch make of the same random inputs, to
# show that a change left every report as it was: for every lab, a class table of
# RUNS rows and RUNS/10 single runs, each typing random texts into a few of the lab's
# controls (numbers near and far from the usual ranges, signs, zeros, overflows, texts
# that do not parse, combo items, Cyrillic and broken UTF-8 names). Every result file
# must be byte-identical, and so must the exit codes, standard output and standard
# error of every call.
#
#   bench/compare-reports.sh OLD_BATCH NEW_BATCH [RUNS [SEED]]
#
# RUNS defaults to 2000, SEED to 1. LABS="2 5" compares only those labs; KEEP=1 keeps
# the scratch folder (its name goes to standard error). The controls of each lab are
# found by asking the runner itself, so the script needs no list of them. Exit 0 when
# everything matched, 1 with the differences otherwise. An older build to compare
# with: git worktree add /tmp/old COMMIT, then build its fatigue-labs-batch there.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 OLD_BATCH NEW_BATCH [RUNS [SEED]]" >&2
    exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
runs=${3:-2000}
RANDOM=${4:-1}
singles=$((runs / 10))
work=$(mktemp -d)
if [ -n "${KEEP:-}" ]; then
    echo "scratch folder: $work" >&2
else
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/probe" "$work/old" "$work/new"

# --- what each lab has ---------------------------------------------------------

# The names of the lab's input controls.
controls() {
    local lab=$1 name
    for name in $(printf 'Edit%d ' $(seq 1 60)) ComboBox1 ComboBox2 ComboBox3 ComboBox4; do
        local err
        err=$(cd "$work/probe" && "$new" "$lab" "$name=1" 2>&1 >/dev/null)
        [[ $err == *"has no control"* ]] || echo "$name"
    done
}

# The number of items of a combo box: "#K" beyond the last is refused (exit 2).
items() {
    local lab=$1 combo=$2 k=0
    while [ $k -lt 50 ] && (cd "$work/probe" && "$new" "$lab" "$combo=#$k" >/dev/null 2>&1; [ $? -ne 2 ]); do
        k=$((k + 1))
    done
    echo $k
}

# The control whose text names the result file.
variant_control() {
    local lab=$1 name
    shift
    for name in "$@"; do
        (cd "$work/probe" && rm -f ./*.res && "$new" "$lab" "$name=zq7" >/dev/null 2>&1)
        if [ -e "$work/probe/Lab${lab}_zq7.res" ]; then
            echo "$name"
            return
        fi
    done
}

# --- random texts ---------------------------------------------------------------

odd_texts=(0 -0 0.0 00 1 -1 255 256 -255 1e30 -1e30 1e-30 1e39 -1e39 3.4e38 1.7e38 1.8e38 2.9e-39 1e-40
           1E5 .5 5. +5 " 7" "7 " 1,5 1.2.3 1e 1e+ --1 0x10 inf nan abc 99999999999 12345678901234567890
           0.000001 1000000 9.999999999 0.1 0.01 100 1000 10000)
names=("Иванов" "Петрова-Водкина" "Ivanov" "Сидоров И.П." "" "О'Нил" "Łukasz" "李" "x😀y" "Ёжиков"
       "тире — тире" "№ 5" "$(printf 'Ш%.0s' $(seq 1 120))" "a,b" "q\"uote")
groups=("3-41" "3-42" "" "ГР-1" "12345678901234567890" "Б—3")
broken=($'\xD0' $'\xFF\xFE' $'a\x80b' $'\xE2\x80' $'\xC0\xAF' $'\xED\xA0\x80' $'\xF4\x90\x80\x80')

# A number text: a few significant digits, the point anywhere, sometimes a sign.
random_number() {
    local digits=$((1 + RANDOM % 7)) places=$((RANDOM % 5)) m text
    m=$(( (RANDOM * 32768 + RANDOM) % (10 ** digits) ))
    text=$m
    if [ $places -gt 0 ]; then
        while [ ${#text} -le $places ]; do text="0$text"; done
        text="${text:0:${#text}-places}.${text:${#text}-places}"
    fi
    [ $((RANDOM % 8)) -eq 0 ] && text="-$text"
    echo "$text"
}

random_text() {
    case $((RANDOM % 10)) in
        0 | 1) echo "${odd_texts[RANDOM % ${#odd_texts[@]}]}" ;;
        2) echo $((RANDOM % 13)) ;;
        *) random_number ;;
    esac
}

# The text for control `name` of lab `lab`: an item of a combo box or its own text.
text_for() {
    local lab=$1 name=$2 count
    if [[ $name == ComboBox* ]]; then
        count=${combo_items["$lab.$name"]}
        if [ $((RANDOM % 8)) -eq 0 ]; then
            echo "какой-то текст"
        else
            echo "#$((RANDOM % (count + 1)))"
        fi
    else
        random_text
    fi
}

csv_cell() {
    local text=${1//\"/\"\"}
    printf '"%s"' "$text"
}

# --- the runs -----------------------------------------------------------------------

declare -A combo_items
failed=0
total_files=0
for lab in ${LABS:-1 2 3 4 5 6 7 8}; do
    mapfile -t lab_controls < <(controls "$lab")
    if [ ${#lab_controls[@]} -eq 0 ]; then
        echo "lab $lab: no controls found" >&2
        failed=1
        continue
    fi
    for name in "${lab_controls[@]}"; do
        [[ $name == ComboBox* ]] && combo_items["$lab.$name"]=$(items "$lab" "$name")
    done
    variant=$(variant_control "$lab" "${lab_controls[@]}")
    others=()
    for name in "${lab_controls[@]}"; do
        [ "$name" != "$variant" ] && others+=("$name")
    done

    # A class table: every row its own variant, a few other controls changed.
    table="$work/lab$lab.csv"
    {
        header="FioEdit,GrEdit"
        for name in "${lab_controls[@]}"; do header+=",$name"; done
        echo "$header"
        for ((row = 1; row <= runs; row++)); do
            unset cell
            declare -A cell
            cell[$variant]="r$row"
            changed=1
            while [ $((RANDOM % 2)) -eq 0 ] && [ $changed -lt ${#others[@]} ]; do changed=$((changed + 1)); done
            for ((c = 0; c < changed; c++)); do
                name=${others[RANDOM % ${#others[@]}]}
                cell[$name]=$(text_for "$lab" "$name")
            done
            line="$(csv_cell "${names[RANDOM % ${#names[@]}]}"),$(csv_cell "${groups[RANDOM % ${#groups[@]}]}")"
            for name in "${lab_controls[@]}"; do
                if [ -n "${cell[$name]+set}" ] && [ -n "${cell[$name]}" ]; then
                    line+=",$(csv_cell "${cell[$name]}")"
                else
                    line+=","
                fi
            done
            echo "$line"
        done
    } >"$table"

    for side in old new; do
        dir="$work/$side/lab$lab"
        mkdir -p "$dir/table" "$dir/single"
        program=${!side}
        (cd "$dir/table" && "$program" "$lab" --table "$table" >../table.out 2>../table.err; echo $? >../table.rc)
    done

    # Single runs, with broken UTF-8 and empty texts the table can't carry.
    for ((run = 1; run <= singles; run++)); do
        args=("$variant=s$run")
        [ $((RANDOM % 4)) -eq 0 ] && args+=("FioEdit=${broken[RANDOM % ${#broken[@]}]}")
        [ $((RANDOM % 4)) -eq 0 ] && args+=("GrEdit=${names[RANDOM % ${#names[@]}]}")
        for ((c = RANDOM % 4; c >= 0; c--)); do
            name=${others[RANDOM % ${#others[@]}]}
            case $((RANDOM % 12)) in
                0) args+=("$name=") ;;
                1) args+=("$name=${broken[RANDOM % ${#broken[@]}]}") ;;
                *) args+=("$name=$(text_for "$lab" "$name")") ;;
            esac
        done
        for side in old new; do
            dir="$work/$side/lab$lab/single"
            program=${!side}
            (cd "$dir" && "$program" "$lab" "${args[@]}" >"run$run.out" 2>"run$run.err"; echo $? >"run$run.rc")
        done
    done

    files=$(find "$work/new/lab$lab" -name '*.res' | wc -l)
    total_files=$((total_files + files))
    if diff -r "$work/old/lab$lab" "$work/new/lab$lab" >"$work/lab$lab.diff"; then
        echo "lab $lab: $runs table rows and $singles single runs, $files result files: identical"
    else
        echo "lab $lab: DIFFERENT"
        head -n 40 "$work/lab$lab.diff"
        failed=1
    fi
done
echo "$total_files result files compared"
exit $failed
