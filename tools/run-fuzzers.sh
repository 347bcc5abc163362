#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, JOBS at a time, from the seeds in
# tests/fuzz/corpus/<name>. An input that makes a target fail is kept under
# BUILD/artifacts/<name>/; copy it to tests/fuzz/regressions/<name>/ with a regression test.
# Usage: tools/run-fuzzers.sh BUILD SECONDS [JOBS]
set -euo pipefail
build=$1
seconds=$2
jobs=${3:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
targets=$(cat "$build/fuzz-targets.txt")

run_one() {
  local name=$1
  local work="$build/work/$name" artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  # New inputs grow the work corpus; the seeds in the tree are only read.
  if "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$root/tests/fuzz/corpus/$name" \
       >"$build/fuzz-$name.log" 2>&1; then
    echo "fuzz $name: passed ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAILED, input kept in $artifacts/ (log: $build/fuzz-$name.log)"
    grep -m1 -E 'ERROR|fuzz target failed|runtime error' "$build/fuzz-$name.log" || true
    return 1
  fi
}
export -f run_one
export build seconds root

failed=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}' || failed=1
count=$(printf '%s\n' $targets | wc -l)
if [[ $failed -ne 0 ]]; then
  echo "fuzz: some of the $count targets failed"
  exit 1
fi
echo "fuzz: $count passed, 0 failed"
