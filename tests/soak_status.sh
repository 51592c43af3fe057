#!/bin/sh
# What scripts/soak reports and how it exits, against a stand-in for tst_sessions that prints the suite's
# result lines for its range of seeds and breaks where it is told to:
#  - every session kept the invariants: status 0 and no finding;
#  - a session broke one: status 1, the finding with its seed and the command that replays it;
#  - the suite died on a seed (a sanitizer report, a crash): status 1, a finding for that seed, and the
#    rest of that worker's range still played;
#  - the suite ended with status 0 before its range was done: status 1 and a finding.
# usage: soak_status.sh <scripts/soak>
set -u
soak="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The stand-in: STANDIN_FAIL=<seed> fails that session, STANDIN_DIE=<seed> dies with status 134 before
# it, STANDIN_STOP=<seed> ends with status 0 before it. Every seed it reaches is logged.
cat >"$work/tst_sessions" <<'EOF'
#!/bin/sh
seed=$KASARINDO_FIRST_SEED
last=$((KASARINDO_FIRST_SEED + KASARINDO_SESSIONS - 1))
echo "********* Start testing of Sessions *********"
while [ "$seed" -le "$last" ]; do
  [ "$seed" = "${STANDIN_DIE:-}" ] && { echo "==1==ERROR: AddressSanitizer: heap-use-after-free"; exit 134; }
  [ "$seed" = "${STANDIN_STOP:-}" ] && exit 0
  echo "$seed" >>"$STANDIN_LOG"
  if [ "$seed" = "${STANDIN_FAIL:-}" ]; then
    echo "FAIL!  : Sessions::randomSessionsKeepTheInvariants(seed $seed) the cockroach left the field"
  else
    echo "PASS   : Sessions::randomSessionsKeepTheInvariants(seed $seed)"
  fi
  seed=$((seed + 1))
done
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

exit $((failures > 0))
