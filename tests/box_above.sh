#!/bin/sh
# A result screen that comes while a box is open stays below it (run under xvfb-run): the cockroach
# walks into the spray, 終了 opens やめる？, and the lose screen comes while the box waits. The box must
# be above the lose screen and keep the focus, the lose screen's もう一回 must do nothing until the box is
# answered, and work once it is. Without a window manager, and with openbox where it is installed; on a
# display that has a window manager of its own already, with that one. Run inside tests/a11y_session.sh:
# the buttons are clicked where a screen reader finds them.
# usage: box_above.sh <game>
set -u
game="$1"
here=$(dirname "$0")
work=$(mktemp -d)
pid=""
wm_pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb
failures=0

problem() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  return 1
}

. "$here/poll.sh"

# The shown window titled $1, of width $2 ("any" for any width, "-789" for any but 789); prints its id.
window() {
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')
    case "$2" in
      any) ;;
      -*) [ "$width" = "${2#-}" ] && continue ;;
      *) [ "$width" = "$2" ] || continue ;;
    esac
    echo "$id"
    return 0
  done
  return 1
}

# The top-level window (a child of the root: the window itself, or the frame a window manager put
# around it) that holds the window $1.
top_of() {
  id=$(printf '%d' "$1")
  for _ in 1 2 3 4 5 6 7 8; do
    parent=$(xwininfo -tree -id "$id" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$parent" ] || return 1
    if [ "$(printf '%d' "$parent")" = "$(printf '%d' "$root")" ]; then
      printf '0x%x\n' "$id"
      return 0
    fi
    id=$(printf '%d' "$parent")
  done
  return 1
}

# Whether the window $1 is stacked above the window $2 (xwininfo lists the root's children top first).
above() {
  a=$(top_of "$1") && b=$(top_of "$2") || return 1
  order=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p')
  pos_a=$(printf '%s\n' "$order" | grep -nx "$a" | cut -d: -f1)
  pos_b=$(printf '%s\n' "$order" | grep -nx "$b" | cut -d: -f1)
  [ -n "$pos_a" ] && [ -n "$pos_b" ] && [ "$pos_a" -lt "$pos_b" ]
}

focused() {
  [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$(printf '%d' "$1")" ]
}

round() {
  name="$1"
  before=$failures
  "$game" >"$work/game.log" 2>&1 &
  pid=$!
  poll window カサリンド any >/dev/null && box=$(window カサリンド any) || { problem "$name: no greeting"; return; }
  xdotool windowfocus --sync "$box" key Return
  poll window カサリンド 789 >/dev/null || { problem "$name: no game window"; return; }
  # 右 on the pad, then 終了, at once: the cockroach is on its way into the spray as the box opens.
  "$here/atspi_click.sh" -w カサリンド -r "push button" 右へ 終了 || { problem "$name: no 右へ and 終了"; return; }
  poll window カサリンド -789 >/dev/null && box=$(window カサリンド -789) || { problem "$name: no やめる？ box"; return; }
  poll window ざんねん any >/dev/null && lose=$(window ざんねん any) || { problem "$name: no lose screen behind the box"; return; }
  poll above "$box" "$lose" || problem "$name: the box is below the lose screen"
  poll focused "$box" || problem "$name: the box lost the focus to the lose screen"
  # もう一回 on the lose screen, while the box waits: nothing.
  "$here/atspi_click.sh" -w ざんねん -r "push button" もう一回 || problem "$name: no もう一回"
  sleep 0.5
  window カサリンド -789 >/dev/null && window ざんねん any >/dev/null ||
    problem "$name: もう一回 worked while the box was open"
  xdotool key Escape
  poll sh -c "! xdotool search --onlyvisible --name '^カサリンド\$' >/dev/null" ||
    problem "$name: the box did not close on Escape"
  "$here/atspi_click.sh" -w ざんねん -r "push button" もう一回 || problem "$name: no もう一回"
  poll window カサリンド any >/dev/null || problem "$name: もう一回 did not work once the box was answered"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  [ "$failures" = "$before" ] && echo "ok: $name: the box stays above the lose screen and keeps the focus"
}

has_window_manager() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
if has_window_manager; then
  round "the display's own window manager"
else
  round "no window manager"
  if command -v openbox >/dev/null 2>&1; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    poll has_window_manager || problem "openbox did not start"
    round "openbox"
  else
    echo "openbox is not installed: the round with a window manager was not run"
  fi
fi
[ "$failures" = 0 ] || exit 1
echo "passed"
