#!/bin/sh
# Pictures of the student's help for the documentation, on a virtual display: the
# method window at Labs 2 and 8 and the Lab 2 chart with a point's tooltip.
#   tests/shell/help-screens.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, docs/screens)
set -eu
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-docs/screens}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
FATIGUE_SCREENS="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/Help_qtest" screens
ls "$out/method-lab2.png" "$out/method-lab8.png" "$out/chart-tooltip.png"
