#!/bin/sh
# The real executable in a Wayland session without X: weston's headless backend, a private runtime
# folder, no DISPLAY. Once with Qt's Wayland platform asked for, once with only WAYLAND_DISPLAY set
# (the game picks Qt's Wayland plugin itself), once with a DISPLAY too that names an X server going
# away, which takes each connection and closes it at once: Qt tries Wayland first, so the game must
# neither wait for that server nor connect to it. Each time the game must show its greeting, a window
# titled カサリンド with a buffer attached, give the desktop entry's id as its app_id (read from the
# protocol the game speaks, WAYLAND_DEBUG), and end on SIGTERM by that signal, with no crash.
# usage: wayland.sh <game> <desktop entry>
set -u
game="$1"
app_id=$(basename "$2" .desktop)
here=$(dirname "$0")
. "$here/poll.sh"
work=$(mktemp -d)
chmod 700 "$work"
weston_pid=""
pid=""
going_pid=""
going_socket=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
      [ -n "$going_pid" ] && kill "$going_pid" 2>/dev/null; wait; rm -rf "$work"; [ -n "$going_socket" ] && rm -f "$going_socket"' EXIT
export XDG_RUNTIME_DIR="$work"
unset DISPLAY
socket=kasarindo-test

fail() {
  echo "FAIL: $*"
  [ -s "$work/game.err" ] && grep -v '^\[' "$work/game.err" | sed 's/^/  game: /'
  [ -s "$work/weston.log" ] && sed 's/^/  weston: /' "$work/weston.log" | tail -n 20
  exit 1
}

weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 200); do
  [ -S "$work/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston's headless backend did not start"
  sleep 0.1
done
[ -S "$work/$socket" ] || fail "weston opened no socket in 20 s"

# Waits up to 20 s for the game's protocol log to hold a line matching the extended regular expression.
wait_log() {
  for _ in $(seq 1 200); do
    grep -Eq "$1" "$work/game.err" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# run <name> <QT_QPA_PLATFORM, empty for none> [DISPLAY]
run() {
  if [ -n "$2" ]; then platform="QT_QPA_PLATFORM=$2"; else platform="-u QT_QPA_PLATFORM"; fi
  # shellcheck disable=SC2086
  env $platform ${3:+DISPLAY=$3} WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1 "$game" >"$work/game.out" \
    2>"$work/game.err" &
  pid=$!
  wait_log 'xdg_toplevel@[0-9]+\.set_title\("カサリンド"\)' || fail "$1: no window titled カサリンド"
  wait_log 'wl_surface@[0-9]+\.attach\(wl_buffer' || fail "$1: the greeting was never drawn"
  ids=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$work/game.err" | sort -u)
  [ "$ids" = "$app_id" ] || fail "$1: app_id '$ids', not the desktop entry's $app_id"
  kill -TERM "$pid"
  poll ended "$pid" || fail "$1: the game did not end on SIGTERM"
  wait "$pid"
  status=$?
  pid=""
  [ "$status" = 143 ] || fail "$1: exit status $status after SIGTERM, not 143 (terminated)"
  kill -0 "$weston_pid" 2>/dev/null || fail "$1: weston ended with the game"
  echo "ok: $1: greeting shown, app_id $app_id, ended by SIGTERM"
}

run "QT_QPA_PLATFORM=wayland" wayland
run "only WAYLAND_DISPLAY" ""

# The X server going away, on a display number no server holds; it counts the connections it takes.
d=90
while [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ]; do d=$((d + 1)); done
mkdir -p /tmp/.X11-unix
going_socket="/tmp/.X11-unix/X$d"
python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(64)
taken = 0
while True:
    connection, _ = server.accept()
    connection.close()
    taken += 1
    with open(sys.argv[2], "w") as count:
        count.write(str(taken))
' "$going_socket" "$work/x-connections" &
going_pid=$!
poll test -S "$going_socket" || fail "the X server going away did not start"
run "WAYLAND_DISPLAY, and DISPLAY naming an X server going away" "" ":$d"
[ -s "$work/x-connections" ] && fail "the game connected $(cat "$work/x-connections") times to the X server DISPLAY names"
echo "3 passed"
