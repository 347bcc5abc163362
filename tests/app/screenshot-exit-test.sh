#!/usr/bin/env bash
# The game run in a window exits with 1 when the screenshot it was asked for cannot be written (a
# folder, a pipe without a reader), with the reason on its error output, and with 0 once the
# picture is written.
# Usage: screenshot-exit-test.sh VELLORA (under a display: tools/with-display.sh)
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/taken.png"
"$game" --data-dir "$dir/data" --seconds 0 --screenshot "$dir/taken.png" >/dev/null 2>"$dir/err"
status=$?
if [[ $status -ne 1 ]]; then
  echo "a screenshot onto a folder exited with $status, not 1"
  exit 1
fi
grep -q "cannot be written: it is not a regular file" "$dir/err" || { echo "no reason given:"; cat "$dir/err"; exit 1; }
# A pipe nobody reads: the game must not wait on it for good, nor call the run a success.
mkfifo "$dir/pipe.png"
timeout 60 "$game" --data-dir "$dir/data" --seconds 0 --screenshot "$dir/pipe.png" >/dev/null 2>"$dir/err"
status=$?
if [[ $status -eq 124 ]]; then
  echo "a screenshot onto a pipe without a reader hung the game"
  exit 1
elif [[ $status -ne 1 ]]; then
  echo "a screenshot onto a pipe without a reader exited with $status, not 1"
  exit 1
fi
grep -q "cannot be written: it is not a regular file" "$dir/err" || { echo "no reason given for the pipe:"; cat "$dir/err"; exit 1; }
"$game" --data-dir "$dir/data" --seconds 0 --screenshot "$dir/shot.png" >/dev/null 2>"$dir/err" ||
  { echo "a screenshot that can be written failed:"; cat "$dir/err"; exit 1; }
[[ -s "$dir/shot.png" ]] || { echo "no picture was written"; exit 1; }
