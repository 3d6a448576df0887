#!/usr/bin/env bash
# The random student (fatigue-monkey) for SECONDS in all (default 600), from SEED on
# (default: the clock): runs of at most 120 s, one seed each, each in a fresh folder
# on a virtual screen. A crash, a hang or a sanitizer report stops it with the seed
# and its last steps; the same seed takes the same steps again:
#   tests/monkey/monkey.sh build-asan/bin/fatigue-monkey 120 1002
# MONKEY_LOGS names a folder to keep every run's log in.
set -euo pipefail
monkey=$(realpath "$1")
seconds=${2:-600}
seed=${3:-$(date +%s)}
logs=${MONKEY_LOGS:-$(mktemp -d)}
mkdir -p "$logs"
deadline=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$deadline" ]; do
  left=$((deadline - SECONDS))
  run=$((left < 120 ? left : 120))
  dir=$(mktemp -d)
  log="$logs/seed-$seed.log"
  # Leaks are the toolkit's own at exit; crashes and undefined behaviour are sought.
  if ! (cd "$dir" && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=xcb \
        timeout -k 10 $((run + 120)) xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
        "$monkey" --seed "$seed" --seconds "$run" >"$log" 2>&1); then
    echo "seed $seed failed (log $log); its last steps:"
    grep '^step' "$log" | tail -n 5 || true
    tail -n 40 "$log"
    echo "replay: tests/monkey/monkey.sh $1 $run $seed"
    exit 1
  fi
  echo "seed $seed: $(grep -c '^step' "$log" || true) steps in ${run} s, clean"
  rm -rf "$dir"
  seed=$((seed + 1))
done
