#!/usr/bin/env bash
# Compares two builds of fatigue-labs-batch on random inputs of one lab, byte for byte:
# the result files, standard output, standard error and the exit code of every run.
#
#   bench/compare-reports.sh OLD_BATCH NEW_BATCH LAB COUNT [SEED]
#
# Each run types random texts into a random choice of the lab's controls: values
# near the initial ones, far outside them, zero, negative, too large or too small
# for a 6-byte real, malformed numbers, every combo item by #K and by its text,
# texts no item has, odd variant texts and identities. A refactoring of the report
# writer must leave every one of these runs unchanged, faults and refusals included.
# Prints one line per differing run (with its arguments) and a summary of the exit
# codes and error texts seen; exits 1 when any run differs. EXTRA_ARGS, when set, is
# added to every run (for instance EXTRA_ARGS="--results -" compares the results
# rows too; both programs must know the option).
set -euo pipefail

# The random inputs of every lab (comparison_arguments, controls, generate).
. "$(dirname "$0")/random-inputs.sh"
comparison_arguments COUNT "$@"

# One run of a program in a fresh folder: its files, its output and its exit code.
run() {
  local program=$1 dir=$2
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir/files"
  local rc=0
  # shellcheck disable=SC2086 # EXTRA_ARGS is a list of words
  (cd "$dir/files" && timeout 300 "$program" "$LAB" "$@" ${EXTRA_ARGS:-} >"$dir/stdout" 2>"$dir/stderr") || rc=$?
  echo "$rc" >"$dir/rc"
}

declare -A codes=() faults=() cuts=()
differing=0
runs=0
while IFS= read -r line; do
  args=()
  [ -n "$line" ] && IFS=$'\t' read -r -a args <<<"$line"
  run "$OLD" "$work/old" ${args[@]+"${args[@]}"}
  run "$NEW" "$work/new" ${args[@]+"${args[@]}"}
  runs=$((runs + 1))
  if ! diff -r "$work/old" "$work/new" >/dev/null; then
    differing=$((differing + 1))
    printf 'DIFFERS: %s' "$LAB"
    printf ' %q' ${args[@]+"${args[@]}"}
    echo
  fi
  rc=$(cat "$work/old/rc")
  codes[$rc]=$((${codes[$rc]:-0} + 1))
  if [ "$rc" = 1 ]; then
    text=$(tail -n 1 "$work/old/stderr" | sed 's/ (тип выреза.*//')
    faults[$text]=$((${faults[$text]:-0} + 1))
    # How far the failed report got: its number of whole lines, and whether a line
    # was begun.
    reports=("$work/old/files/"*.res)
    report=${reports[0]}
    if [ -f "$report" ]; then
      cut=$(wc -l <"$report")
      [ -z "$(tail -c 1 "$report")" ] || cut="$cut and a begun line"
      cuts[$cut]=$((${cuts[$cut]:-0} + 1))
    fi
  fi
done < <(generate)

echo "lab $LAB: $runs runs, $differing differing"
for rc in "${!codes[@]}"; do echo "  exit $rc: ${codes[$rc]} runs"; done | sort
for text in "${!faults[@]}"; do echo "  failed ${faults[$text]}x: $text"; done | sort
for cut in "${!cuts[@]}"; do echo "  failed ${cuts[$cut]}x after $cut lines"; done | sort -k4n
[ "$differing" -eq 0 ]
