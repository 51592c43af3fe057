#!/bin/sh
# The real executable and the D-Bus session bus, in a real X server (run under xvfb-run):
#  1. no bus address and no bus at $XDG_RUNTIME_DIR/bus, with a home folder that cannot be written: the
#     game shows its greeting and starts no bus of its own (no process of its environment but itself,
#     while it runs and after it ends);
#  2. a bus at $XDG_RUNTIME_DIR/bus, no address given: the game connects to it;
#  3. a bus whose address is given: the game connects to it.
# usage: session_bus.sh <game>
set -u
game="$1"
work=$(mktemp -d)
pid=""
bus_pid=""
mark="kasarindo-session-bus-test-$$"
# Whatever a broken game started goes too.
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
      for p in $(marked); do kill "$p" 2>/dev/null; done; chmod -R u+w "$work"; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb
failures=0

fail() {
  echo "FAIL: $*"
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  failures=$((failures + 1))
}

# Waits up to 20 s for the greeting.
wait_greeting() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name '^カサリンド$' >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The processes whose environment carries this test's mark, but the game.
marked() {
  grep -l "KASARINDO_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null |
    sed 's|/proc/\([0-9]*\)/environ|\1|' | grep -vx "${pid:-none}"
}

stop_game() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

# Whether the game holds a connection on the bus at $1.
connected() {
  names=$(DBUS_SESSION_BUS_ADDRESS="$1" dbus-send --session --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.ListNames | sed -n 's/.*string "\(:[^"]*\)".*/\1/p')
  for name in $names; do
    owner=$(DBUS_SESSION_BUS_ADDRESS="$1" dbus-send --session --print-reply --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
      sed -n 's/.*uint32 //p')
    [ "$owner" = "$pid" ] && return 0
  done
  return 1
}

# 1. No bus anywhere, a home that cannot be written.
mkdir -p "$work/home" "$work/runtime1"
chmod 500 "$work/home"
chmod 700 "$work/runtime1"
env -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime1" \
  KASARINDO_TEST_MARK="$mark" "$game" >"$work/game.log" 2>&1 &
pid=$!
if ! wait_greeting; then
  fail "no bus: no greeting"
else
  [ -z "$(marked)" ] || fail "no bus: the game started $(marked | xargs ps -o comm= -p)"
fi
stop_game
[ -z "$(marked)" ] || fail "no bus: left behind: $(marked | xargs ps -o comm= -p)"
[ "$failures" = 0 ] && echo "ok: no bus: the greeting, and no bus of the game's own"

# 2 and 3. A running bus, found at $XDG_RUNTIME_DIR/bus or named by its address.
mkdir -p "$work/runtime2"
chmod 700 "$work/runtime2"
address="unix:path=$work/runtime2/bus"
dbus-daemon --session --address="$address" --nofork --nopidfile >"$work/bus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 1 200); do
  [ -S "$work/runtime2/bus" ] && break
  sleep 0.1
done
for case in found given; do
  if [ "$case" = found ]; then
    env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime2" "$game" >"$work/game.log" 2>&1 &
  else
    env DBUS_SESSION_BUS_ADDRESS="$address" XDG_RUNTIME_DIR="$work/runtime1" "$game" >"$work/game.log" 2>&1 &
  fi
  pid=$!
  if ! wait_greeting; then
    fail "a bus $case: no greeting"
  else
    seen=""
    for _ in $(seq 1 100); do
      connected "$address" && seen=yes && break
      sleep 0.2
    done
    [ -n "$seen" ] && echo "ok: a bus $case: the game is on it" || fail "a bus $case: the game is not on it"
  fi
  stop_game
done

[ "$failures" = 0 ] || exit 1
echo "3 passed"
