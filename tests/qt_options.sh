#!/bin/sh
# What the player chooses through Qt's own options, with the real executable and no display named:
#  - the platforms that need no display start the game, chosen by QT_QPA_PLATFORM or by -platform: the
#    greeting is painted (Qt's painting log says so, or the minimal platform's picture of it appears);
#  - -style, -style=, and QT_STYLE_OVERRIDE choose the widget style, and the game's own Fusion is only
#    what it uses when the player chose none: the greeting as the minimal platform paints it is
#    compared under each choice.
# Every wait polls with a deadline.
# usage: qt_options.sh <game>
set -u
game=$(realpath "$1")
here=$(dirname "$0")
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

problem() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

. "$here/poll.sh"

# run <folder> <env arguments and game arguments>: starts the game in a fresh folder of its own, with no
# display named and with Qt's painting log and the minimal platform's pictures on.
run() {
  dir="$work/$1"
  shift
  mkdir -p "$dir/runtime"
  chmod 700 "$dir/runtime"
  cd "$dir" || exit 1
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_STYLE_OVERRIDE XDG_RUNTIME_DIR="$dir/runtime" \
    QT_LOGGING_RULES="qt.widgets.painting=true" QT_DEBUG_BACKINGSTORE=1 "$@" >"$dir/out" 2>"$dir/err" &
  pid=$!
  cd - >/dev/null || exit 1
}

stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

greeting_painted() {
  grep -q "^qt.widgets.painting: Syncing .* of QMessageBox" "$dir/err"
}

# check_starts <name> <env arguments and game arguments>
check_starts() {
  name="$1"
  shift
  run "starts" "$@"
  if poll greeting_painted; then
    echo "ok: $name: the greeting is painted"
  else
    problem "$name: no greeting"
    sed 's/^/  err: /' "$dir/err" | grep -v "^  err: qt\." | head -5
  fi
  stop
  rm -rf "$dir"
}

check_starts "QT_QPA_PLATFORM=offscreen" env QT_QPA_PLATFORM=offscreen "$game"
check_starts "-platform offscreen" "$game" -platform offscreen
check_starts "QT_QPA_PLATFORM=minimal" env QT_QPA_PLATFORM=minimal "$game"
check_starts "-platform minimal" "$game" -platform minimal

# A PNG file is whole once it ends with its IEND chunk.
whole_png() {
  tail -c 12 "$1" 2>/dev/null | grep -q IEND
}

# picture <folder> <env arguments and game arguments>: the greeting's first picture, as the minimal
# platform wrote it; prints its checksum.
picture() {
  folder="$1"
  shift
  run "$folder" "$@"
  if poll whole_png "$dir/output0000.png"; then
    stop
    md5sum <"$dir/output0000.png" | cut -d' ' -f1
  else
    stop
    echo "none"
  fi
}

fusion=$(picture fusion "$game" -platform minimal -style Fusion)
windows=$(picture windows "$game" -platform minimal -style Windows)
[ "$fusion" != none ] && [ "$windows" != none ] || problem "the minimal platform painted no greeting"
[ "$fusion" != "$windows" ] || problem "-style Windows paints the greeting as -style Fusion does: the player's style is not used"

# check_style <name> <wanted: fusion or windows> <env arguments and game arguments>
check_style() {
  name="$1" wanted="$2"
  shift 2
  got=$(picture "$name" "$@")
  eval "want=\$$wanted"
  if [ "$got" = "$want" ]; then
    echo "ok: $name: $wanted"
  else
    problem "$name: not painted in the $wanted style"
  fi
}

check_style "no choice: the game's own" fusion "$game" -platform minimal
check_style "-style Windows" windows "$game" -platform minimal -style Windows
check_style "-style=windows" windows "$game" -platform minimal -style=windows
check_style "QT_STYLE_OVERRIDE=Windows" windows env QT_STYLE_OVERRIDE=Windows "$game" -platform minimal

[ "$failures" = 0 ] || exit 1
echo "passed"
