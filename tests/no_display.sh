#!/bin/sh
# The real executable where it cannot show a window, and on the command line:
#  - no display at all, an X11 display that is named but not there, a Wayland one likewise: one line on
#    standard error, in Japanese and English, and status 1 (not Qt's abort, 134, with a core dump);
#  - --help answers on standard output with status 0, without a display;
#  - an option or argument the game does not take is refused on standard error with status 2;
#  - Qt's own options go through to Qt: an unknown platform is Qt's to refuse, so it ends as a display
#    that cannot be reached does, not as an unknown option.
# usage: no_display.sh <game>
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# An X11 display number with no server behind it.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

# check <name> <status> <stdout pattern> <stderr pattern> <stderr lines> -- <env arguments and game arguments>
# A pattern of "-" asks for an empty stream; a line count of "-" asks for none in particular.
check() {
  name="$1" want_status="$2" want_out="$3" want_err="$4" want_lines="$5"
  shift 6
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  problem=""
  [ "$status" = "$want_status" ] || problem="exit status $status, not $want_status"
  for stream in out err; do
    eval "want=\$want_$stream"
    if [ "$want" = - ]; then
      [ -s "$work/$stream" ] && problem="$problem; standard $stream is not empty"
    else
      grep -q -- "$want" "$work/$stream" || problem="$problem; standard $stream lacks '$want'"
    fi
  done
  if [ "$want_lines" != - ]; then
    lines=$(wc -l <"$work/err")
    [ "$lines" = "$want_lines" ] || problem="$problem; $lines lines on standard error"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem"
    sed 's/^/  out: /' "$work/out"
    sed 's/^/  err: /' "$work/err"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

check "no display" 1 - "画面 (X11 か Wayland) がないと動けません / Kasarindo needs a graphical display" 1 -- \
  timeout 20 "$game"
check "X11 display not there" 1 - "画面 (DISPLAY=:$n) につなげません / Kasarindo cannot reach the display" 1 -- \
  DISPLAY=":$n" timeout 20 "$game"
check "Wayland display not there" 1 - "画面 (WAYLAND_DISPLAY=nowhere) につなげません / Kasarindo cannot reach" 1 -- \
  WAYLAND_DISPLAY=nowhere timeout 20 "$game"
check "--help without a display" 0 "--version" - 0 -- timeout 20 "$game" --help
check "an unknown option" 2 - "Unknown option 'frobnicate'" - -- timeout 20 "$game" --frobnicate
check "an argument" 2 - "Unexpected argument 'cheese'" - -- timeout 20 "$game" cheese
check "Qt's -platform reaches Qt" 1 - "につなげません" 1 -- DISPLAY=":$n" timeout 20 "$game" -platform nosuch

[ "$failures" = 0 ] || exit 1
echo "7 passed"
