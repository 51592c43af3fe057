#!/bin/sh
# The real game on a slow disk: every frame picture takes 250 ms, then 600 ms, to open (the preloaded
# tests/slow_reads.cpp), as on a network share or a machine that swaps, while the cockroach flies. The
# window still answers, in X with openbox:
#  1. 終了, clicked, opens やめる？ within 3 s, and Escape closes it again;
#  2. 止, clicked, is taken: the old man's frames are read no more, while the wings go on beating;
#  3. the window's close box (openbox's Alt+F4) ends the game with status 0.
# Run inside tests/a11y_session.sh: the buttons are placed by what a screen reader finds, before the disk
# turns slow. Every wait polls with a deadline.
# usage: slow_disk.sh <game> <slow_reads library> <desktop entry>
set -u
game="$1"
shim="$2"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$3")
here=$(dirname "$0")
work=$(mktemp -d)
pid=""
wm_pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb

fail() {
  echo "FAIL: $*"
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  exit 1
}
. "$here/poll.sh"
. "$here/play.sh"

# The game window is 789 pixels wide; a box titled カサリンド is any other shown window of that name.
box_shown() {
  for id in $(xdotool search --onlyvisible --name '^カサリンド$' 2>/dev/null); do
    width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')
    [ "$width" != 789 ] && return 0
  done
  return 1
}

no_box() {
  ! box_shown
}

# Polls the command for up to $1 seconds.
within() {
  deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

reads_of() {
  grep -c "/$1[0-9]*\.bmp\$" "$work/reads" 2>/dev/null
}

# Whether, over the last $1 seconds, the wings were read and the old man was not.
old_man_still() {
  men=$(reads_of empid)
  wings=$(reads_of gokifu)
  sleep "$1"
  [ "$(reads_of empid)" = "$men" ] && [ "$(reads_of gokifu)" -gt "$wings" ]
}

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
poll sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || { sed "s/^/  openbox: /" "$work/openbox.log"; fail "openbox did not start"; }

for delay in 250 600; do
  echo 0 >"$work/delay"
  rm -f "$work/reads"
  env LD_PRELOAD="$shim" SLOW_READS_DELAY="$work/delay" SLOW_READS_LOG="$work/reads" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$game" >"$work/game.log" 2>&1 &
  pid=$!
  wait_for "^カサリンド	push button	OK	" || fail "no greeting"
  click カサリンド OK
  wait_for "^カサリンド	radio button	着陸	checked	" || fail "no game screen"
  cheat stop
  tree
  click カサリンド 飛ぶ
  click カサリンド 上へ
  wait_for "^カサリンド	radio button	飛ぶ	checked	" || fail "飛ぶ not taken"

  # 1. The disk turns slow while the cockroach flies.
  echo "$delay" >"$work/delay"
  slow_from=$(wc -l <"$work/reads")
  poll sh -c "[ \$(wc -l <'$work/reads') -gt $((slow_from + 2)) ]" || fail "$delay ms: no frames read"
  clicked=$(date +%s%N)
  click カサリンド 終了
  within 3 box_shown || fail "$delay ms: no やめる？ within 3 s of the click on 終了"
  waited=$((($(date +%s%N) - clicked) / 1000000))
  xdotool key Escape
  poll no_box || fail "$delay ms: やめる？ did not close on Escape"
  echo "ok: $delay ms a read: やめる？ after $waited ms, and closed"

  # 2. 止.
  click カサリンド 止まる
  poll old_man_still 2 || fail "$delay ms: 止 was not taken: the old man is still read"
  echo "ok: $delay ms a read: 止 taken"

  # 3. The close box.
  game_window=$(xdotool search --onlyvisible --name '^カサリンド$' | head -1)
  xdotool windowactivate --sync "$game_window" key alt+F4
  within 5 sh -c "! kill -0 $pid 2>/dev/null" || fail "$delay ms: the close box did not end the game"
  wait "$pid"
  status=$?
  pid=""
  [ "$status" = 0 ] || fail "$delay ms: exit status $status after the close box"
  echo "ok: $delay ms a read: the close box ends the game"
done
echo "passed"
