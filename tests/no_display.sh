#!/bin/sh
# The real executable where it cannot start its window system, where -display names the display, and on
# the command line:
#  - no display at all: one line on standard error, in Japanese and English, and status 1 (not Qt's
#    abort, 134, with a core dump);
#  - Qt cannot start its platform plugin: an X11 or a Wayland display that does not answer, a platform
#    Qt has no plugin for (-platform, QT_QPA_PLATFORM), a plugin whose library does not load: status 1,
#    a first line that names the real cause, and then Qt's own messages with its reasons;
#  - -display :N is the display the game checks, waits for and names: with a server there it starts
#    on it, with DISPLAY or without; with none there it names -display :N, not DISPLAY;
#  - an X server that answers and turns the game away (no cookie, a wrong one) is named as refusing it,
#    at once and once: one attempt of the game's own and Qt's, as the server's log counts them; then
#    what libxcb and Qt said, no line twice;
#  - in a Wayland session whose Qt has no Wayland plugin (a Qt whose plugin folder lacks it), the line
#    names the package qt6-wayland;
#  - with QT_FATAL_WARNINGS Qt ends the game as it ends any program (an abort, 134), and standard error
#    carries Qt's message;
#  - --help answers on standard output with status 0, without a display; --help-all lists Qt's options;
#  - an option or argument the game does not take is refused on standard error with status 2.
# A private Xvfb is the display that answers, another one wants a cookie. Every wait polls with a deadline.
# usage: no_display.sh <game>
set -u
game="$1"
here=$(dirname "$0")
work=$(mktemp -d)
server_pid=""
auth_pid=""
game_pid=""
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
      [ -n "$auth_pid" ] && kill "$auth_pid" 2>/dev/null; rm -rf "$work"' EXIT
# Qt's abort must not leave a core file behind.
ulimit -c 0
failures=0
passed=0
. "$here/poll.sh"

# Two X11 display numbers that are free: n has no server behind it, m gets the private Xvfb.
free_display() {
  d="$1"
  while [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ]; do d=$((d + 1)); done
  echo "$d"
}
n=$(free_display 90)
m=$(free_display $((n + 1)))
Xvfb ":$m" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server_pid=$!
poll env DISPLAY=":$m" xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "FAIL: no Xvfb on :$m"; exit 1; }

# A server that lets in only the holders of its cookie, and logs each client it turns away.
a=$(free_display $((m + 1)))
xauth -q -f "$work/cookie" add ":$a" . "$(mcookie)" 2>/dev/null
xauth -q -f "$work/wrong" add ":$a" . "$(mcookie)" 2>/dev/null
Xvfb ":$a" -screen 0 640x480x24 -nolisten tcp -auth "$work/cookie" -audit 2 >"$work/auth.log" 2>&1 &
auth_pid=$!
poll env XAUTHORITY="$work/cookie" DISPLAY=":$a" xdotool getdisplaygeometry >/dev/null 2>&1 ||
  { echo "FAIL: no Xvfb with a cookie on :$a"; exit 1; }

# A Qt whose plugin folder has every platform plugin but Wayland's: a copy of the game beside a qt.conf
# that names that folder.
mkdir -p "$work/qt/platforms" "$work/nowayland"
for plugin in "$(qtpaths6 --query QT_INSTALL_PLUGINS)"/platforms/*.so; do
  case "$plugin" in
    */libqwayland*) ;;
    *) ln -s "$plugin" "$work/qt/platforms/" ;;
  esac
done
cp "$game" "$work/nowayland/"
printf '[Paths]\nPlugins=%s\n' "$work/qt" >"$work/nowayland/qt.conf"

# The X11 plugin's own library, found first on the library path and not a library: Qt finds the
# plugin and cannot load it, as when a library it needs is missing or broken.
mkdir "$work/broken"
: >"$work/broken/libQt6XcbQpa.so.6"

# Adds to the row's problems.
add_problem() {
  problem="${problem:+$problem; }$*"
}

result() {
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem"
    failures=$((failures + 1))
    return 1
  fi
  echo "ok: $name"
  passed=$((passed + 1))
}

# check <name> <status> <stdout> <stderr's first line> <stderr after it> -- <env arguments and game arguments>
# The game runs with no display named but those the row names. Each text is a fixed string that must
# appear in its place; stdout "-" asks for an empty stream, a first line "-" for an empty standard
# error. The texts after the first line are one a line, "-" when there must be none, "*" for any.
check() {
  name="$1" want_status="$2" want_out="$3" want_first="$4" want_more="$5"
  shift 6
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  problem=""
  [ "$status" = "$want_status" ] || add_problem "exit status $status, not $want_status"
  if [ "$want_out" = - ]; then
    [ -s "$work/out" ] && add_problem "standard output is not empty"
  else
    grep -qF -- "$want_out" "$work/out" || add_problem "standard output lacks '$want_out'"
  fi
  if [ "$want_first" = - ]; then
    [ -s "$work/err" ] && add_problem "standard error is not empty"
  else
    head -n 1 "$work/err" | grep -qF -- "$want_first" || add_problem "the first line lacks '$want_first'"
  fi
  tail -n +2 "$work/err" >"$work/more"
  case "$want_more" in
    -) [ -s "$work/more" ] && add_problem "more than one line on standard error" ;;
    \*) ;;
    *)
      while IFS= read -r text; do
        grep -qF -- "$text" "$work/more" || add_problem "no '$text' after the first line"
      done <<TEXTS
$want_more
TEXTS
      ;;
  esac
  [ -n "${after_row:-}" ] && "$after_row"
  result || {
    sed 's/^/  out: /' "$work/out"
    sed 's/^/  err: /' "$work/err"
  }
}

greeting_on() {
  DISPLAY="$1" xdotool search --onlyvisible --name '^カサリンド$' >/dev/null 2>&1
}

# check_starts <name> <display> -- <env arguments and game arguments>: the greeting shows on that display.
check_starts() {
  name="$1" display="$2"
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
    >"$work/out" 2>"$work/err" </dev/null &
  game_pid=$!
  problem=""
  poll greeting_on "$display" || add_problem "no greeting on $display"
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  result || sed 's/^/  err: /' "$work/err"
}

# Each client the cookie's server turned away since the row began: the game's own attempt and Qt's are
# two; a game that waited for the server would make dozens. And no line twice.
turned_away_since=0
said_once() {
  turned_away=$(($(grep -c 'rejected' "$work/auth.log") - turned_away_since))
  [ "$turned_away" -ge 1 ] && [ "$turned_away" -le 2 ] ||
    add_problem "the server turned $turned_away connections away, not 2"
  twice=$(grep -v '^$' "$work/err" | sort | uniq -d)
  [ -z "$twice" ] || add_problem "said twice: $twice"
}

# refused <name> <display as named> <libxcb's words> -- <env arguments and game arguments>
refused() {
  name="$1" shown="$2" words="$3"
  shift 4
  turned_away_since=$(grep -c 'rejected' "$work/auth.log")
  after_row=said_once
  check "$name" 1 - \
    "画面 ($shown) に接続を断られました。認証を確かめてください (XAUTHORITY, xhost) / Kasarindo was refused by the display $shown: authorization refused; check XAUTHORITY and xhost" \
    "$words
qt.qpa.xcb: could not connect to display :$a" -- "$@"
  after_row=""
}

no_plugin='Could not find the Qt platform plugin "nosuch" in ""
Available platform plugins are: '

check "no display" 1 - "画面 (X11 か Wayland) がないと動けません / Kasarindo needs a graphical display" - -- \
  timeout 20 "$game"
check "X11 display not there" 1 - "画面 (DISPLAY=:$n) につなげません / Kasarindo cannot reach the display DISPLAY=:$n" \
  "qt.qpa.xcb: could not connect to display :$n" -- DISPLAY=":$n" timeout 20 "$game"
check "Wayland display not there" 1 - "画面 (WAYLAND_DISPLAY=nowhere) につなげません / Kasarindo cannot reach" \
  "Failed to create wl_display" -- WAYLAND_DISPLAY=nowhere timeout 20 "$game"
check "-platform nosuch, the display there" 1 - \
  'Qt のプラットフォームプラグイン "nosuch" が見つかりません / Kasarindo cannot find the Qt platform plugin "nosuch"' \
  "$no_plugin" -- DISPLAY=":$m" timeout 20 "$game" -platform nosuch
check "QT_QPA_PLATFORM=nosuch, no display" 1 - \
  'Qt のプラットフォームプラグイン "nosuch" が見つかりません / Kasarindo cannot find the Qt platform plugin "nosuch"' \
  "$no_plugin" -- QT_QPA_PLATFORM=nosuch timeout 20 "$game"
check "the X11 plugin does not load, the display there" 1 - \
  'Qt のプラットフォームプラグイン "xcb" を読み込めません (理由は QT_DEBUG_PLUGINS=1 で表示) / Kasarindo cannot load the Qt platform plugin "xcb"' \
  'Could not load the Qt platform plugin "xcb" in "" even though it was found.' -- \
  DISPLAY=":$m" LD_LIBRARY_PATH="$work/broken" timeout 20 "$game"
check "the X11 plugin does not load, QT_DEBUG_PLUGINS=1 says why" 1 - \
  'Kasarindo cannot load the Qt platform plugin "xcb"' "libQt6XcbQpa.so.6: file too short" -- \
  DISPLAY=":$m" LD_LIBRARY_PATH="$work/broken" QT_DEBUG_PLUGINS=1 timeout 20 "$game"
refused "X11 server refuses: no cookie" "DISPLAY=:$a" "Authorization required, but no authorization protocol specified" \
  -- DISPLAY=":$a" XAUTHORITY= HOME="$work" timeout 20 "$game"
refused "X11 server refuses: a wrong cookie" "DISPLAY=:$a" "Invalid MIT-MAGIC-COOKIE-1 key" \
  -- DISPLAY=":$a" XAUTHORITY="$work/wrong" timeout 20 "$game"
refused "-display refuses, DISPLAY there" "-display :$a" "Invalid MIT-MAGIC-COOKIE-1 key" \
  -- DISPLAY=":$m" XAUTHORITY="$work/wrong" timeout 20 "$game" -display ":$a"
check "Wayland only, Qt without its Wayland plugin" 1 - \
  'Qt のプラットフォームプラグイン "wayland" が見つかりません (パッケージ qt6-wayland は入っていますか) / Kasarindo cannot find the Qt platform plugin "wayland": is the package qt6-wayland installed?' \
  'Could not find the Qt platform plugin "wayland"' -- WAYLAND_DISPLAY=wayland-0 timeout 20 "$work/nowayland/kasarindo"
check "QT_FATAL_WARNINGS=1, X11 display not there" 134 - "qt.qpa.xcb: could not connect to display :$n" "*" -- \
  DISPLAY=":$n" QT_FATAL_WARNINGS=1 timeout 20 "$game"
check_starts "-display :$m, no DISPLAY" ":$m" -- "$game" -display ":$m"
check_starts "-display :$m, DISPLAY not there" ":$m" -- DISPLAY=":$n" "$game" -display ":$m"
check "-display not there, no DISPLAY" 1 - "画面 (-display :$n) につなげません / Kasarindo cannot reach the display -display :$n" \
  "qt.qpa.xcb: could not connect to display :$n" -- timeout 20 "$game" -display ":$n"
check "-display not there, DISPLAY there" 1 - "画面 (-display :$n) につなげません / Kasarindo cannot reach the display -display :$n" \
  "qt.qpa.xcb: could not connect to display :$n" -- DISPLAY=":$m" timeout 20 "$game" -display ":$n"
check "--help without a display" 0 "--version" - - -- timeout 20 "$game" --help
check "--help-all lists Qt's options" 0 "platform <name[:options]>" - - -- timeout 20 "$game" --help-all
check "an unknown option" 2 - "Unknown option 'frobnicate'" "*" -- timeout 20 "$game" --frobnicate
check "an argument" 2 - "Unexpected argument 'cheese'" "*" -- timeout 20 "$game" cheese

[ "$failures" = 0 ] || { echo "$passed passed, $failures failed"; exit 1; }
echo "$passed passed"
