#!/bin/sh
# End-to-end check of the real executable in a real X server (run inside tests/a11y_session.sh, which
# finds the menu's items by name for the clicks):
#  1. the greeting appears titled カサリンド, Enter closes it, the game window appears, and the menu's
#     終了, clicked, ends the program with status 0;
#  2. with a frame picture missing, a critical box names it, and the program ends with status 1.
# Every wait polls with a deadline; nothing here depends on how fast the machine is.
set -u
# The real window system of the X server, whatever the other tests use.
export QT_QPA_PLATFORM=xcb
game="$1"
here=$(dirname "$0")
. "$here/poll.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && { pkill -P "$pid"; kill "$pid"; } 2>/dev/null
  exit 1
}

# Waits up to 20 s for a shown window titled カサリンド of the given width (or any width with "any").
wait_window() {
  for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --name '^カサリンド$' 2>/dev/null); do
      width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')
      if [ "$1" = any ] || [ "$width" = "$1" ]; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  return 1
}

# Starts the game in the background; its exit status lands in the file $2.
start() {
  rm -f "$2"
  ( "$1" >"$2.out" 2>&1; echo $? >"$2" ) &
  pid=$!
}

# Waits up to 20 s for the game to end; prints its exit status.
wait_exit() {
  poll test -s "$1" && cat "$1"
}

# 1. Greeting, game window, menu quit.
start "$game" "$work/status1"
box=$(wait_window any) || fail "no greeting window"
xdotool windowfocus --sync "$box" key Return || fail "could not answer the greeting"
wait_window 789 >/dev/null || fail "no game window after the greeting"
"$here/atspi_click.sh" -w カサリンド -r "menu item" メニュー || fail "no メニュー in the game window's menu bar"
"$here/atspi_click.sh" -r "menu item" 終了 || fail "no 終了 in the open メニュー"
status=$(wait_exit "$work/status1") || fail "the menu's 終了, clicked, did not end the program"
[ "$status" = 0 ] || { cat "$work/status1.out"; fail "exit status $status after 終了"; }
pid=""
echo "ok: greeting, game window, 終了 from the menu"

# 2. A frame picture missing.
mkdir -p "$work/game/data"
cp "$game" "$work/game/"
cp "$(dirname "$game")"/data/*.bmp "$work/game/data/"
rm "$work/game/data/gokiw2.bmp"
start "$work/game/$(basename "$game")" "$work/status2"
box=$(wait_window any) || fail "no error box for a missing picture"
xdotool windowfocus --sync "$box" key Return
status=$(wait_exit "$work/status2") || fail "the program did not end after the error box"
[ "$status" = 1 ] || fail "exit status $status with a picture missing"
grep -q "gokiw2.bmp" "$work/status2.out" || { cat "$work/status2.out"; fail "the error does not name the missing file"; }
echo "ok: a missing picture is named and ends the program with status 1"
echo "2 passed, 0 failed"
