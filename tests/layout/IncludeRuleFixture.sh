#!/usr/bin/env bash
# The include check on fixture/, a tree that breaks each of its rules once (with
# fixture-qt/ as the toolkit's headers): it must fail and name exactly the includes
# of fixture-expected.txt, each by file and line.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(bash "$here/IncludeRule.sh" "$here/fixture" "$here/fixture-qt")
status=$?
if [ $status -ne 1 ]; then
    echo "the check exited $status on the fixture, not 1"
    exit 1
fi
diff -u "$here/fixture-expected.txt" <(printf '%s\n' "$out") && echo "the check names every broken rule of the fixture"
