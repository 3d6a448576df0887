#!/usr/bin/env bash
# The desktop program links neither QCustomPlot nor Qt PrintSupport: they come with its
# windows module (fatigue-labs-windows.so), which the running program loads once its
# window is up; every call the module leaves open is one the program answers (else
# the module would not load), and the program still ends cleanly on SIGTERM.
# Usage: WindowModule.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

linked=$(ldd "$program" | grep -oE 'lib(QCustomPlot[A-Za-z0-9]*|Qt6PrintSupport)\.so[.0-9]*' || true)
if [ -n "$linked" ]; then
    echo "fatigue-labs links: $linked"
    exit 1
fi

HOME=$work QT_QPA_PLATFORM=offscreen "$program" 2>"$work/stderr" &
pid=$!
# Up to a minute for a loaded machine; a module that can't be loaded never shows up.
for _ in $(seq 600); do
    grep -q 'fatigue-labs-windows\.so' "/proc/$pid/maps" 2>/dev/null && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "fatigue-labs ended before loading its windows module:"
        cat "$work/stderr"
        exit 1
    fi
    sleep 0.1
done
for library in fatigue-labs-windows.so libQCustomPlotQt6 libQt6PrintSupport; do
    if ! grep -q "$library" "/proc/$pid/maps"; then
        echo "fatigue-labs has not loaded $library:"
        cat "$work/stderr"
        exit 1
    fi
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ]; then
    echo "fatigue-labs ended with status $status on SIGTERM:"
    cat "$work/stderr"
    exit 1
fi
