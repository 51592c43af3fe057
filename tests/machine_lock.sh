#!/bin/sh
# Runs a command holding the machine-wide lock <name>, waiting for its turn: for tests that need something
# the whole machine shares, such as the one Orca a user may run or a display number, so that two test
# runs on one machine (two checkouts, CI beside a developer) take turns instead of failing each other.
# The lock is a file in /run/lock (or the temporary folder where that cannot be written), locked with
# flock; any user can lock it. This shell holds it while the command runs and the command does not
# inherit it, so a process the command leaves behind cannot keep it.
# usage: machine_lock.sh <name> <command> [<argument>...]
set -u
name="$1"
shift
folder=/run/lock
[ -d "$folder" ] && [ -w "$folder" ] || folder="${TMPDIR:-/tmp}"
lock="$folder/kasarindo-test-$name.lock"
if [ ! -e "$lock" ]; then
  (umask 0 && : >>"$lock") 2>/dev/null
fi
[ -r "$lock" ] || { echo "FAIL: cannot read the lock $lock"; exit 1; }
exec 9<"$lock"
if ! flock -n 9; then
  echo "waiting for the machine-wide lock $lock, which another test run holds"
  flock 9
fi
"$@" 9<&-
