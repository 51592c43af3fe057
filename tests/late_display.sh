#!/bin/sh
# The real executable and an X server that comes up just after it starts, as a server does while it
# resets itself once its last client has gone (Xvfb, a bare xinit): the game waits for it and shows its
# greeting, instead of ending as if the display could not be reached. The server is the one DISPLAY
# names, or the one -display names while DISPLAY names another that is there: the game waits for the
# one Qt will use.
# usage: late_display.sh <game>
set -u
game="$1"
here=$(dirname "$0")
. "$here/poll.sh"
free_display() {
  d="$1"
  while [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ]; do d=$((d + 1)); done
  echo "$d"
}
game_pid=""
server_pid=""
other_pid=""
log=$(mktemp)
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
      [ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null; rm -f "$log"' EXIT
passed=0
failed=0

greeting_on() {
  DISPLAY="$1" xdotool search --onlyvisible --name '^カサリンド$' >/dev/null 2>&1
}

# late <name> <display number> <env arguments and game arguments>: the server on that display comes a
# moment after the game has looked for it; the greeting must show there.
late() {
  name="$1" n="$2"
  shift 2
  env -u WAYLAND_DISPLAY -u DISPLAY QT_QPA_PLATFORM=xcb "$@" >"$log" 2>&1 &
  game_pid=$!
  sleep 0.2
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  if poll greeting_on ":$n"; then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "FAIL: $name"
    sed 's/^/  game: /' "$log"
    failed=$((failed + 1))
  fi
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null
  server_pid=""
}

n=$(free_display 90)
late "the greeting on a server that came after the game" "$n" DISPLAY=":$n" "$game"

# Another server, there all along, that DISPLAY names.
other=$(free_display $((n + 1)))
Xvfb ":$other" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
other_pid=$!
poll env DISPLAY=":$other" xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "FAIL: no Xvfb on :$other"; exit 1; }
n=$(free_display 90)
late "the greeting on the late server -display names, DISPLAY naming another" "$n" DISPLAY=":$other" "$game" \
  -display ":$n"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
