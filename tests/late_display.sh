#!/bin/sh
# The real executable and an X server that comes up just after it starts, as a server does while it
# resets itself once its last client has gone (Xvfb, a bare xinit): the game waits for it and shows its
# greeting, instead of ending as if the display could not be reached.
# usage: late_display.sh <game>
set -u
game="$1"
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
game_pid=""
server_pid=""
log=$(mktemp)
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
      rm -f "$log"' EXIT

env -u WAYLAND_DISPLAY DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$game" >"$log" 2>&1 &
game_pid=$!
# The server comes a moment after the game has looked for it.
sleep 0.2
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server_pid=$!

for _ in $(seq 1 200); do
  if DISPLAY=":$n" xdotool search --onlyvisible --name '^カサリンド$' >/dev/null 2>&1; then
    echo "ok: the greeting on a server that came after the game"
    echo "1 passed, 0 failed"
    exit 0
  fi
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
echo "FAIL: no greeting on a server that came after the game"
sed 's/^/  game: /' "$log"
echo "0 passed, 1 failed"
exit 1
