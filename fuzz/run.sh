#!/bin/sh
# Builds the picture reader's fuzz target with clang in <build folder> and fuzzes it for <seconds>,
# starting from the seed corpus (the frames of <frames folder> and hand-made bitmaps) and what earlier
# runs in the same folder found. Prints the executions, the coverage and the findings; exits non-zero
# when there is a finding, which stays in <build folder>/findings/ to be replayed:
#   <build folder>/fuzz_pictures <build folder>/findings/crash-...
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
log=$build/fuzz.log
status=0
# One input may take a second at most; a picture within the bounds takes well under a millisecond.
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
  "$build/fuzz_pictures" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$build/corpus" "$build/seeds" >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
corpus=$(ls "$build/corpus" | wc -l)
findings=$(ls "$build/findings" | wc -l)
echo "fuzzing the picture reader: ${seconds} s, ${executions:-0} executions, coverage ${coverage:-0} edges" \
  "(${features:-0} features), corpus ${corpus} inputs, findings ${findings}"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
  grep -E 'FINDING|ERROR|SUMMARY|runtime error' "$log" >&2 || tail -20 "$log" >&2
  ls "$build/findings" >&2
  exit 1
fi
