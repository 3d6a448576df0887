#!/usr/bin/env bash
# The folder graph holds by itself: every #include "folder/..." of a source file must
# follow an edge of the allowed graph below, and no core folder includes the toolkit.
# Prints each forbidden include and fails when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# folder: the folders its files may include (itself always).
declare -A allowed=(
    [numeric]=""
    [report]="numeric"
    [form]="numeric report"
    [labs]="numeric report form"
    [batch]="numeric report form labs"
    [database]="numeric report"
    [shell]="numeric report form labs database"
)
# The programs' entry points also reach what their build links in.
declare -A program_extra=(
    [batch/DrawingModule.cpp]="shell"   # the drawing module draws the chart windows
)
core="numeric report form labs batch"

failed=0
while IFS= read -r file; do
    folder=${file%%/*}
    [ -n "${allowed[$folder]+x}" ] || continue
    permitted=" $folder ${allowed[$folder]} ${program_extra[$file]:-} "
    while IFS=: read -r line target; do
        to=${target%%/*}
        if [[ "$permitted" != *" $to "* ]]; then
            echo "$file:$line: includes $target ($folder may not include $to)"
            failed=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z0-9_]+/' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
    if [[ " $core " == *" $folder "* ]] && grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" >/dev/null; then
        echo "$file: a core folder includes the toolkit: $(grep -nE '#[[:space:]]*include[[:space:]]*<Q' "$file" | head -1)"
        failed=1
    fi
done < <(git ls-files '*.h' '*.cpp')

# No widget source outside the widget folders.
while IFS= read -r file; do
    folder=${file%%/*}
    case "$folder" in shell | database | tests | bench) continue ;; esac
    if grep -qE 'Q_OBJECT|#[[:space:]]*include[[:space:]]*<Q(Widget|Dialog|MainWindow)' "$file"; then
        echo "$file: a widget outside shell/ and database/"
        failed=1
    fi
done < <(git ls-files '*.h' '*.cpp')

[ $failed -eq 0 ] && echo "every include follows the folder graph"
exit $failed
