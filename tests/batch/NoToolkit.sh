#!/usr/bin/env bash
# fatigue-labs-batch without a drawing command loads neither Qt nor pxlib, nor
# without an .xlsx results table libxlsxwriter: none of them among the libraries it
# links (ldd), none mapped while it runs (LD_DEBUG=files
# lists every library the loader opens, dlopen included). A --chart run must show Qt
# in the same list, or the check would see nothing.
# Usage: NoToolkit.sh BATCH_PROGRAM EXAMPLE_CSV WITH_CHARTS(0|1)
set -euo pipefail
batch=$1 table=$2 charts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

toolkit_in() { grep -oE 'lib(Qt6[A-Za-z]*|QCustomPlot[A-Za-z0-9]*|px|xlsxwriter)\.so[.0-9]*' | sort -u || true; }

failed=0
linked=$(ldd "$batch" | toolkit_in)
if [ -n "$linked" ]; then
    echo "fatigue-labs-batch links: $linked"
    failed=1
fi
cp "$table" class.csv
runs=("2" "2 Edit3=75" "2 --table class.csv --results results.csv" "8 --results -")
for run in "${runs[@]}"; do
    # shellcheck disable=SC2086 # the run's words are separate arguments
    loaded=$(LD_DEBUG=files "$batch" $run 2>&1 >/dev/null | toolkit_in)
    if [ -n "$loaded" ]; then
        echo "fatigue-labs-batch $run loads: $loaded"
        failed=1
    fi
done
if [ "$charts" = 1 ]; then
    loaded=$(LD_DEBUG=files "$batch" 2 --chart c.png 2>&1 >/dev/null | toolkit_in)
    if [[ "$loaded" != *libQt6Widgets* ]] || [ ! -s c.png ]; then
        echo "fatigue-labs-batch 2 --chart c.png did not load the toolkit or drew nothing: $loaded"
        failed=1
    fi
fi
[ $failed -eq 0 ] && echo "no run without a drawing command loads the toolkit"
exit $failed
