#!/usr/bin/env bash
# A class summary whose rows wait in a temporary file must come out whole when that
# file can't take them all (a full temporary folder), and so must the names of the
# files written, which find a row writing a file again: the limit on file sizes stands
# in for the full disk, and the summary, read through a pipe, must equal the one of a
# run without the limit. Each report stays far below the limit; both spools outgrow it.
# Usage: SummaryOnFullDisk.sh BATCH_PROGRAM
set -euo pipefail
batch=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir free limited
{
  echo 'FioEdit,GrEdit,Edit1,Примечание'
  for i in $(seq 1 2000); do echo "Иванов$i,3-41,$i,примечаниепримечаниепримечаниепримечание"; done
  echo "Петров,3-42,7,второй раз"
  echo "Сидоров,3-42,1990,второй раз"
} > class.csv
# The row writing a file again fails the call (exit 1) in both.
free=0 limited=0
(cd free && "$batch" 4 --table ../class.csv 2>/dev/null) > free.out || free=$?
(cd limited && prlimit --fsize=20000 bash -c 'trap "" XFSZ; exec "$0" 4 --table ../class.csv 2>/dev/null' "$batch") |
  cat > limited.out || limited=$?
[ "$free" -eq 1 ] && [ "$limited" -eq 1 ] || { echo "exit codes $free and $limited, not 1" >&2; exit 1; }
if ! cmp -s free.out limited.out; then
  echo "the summary differs when its temporary file fills up:" >&2
  diff free.out limited.out | head -n 10 >&2
  exit 1
fi
[ "$(grep -cE '^[0-9]+ +Lab4_' limited.out)" -eq 2002 ] || { echo "rows are missing from the summary" >&2; exit 1; }
# One file of a row before the spool of names filled up, one of a row after.
for again in 'Lab4_7.res — файл строки 8' 'Lab4_1990.res — файл строки 1991'; do
  grep -q "$again: второй раз не записывается" limited.out ||
    { echo "the row writing ${again%% *} again is not found" >&2; exit 1; }
done
