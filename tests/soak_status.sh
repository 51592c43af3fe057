#!/bin/sh
# What scripts/soak reports and how it exits, against a stand-in for tst_sessions that prints the suite's
# result lines for its range of seeds and breaks where it is told to:
#  - every session kept the invariants: status 0 and no finding;
#  - a session broke one: status 1, the finding with its seed and the command that replays it;
#  - the suite died on a seed (a sanitizer report, a crash): status 1, a finding for that seed, and the
#    rest of that worker's range still played;
#  - the suite ended with status 0 before its range was done: status 1 and a finding;
#  - the suite played its whole range and then ended badly (a leak report at exit, killed, a clean-up
#    that ends it with a status of its own, an AddressSanitizer report in teardown): status 1 and one
#    finding for that range, apart from the findings of its sessions.
# usage: soak_status.sh <scripts/soak>
set -u
soak="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The stand-in: STANDIN_FAIL=<seed> fails that session, STANDIN_DIE=<seed> dies with status 134 before
# it, STANDIN_STOP=<seed> ends with status 0 before it. After its last session, if it played the seed
# STANDIN_LEAK names, it prints a leak report and ends with status STANDIN_LEAK_STATUS (23, LeakSanitizer's
# own, unless given); if it played the seed STANDIN_KILL names, it is killed; if it played the seed
# STANDIN_END names, it prints the line STANDIN_END_SAYS, if given, and ends with status STANDIN_END_STATUS.
# Otherwise it ends, as Qt Test does, with the number of sessions that failed. Every seed it reaches is
# logged.
cat >"$work/tst_sessions" <<'EOF'
#!/bin/sh
seed=$KASARINDO_FIRST_SEED
last=$((KASARINDO_FIRST_SEED + KASARINDO_SESSIONS - 1))
failed=0
echo "********* Start testing of Sessions *********"
while [ "$seed" -le "$last" ]; do
  [ "$seed" = "${STANDIN_DIE:-}" ] && { echo "==1==ERROR: AddressSanitizer: heap-use-after-free"; exit 134; }
  [ "$seed" = "${STANDIN_STOP:-}" ] && exit 0
  echo "$seed" >>"$STANDIN_LOG"
  if [ "$seed" = "${STANDIN_FAIL:-}" ]; then
    echo "FAIL!  : Sessions::randomSessionsKeepTheInvariants(seed $seed) the cockroach left the field"
    failed=$((failed + 1))
  else
    echo "PASS   : Sessions::randomSessionsKeepTheInvariants(seed $seed)"
  fi
  seed=$((seed + 1))
done
echo "********* Finished testing of Sessions *********"
played() { [ -n "$1" ] && [ "$1" -ge "$KASARINDO_FIRST_SEED" ] && [ "$1" -le "$last" ]; }
if played "${STANDIN_LEAK:-}"; then
  echo "==1==ERROR: LeakSanitizer: detected memory leaks"
  echo "Direct leak of 64 byte(s) in 1 object(s) allocated from:"
  echo "SUMMARY: AddressSanitizer: 64 byte(s) leaked in 1 allocation(s)."
  exit "${STANDIN_LEAK_STATUS:-23}"
fi
played "${STANDIN_KILL:-}" && kill -KILL $$
if played "${STANDIN_END:-}"; then
  [ -n "${STANDIN_END_SAYS:-}" ] && echo "$STANDIN_END_SAYS"
  exit "$STANDIN_END_STATUS"
fi
exit "$failed"
EOF
chmod +x "$work/tst_sessions"

# check <name> <status> <seeds played> <patterns the output must hold...> -- <environment>
check() {
  name="$1" want_status="$2" want_played="$3"
  shift 3
  patterns=""
  while [ "$1" != -- ]; do
    patterns="$patterns
$1"
    shift
  done
  shift
  : >"$work/played"
  env STANDIN_LOG="$work/played" "$@" python3 "$soak" --sessions 6 --workers 2 "$work/tst_sessions" \
    >"$work/out" 2>&1
  status=$?
  problem=""
  [ "$status" = "$want_status" ] || problem="exit status $status, not $want_status"
  played=$(sort -n "$work/played" | tr '\n' ' ')
  [ "$played" = "$want_played" ] || problem="$problem; seeds played: $played, not $want_played"
  echo "$patterns" | while IFS= read -r pattern; do
    [ -z "$pattern" ] && continue
    grep -q -- "$pattern" "$work/out" || echo "output lacks '$pattern'"
  done >"$work/missing"
  [ -s "$work/missing" ] && problem="$problem; $(tr '\n' ';' <"$work/missing")"
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

check "every session passes" 0 "1 2 3 4 5 6 " "6/6 sessions, 0.2 virtual hours, 0 findings" -- env
check "a session breaks an invariant" 1 "1 2 3 4 5 6 " \
  "finding: seed 5: the cockroach left the field" "KASARINDO_SEED=5 ./tst_sessions" \
  "1 findings" "findings at seeds: 5" -- env STANDIN_FAIL=5
check "the suite dies on a seed, and the range goes on after it" 1 "1 3 4 5 6 " \
  "finding: seed 2: the suite died with status 134" "heap-use-after-free" "KASARINDO_SEED=2" \
  "findings at seeds: 2" -- env STANDIN_DIE=2
check "the suite stops early without an error" 1 "1 2 4 5 6 " \
  "finding: seed 3: the suite ended after 2 of 3 sessions" "findings at seeds: 3" -- env STANDIN_STOP=3
check "two findings" 1 "1 2 3 4 6 " "findings at seeds: 2, 5" -- env STANDIN_FAIL=2 STANDIN_DIE=5
check "the suite dies on the last seed of its range, one finding" 1 "1 2 4 5 6 " \
  "finding: seed 3: the suite died with status 134" "6/6 sessions, 0.2 virtual hours, 1 findings" \
  "findings at seeds: 3\$" -- env STANDIN_DIE=3
check "the suite leaks at exit after its last session" 1 "1 2 3 4 5 6 " \
  "finding: seeds 4 to 6: the suite ended with status 23 after its last session" \
  "ERROR: LeakSanitizer: detected memory leaks" "KASARINDO_FIRST_SEED=4 KASARINDO_SESSIONS=3 ./tst_sessions" \
  "6/6 sessions, 0.2 virtual hours, 1 findings" "findings at exit: seeds 4 to 6" -- env STANDIN_LEAK=5
check "the suite is killed after its last session" 1 "1 2 3 4 5 6 " \
  "finding: seeds 1 to 3: the suite ended with signal SIGKILL after its last session" \
  "6/6 sessions, 0.2 virtual hours, 1 findings" -- env STANDIN_KILL=1
check "the suite leaks after a restart, on the one seed left" 1 "1 3 4 5 6 " \
  "finding: seed 2: the suite died" "finding: seed 3: the suite ended with status 23" \
  "KASARINDO_SEED=3 ./tst_sessions" "findings at seeds: 2\$" "findings at exit: seed 3\$" \
  -- env STANDIN_DIE=2 STANDIN_LEAK=3
check "a session fails and the suite leaks with the same status Qt Test gives the failure" 1 \
  "1 2 3 4 5 6 " "finding: seed 5: the cockroach" "finding: seeds 4 to 6: the suite ended with status 1" \
  "2 findings" -- env STANDIN_FAIL=5 STANDIN_LEAK=6 STANDIN_LEAK_STATUS=1
check "the suite's clean-up ends it with a status of its own after its last session" 1 "1 2 3 4 5 6 " \
  "finding: seeds 4 to 6: the suite ended with status 3 after its last session" \
  "6/6 sessions, 0.2 virtual hours, 1 findings" "findings at exit: seeds 4 to 6" \
  -- env STANDIN_END=4 STANDIN_END_STATUS=3
check "a session fails and AddressSanitizer reports in teardown, with the status Qt Test gives the failure" 1 \
  "1 2 3 4 5 6 " "finding: seed 2: the cockroach" "finding: seeds 1 to 3: the suite ended with status 1" \
  "ERROR: AddressSanitizer: heap-use-after-free" "2 findings" \
  -- env STANDIN_FAIL=2 STANDIN_END=3 STANDIN_END_STATUS=1 \
  STANDIN_END_SAYS="==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010"

exit $((failures > 0))
