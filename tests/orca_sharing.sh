#!/bin/sh
# The Orca test on a machine it shares:
#  1. beside a process named orca of the same user, which stands in for the user's own screen reader, it
#     is skipped (status 77) and says why, and that process runs on;
#  2. two runs at once both pass, one waiting for the other's machine-wide lock.
# usage: orca_sharing.sh <the Orca test's command> [<argument>...]
set -u
work=$(mktemp -d)
standin=""
first=""
second=""
trap 'kill $standin $first $second 2>/dev/null; wait; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# 1. The user's own Orca.
cp "$(command -v sleep)" "$work/orca"
"$work/orca" 600 &
standin=$!
"$@" >"$work/beside.log" 2>&1
status=$?
[ "$status" = 77 ] || fail "beside the user's Orca the test ended with status $status, not 77 (a skip):
$(cat "$work/beside.log")"
grep -q "^SKIP: Orca is already running for this user (pid $standin)" "$work/beside.log" ||
  fail "the skip does not name the user's Orca: $(cat "$work/beside.log")"
kill -0 "$standin" 2>/dev/null || fail "the test stopped the user's Orca"
kill "$standin"
wait "$standin" 2>/dev/null
standin=""

# 2. Two runs at once.
"$@" >"$work/first.log" 2>&1 &
first=$!
"$@" >"$work/second.log" 2>&1 &
second=$!
wait "$first"
first_status=$?
first=""
wait "$second"
second_status=$?
second=""
[ "$first_status" = 0 ] || fail "the first of two runs at once ended with status $first_status:
$(cat "$work/first.log")"
[ "$second_status" = 0 ] || fail "the second of two runs at once ended with status $second_status:
$(cat "$work/second.log")"
cat "$work/first.log" "$work/second.log" | grep -q "^waiting for the machine-wide lock" ||
  fail "neither run waited for the other's lock"

[ "$failures" = 0 ] || exit 1
echo "passed: skipped beside the user's Orca, which ran on; two runs at once took turns and passed"
