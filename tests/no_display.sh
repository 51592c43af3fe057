#!/bin/sh
# With no display to show windows on, the game says so in one line, in Japanese and English, and ends
# with status 1, before Qt would abort.
set -u
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= timeout 20 "$1" 2>&1)
status=$?
fail() {
  echo "FAIL: $*"
  printf '%s\n' "$out"
  exit 1
}
[ "$status" = 1 ] || fail "exit status $status"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "more than one line"
printf '%s\n' "$out" | grep -q "画面" || fail "no Japanese"
printf '%s\n' "$out" | grep -q "needs a graphical display" || fail "no English"
echo "ok: no display, one line, status 1"
