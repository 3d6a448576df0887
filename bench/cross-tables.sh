#!/usr/bin/env bash
# Compares two builds of fatigue-labs-batch on a class table of random inputs of one
# lab, each build running the whole table in one process: every report file, the
# summary on standard output, standard error and the exit code must be the same.
# Where compare-reports.sh pays a process start for every run (node's start-up under
# WebAssembly, qemu's under arm64), a table runs thousands of variants in one; the
# per-run comparison stays the one for odd variants, repeated typing and empty texts.
#
#   bench/cross-tables.sh OLD_BATCH NEW_BATCH LAB ROWS [SEED]
#
# The rows are the inputs compare-reports.sh generates, with two differences a table
# needs: every row's variant is its row number (a table refuses two rows writing the
# same file), and each control gets one cell (the last text the run typed into it;
# an empty text leaves the control as it is, as an empty cell does). Prints a summary
# of the rows' results; exits 1 when anything differs, keeping the table that differed
# in $CROSS_TABLES_KEPT (cross-tables-kept in the current folder unless set).
set -euo pipefail

# The random inputs of every lab (comparison_arguments, controls, generate).
. "$(dirname "$0")/random-inputs.sh"
comparison_arguments ROWS "$@"

# The class table: a header of every control of the lab and the identity fields, then
# one row per generated run, every cell quoted.
{ controls "$LAB"; generate; } | awk -F'\t' '
  function quoted(s) { gsub(/"/, "\"\"", s); return "\"" s "\"" }
  # The control lines come first: name, kind, ...; then the runs.
  NF >= 3 && $2 ~ /^(text|real|whole|byte|combo|list)$/ && !started {
    name[++n] = $1; if ($2 == "text") variant = $1; next
  }
  {
    if (!started) {
      started = 1; line = "FioEdit,GrEdit"
      for (i = 1; i <= n; ++i) line = line "," name[i]
      print line
    }
    delete cell
    for (i = 1; i <= NF; ++i) {
      if ($i == "") continue
      at = index($i, "="); cell[substr($i, 1, at - 1)] = substr($i, at + 1)
    }
    cell[variant] = ++row
    line = quoted(cell["FioEdit"]) "," quoted(cell["GrEdit"])
    for (i = 1; i <= n; ++i) line = line "," quoted(cell[name[i]])
    print line
  }' >"$work/class.csv"

# The whole table in a fresh folder: its files, its output and its exit code.
run() {
  local program=$1 dir=$2
  mkdir -p "$dir/files"
  local rc=0
  (cd "$dir/files" && timeout 7200 "$program" "$LAB" --table "$work/class.csv" >"$dir/stdout" 2>"$dir/stderr") || rc=$?
  echo "$rc" >"$dir/rc"
}
run "$OLD" "$work/old"
run "$NEW" "$work/new"

rows=$(($(wc -l <"$work/class.csv") - 1))
files=$(find "$work/old/files" -type f | wc -l)
if diff -r "$work/old" "$work/new" >/dev/null; then
  differing=0
else
  differing=1
  echo "DIFFERS (first differences):"
  diff -r "$work/old" "$work/new" | head -n 40 || :
  kept=${CROSS_TABLES_KEPT:-cross-tables-kept}
  mkdir -p "$kept" && cp "$work/class.csv" "$kept/lab$LAB-seed$SEED.csv"
  echo "(the table is kept in $kept/lab$LAB-seed$SEED.csv)"
fi
echo "lab $LAB: $rows rows, $files files, exit $(cat "$work/old/rc"), $([ $differing = 0 ] && echo 0 || echo 1) differing tables"
# The rows' results as the summary gives them: ok or the fault.
awk -F'  +' '/^№/ { table = 1; next } table && $3 != "" { sub(/:.*/, "", $3); n[$3]++ } END { for (r in n) printf "  %s: %d rows\n", r, n[r] }' \
  "$work/old/stdout" | sort
[ "$differing" -eq 0 ]
