#!/bin/sh
# Builds the picture reader's fuzz target with clang in <build folder> and fuzzes it for <seconds>,
# starting from the seed corpus (the frames of <frames folder> and hand-made bitmaps) and what earlier
# runs in the same folder found. Prints the executions, the coverage and the findings; exits non-zero
# when there is a finding, which stays in <build folder>/findings/ to be replayed by hand
#   <build folder>/fuzz_pictures <build folder>/findings/crash-...
# and by every later run, before it fuzzes; delete it once it is understood.
# usage: fuzz/run.sh <build folder> <frames folder> <seconds>
set -eu
build=$1
frames=$(cd "$2" && pwd)
seconds=$3
here=$(cd "$(dirname "$0")" && pwd)

command -v clang++ >/dev/null || { echo "clang++ is missing: install clang and libclang-rt-14-dev" >&2; exit 1; }
mkdir -p "$build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKASARINDO_FRAMES="$frames" >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build"

mkdir -p "$build/corpus" "$build/findings"
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
# What earlier runs found must pass now: each is replayed once.
earlier=$(find "$build/findings" -type f | sort)
if [ -n "$earlier" ] && ! "$build/fuzz_pictures" $earlier >"$build/replay.log" 2>&1; then
  grep -E 'FINDING|ERROR|SUMMARY|runtime error|Running' "$build/replay.log" >&2
  echo "an earlier finding in $build/findings still fails" >&2
  exit 1
fi

log=$build/fuzz.log
started=$build/fuzz.started
touch "$started"
status=0
# A hang is a finding; a slow input is not, as the machine may be busy (speed is for the benchmark).
"$build/fuzz_pictures" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$build/corpus" "$build/seeds" >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
corpus=$(find "$build/corpus" -type f | wc -l)
findings=$(find "$build/findings" -type f -newer "$started" | wc -l)
echo "fuzzing the picture reader: ${seconds} s, ${executions:-0} executions, coverage ${coverage:-0} edges" \
  "(${features:-0} features), corpus ${corpus} inputs, findings ${findings}"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  grep -E 'FINDING|ERROR|SUMMARY|runtime error' "$log" >&2 || tail -20 "$log" >&2
  find "$build/findings" -type f -newer "$started" >&2
  exit 1
fi
