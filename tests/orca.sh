#!/bin/sh
# What the screen reader Orca speaks while the real game is played from the keyboard and the mouse (run
# under xvfb-run, inside a11y_session.sh). Orca, openbox and speech-dispatcher run with a home and
# settings of their own; speech-dispatcher speaks through espeak-ng into ALSA's null device. What Orca
# said is read from its debug log once it has ended, and must hold, in order:
#  1. the greeting box: its title, its text and its OK;
#  2. the game screen: its title, then every button, name and role, as Tab reaches it in tab order;
#  3. Space on 飛ぶ, then on 着陸: each selected;
#  4. 終了 and its question やめる？; Escape: back on 終了 in the game screen;
#  5. into the spray: the lose screen's title, ざんねんでした and its focused button おしまい;
#  6. Tab and Space on もう一回, the greeting again; the decoy found, as in screen_reader.sh:
#     こんちくしょ～;
#  7. the real cheese: the win screen's title, おめでトゥ～ and its focused button;
# and each of the three texts exactly once. Where the user's own Orca is running, the test is skipped
# (status 77). Run it under tests/machine_lock.sh orca.
# usage: orca.sh <game> <desktop entry>
set -u
game="$1"
entry="$2"
here=$(dirname "$0")
work=$(mktemp -d)
pid=""
orca=""
others=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$orca" ] && kill -9 "$orca" 2>/dev/null
      [ -n "$others" ] && kill $others 2>/dev/null; wait; rm -rf "$work"' EXIT
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")

fail() {
  echo "FAIL: $*"
  [ -s "$work/tree" ] && sed 's/^/  tree: /' "$work/tree"
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  stop_orca && keep_log
  exit 1
}

# Orca ends on SIGINT once something wakes it: up to 30 s, a key pressed every 0.2 s. Its debug log,
# which it writes in blocks, is whole then.
stop_orca() {
  [ -n "$orca" ] || return 1
  kill -INT "$orca"
  for _ in $(seq 1 150); do
    kill -0 "$orca" 2>/dev/null || break
    xdotool key shift
    sleep 0.2
  done
  kill -0 "$orca" 2>/dev/null && return 1
  orca=""
}

# Keeps Orca's log and speech-dispatcher's for a look after a failure, in a folder of this run's.
keep_log() {
  kept=$(mktemp -d "${TMPDIR:-/tmp}/kasarindo-orca.XXXXXX") || return
  for log in orca.log speech-dispatcher.log; do
    cp "$work/$log" "$kept/" 2>/dev/null
  done
  echo "Orca's and speech-dispatcher's logs kept in $kept"
}
. "$here/play.sh"

# Orca runs once for each user: it refuses to start beside another orca process of the same user. Two
# runs of this test take turns through a machine-wide lock (tests/machine_lock.sh); an Orca that runs
# all the same is the user's own screen reader, which this test must neither stop nor replace.
users_orca=$(pgrep -u "$(id -u)" -x orca | paste -sd' ' -)
if [ -n "$users_orca" ]; then
  echo "SKIP: Orca is already running for this user (pid $users_orca), as a screen reader; the test needs"
  echo "Orca to itself and leaves that one alone"
  exit 77
fi

# A desktop of its own: no setting of the user's reaches Orca or speech-dispatcher. English, so that
# Orca names the roles in English.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE

# Without a window manager nothing gives the focus back to the game screen when a box closes.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
others="$!"

speechd="$XDG_CONFIG_HOME/speech-dispatcher"
cp -r /etc/speech-dispatcher "$speechd"
cat >>"$speechd/speechd.conf" <<'CONF'
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
  --socket-path "$work/speechd.sock" --config-dir "$speechd" --log-dir "$work" --log-level 5 \
  >"$work/speechd.out" 2>&1 &
others="$others $!"
export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"
# Up to 10 s for speech-dispatcher to have espeak-ng speaking and to take clients.
speaking() {
  [ -S "$work/speechd.sock" ] &&
    grep -q "Module espeak-ng started successfully" "$work/speech-dispatcher.log" 2>/dev/null
}
for _ in $(seq 1 100); do
  speaking && break
  sleep 0.1
done
speaking || fail "speech-dispatcher did not start with espeak-ng: $(cat "$work/speechd.out")"

orca --debug-file "$work/orca.log" >"$work/orca.out" 2>&1 &
orca=$!

# Orca listens once it has asked the accessibility registry for windows' activations: up to 30 s.
bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
  tr -d " ")
listening=""
for _ in $(seq 1 300); do
  if timeout 5 gdbus call --address "$bus" --dest org.a11y.atspi.Registry --object-path /org/a11y/atspi/registry \
    --method org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null | grep -q "'Window:Activate"; then
    listening=yes
    break
  fi
  sleep 0.1
done
[ -n "$listening" ] || fail "Orca did not start listening: $(cat "$work/orca.out")"

# What Orca must have said, written as the game is played: "<then|next> <utterance>" (see
# orca_speech.py).
expect() {
  printf '%s\n' "$@" >>"$work/expected"
}

# Waits up to 30 s for speech-dispatcher to be given the utterance $1 after the one it was given when
# this last returned; its log, unlike Orca's, is written as it goes. It logs each line of its protocol
# as it comes, with the SSML marks Orca puts between words and the line's carriage return. Orca's log
# is checked at the end.
heard=0
wait_said() {
  for _ in $(seq 1 300); do
    at=$(awk -v from="$heard" -v text="$1" 'NR > from && /:DATA:\|/ {
           line = $0; sub(/^.*:DATA:\|/, "", line); gsub(/<[^>]*>|\r/, "", line)
           if (line == text) { print NR; exit } }' "$work/speech-dispatcher.log")
    [ -n "$at" ] && heard=$at && return 0
    sleep 0.1
  done
  fail "Orca did not say '$1'"
}

# Expects Orca to say each utterance, "<then|next> <utterance>", and waits until it has said the last.
says() {
  expect "$@"
  for said; do :; done
  wait_said "${said#* }"
}

# Presses the key $1 and waits for the focus on $3 in the window named $2.
press() {
  xdotool key "$1"
  wait_focus "$2" "$3" || fail "$1 did not bring the focus to '$3' in '$2'"
}

"$game" >"$work/game.log" 2>&1 &
pid=$!

# 1. The greeting, answered with Return; the spray stopped from the menu while the keys are tried.
wait_focus カサリンド OK || fail "no greeting with its OK focused"
says "then alert カサリンド." "next 殺虫剤から逃げつつチーズまで目指しましょう." "then OK push button."
press Return カサリンド 右下へ
says "then カサリンド frame." "then 右下へ push button."
cheat stop
wait_focus カサリンド 右下へ || fail "the focus did not come back to 右下へ after the menu"
# 2. Tab through the game screen's buttons. Orca may or may not say 右下へ again as the menu closes.
press Tab カサリンド 下へ
says "then 下へ push button."
for button in 左下へ 右へ 止まる 左へ 右上へ 上へ 左上へ 終了; do
  press Tab カサリンド "$button"
  says "next $button push button."
done
press Tab カサリンド 飛ぶ
says "next 飛ぶ." "next not selected radio button"
press Tab カサリンド 着陸
says "next 着陸." "next selected radio button"
# 3. Space on 飛ぶ, then on 着陸.
press shift+Tab カサリンド 飛ぶ
says "next 飛ぶ." "next not selected radio button"
xdotool key space
says "next selected"
press Tab カサリンド 着陸
says "next 着陸." "next not selected radio button"
xdotool key space
says "next selected"
# 4. The question, and Escape.
press shift+Tab カサリンド 飛ぶ
says "next 飛ぶ." "next not selected radio button"
press shift+Tab カサリンド 終了
says "next 終了 push button."
xdotool key space
says "then alert カサリンド." "next やめる？" "then OK push button."
press Escape カサリンド 終了
says "then カサリンド frame." "then 終了 push button."
# 5. Into the spray.
cheat go
tree
click カサリンド 右へ
says "then notification ざんねんでした." "then ざんねん frame." "then おしまい push button."
# 6. Again, and the decoy.
press Tab ざんねん もう一回
says "next もう一回 push button."
xdotool key space
says "then alert カサリンド." "next 殺虫剤から逃げつつチーズまで目指しましょう." "then OK push button."
press Return カサリンド 右下へ
says "then カサリンド frame." "then 右下へ push button."
cheat stop
walk 上へ 5
walk 右へ 7
cheat go
says "then notification こんちくしょ～"
# 7. The real cheese.
cheat stop
walk 下へ 5
walk 左へ 8
cheat go
says "then notification おめでトゥ～" "then やった frame." "then おしまい push button."
expect "once こんちくしょ～" "once ざんねんでした" "once おめでトゥ～"

stop_orca || fail "Orca did not end"
/usr/bin/python3 "$here/orca_speech.py" "$work/orca.log" "$work/expected" || {
  keep_log
  exit 1
}
echo "passed"
