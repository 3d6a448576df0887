#!/usr/bin/env bash
# The speed of the WebAssembly build against the native one: every lab at the
# defaults, as a class table of ROWS runs in one process of each build (node's
# start-up and the module's compilation are taken off by a table of one row).
# Reported, not targeted; the size of the .wasm module is the last line.
#
#   bench/cross-speed.sh NATIVE_BATCH WASM_BATCH_JS [ROWS]
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 NATIVE_BATCH WASM_BATCH_JS [ROWS]" >&2
  exit 2
fi
NATIVE=$(realpath "$1")
WASM=$(realpath "$2")
ROWS=${3:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds (with nanoseconds) one command takes, its output discarded.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }'
}

# The fastest of three runs of a table of $2 rows of lab $1 through the program $3...
fastest() {
  local lab=$1 rows=$2 best="" t
  shift 2
  local variant=Edit1
  [ "$lab" = 8 ] && variant=Edit13
  { echo "$variant"; seq 1 "$rows"; } >"$work/table.csv"
  for _ in 1 2 3; do
    rm -f "$work"/*.res
    t=$(cd "$work" && seconds "$@" "$lab" --table table.csv)
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

printf '%-58s %12s %12s %8s\n' "figure" "wasm" "x86-64" "ratio"
for lab in 1 2 3 4 5 6 7 8; do
  per_run() {
    awk -v many="$(fastest "$lab" "$ROWS" "$@")" -v one="$(fastest "$lab" 1 "$@")" -v rows="$ROWS" \
      'BEGIN { printf "%.4f", (many - one) / (rows - 1) * 1000 }'
  }
  wasm=$(per_run node --no-experimental-fetch "$WASM")
  native=$(per_run "$NATIVE")
  printf '%-58s %9.2f ms %9.2f ms %8.2f\n' "Lab $lab at the defaults, WebAssembly under node against x86-64" \
    "$wasm" "$native" "$(awk -v w="$wasm" -v n="$native" 'BEGIN { printf "%.4f", w / n }')"
done
echo "size of ${WASM%.js}.wasm: $(stat -c %s "${WASM%.js}.wasm") bytes"
