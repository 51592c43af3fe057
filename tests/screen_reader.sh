#!/bin/sh
# What a screen reader finds of the real game, read through AT-SPI as a screen reader reads it, while
# the game is played with the mouse and keyboard (run under xvfb-run, inside a11y_session.sh):
#  1. the greeting, then the game screen: every button named, 着陸 checked and 飛ぶ not;
#  2. 飛ぶ, then 着陸, clicked: each reports checked after its click, the other unchecked;
#  3. the cockroach walks into the spray: the lose screen, its buttons named, ざんねんでした read;
#  4. もう一回; with the spray stopped from the menu, the cockroach walks up, then right into the top
#     right corner, and the spray is let go: the decoy is taken and こんちくしょ～ read; stopped again,
#     the cockroach walks down, then left into the bottom left corner, on the real cheese, and the spray
#     is let go: the win screen, its buttons named, おめでトゥ～ read;
#  5. every window the game showed has the desktop entry's StartupWMClass as its X11 class.
# Every wait polls with a deadline. The walks into a corner are given a generous time, after which the
# outcome is polled for: a cockroach held in a corner stays there.
# usage: screen_reader.sh <game> <desktop entry>
set -u
game="$1"
entry="$2"
here=$(dirname "$0")
. "$here/poll.sh"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")

fail() {
  echo "FAIL: $*"
  [ -s "$work/tree" ] && sed 's/^/  tree: /' "$work/tree"
  [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  exit 1
}
. "$here/play.sh"

# The buttons of the window named $1, as "<role> <name> <checked>", sorted.
buttons() {
  awk -F'\t' -v w="$1" '$1 == w && $2 ~ /button/ { print $2 " " $3 " " $4 }' "$work/tree" | sort
}

# Checks that the window named $1 shows exactly the buttons $2 (one a line) and every button is named.
check_buttons() {
  got=$(buttons "$1")
  want=$(printf '%s\n' "$2" | sort)
  [ "$got" = "$want" ] || fail "the buttons of '$1' are
$got
not
$want"
  ! awk -F'\t' -v w="$1" '$1 == w && $2 ~ /button/ && $3 == ""' "$work/tree" | grep -q . ||
    fail "a button of '$1' has no name"
}

# Checks that every window titled $1 has the desktop entry's StartupWMClass as its X11 class.
check_class() {
  for id in $(xdotool search --name "^$1\$"); do
    xprop -id "$id" WM_CLASS | grep -q "\"$wm_class\"\$" ||
      fail "the window '$1' has $(xprop -id "$id" WM_CLASS), not StartupWMClass=$wm_class"
  done
}

# Answers the greeting with its OK and waits for the game screen.
answer_greeting() {
  wait_for "^カサリンド	push button	OK	" || fail "no greeting"
  check_class カサリンド
  click "カサリンド" "OK"
  wait_for "^カサリンド	radio button	着陸	checked	" || fail "no game screen after the greeting"
}

pad="push button 上へ -
push button 下へ -
push button 右へ -
push button 左へ -
push button 止まる -
push button 左上へ -
push button 右上へ -
push button 左下へ -
push button 右下へ -
push button 終了 -"

"$game" >"$work/game.log" 2>&1 &
pid=$!

# 1. The greeting, then the game screen.
answer_greeting
check_buttons "カサリンド" "$pad
radio button 着陸 checked
radio button 飛ぶ unchecked"
echo "ok: the game screen's 12 buttons named; 着陸 checked"

# 2. The modes, clicked.
click "カサリンド" "飛ぶ"
wait_for "^カサリンド	radio button	飛ぶ	checked	" || fail "飛ぶ not checked after its click"
grep -q "^カサリンド	radio button	着陸	unchecked	" "$work/tree" || fail "着陸 still checked after 飛ぶ"
click "カサリンド" "着陸"
wait_for "^カサリンド	radio button	着陸	checked	" || fail "着陸 not checked after its click"
grep -q "^カサリンド	radio button	飛ぶ	unchecked	" "$work/tree" || fail "飛ぶ still checked after 着陸"
echo "ok: 飛ぶ and 着陸 report checked after each click"

result_buttons="push button もう一回 -
push button おしまい -"

# 3. Into the spray.
click "カサリンド" "右へ"
wait_for "^ざんねん	" || fail "no lose screen after walking into the spray"
wait_for "^ざんねん	.*	ざんねんでした	" || fail "ざんねんでした not read on the lose screen"
check_buttons "ざんねん" "$result_buttons"
check_class ざんねん
echo "ok: the lose screen's buttons named, ざんねんでした read"
click "ざんねん" "もう一回"
answer_greeting

# 4. The decoy, then the real cheese.
cheat stop
walk 上へ 5
walk 右へ 7
cheat go
wait_for "^カサリンド	.*	こんちくしょ～	" || fail "こんちくしょ～ not read after the decoy"
cheat stop
walk 下へ 5
walk 左へ 8
cheat go
wait_for "^やった	.*	おめでトゥ～	" || fail "no win screen with おめでトゥ～"
check_buttons "やった" "$result_buttons"
echo "ok: こんちくしょ～ read; the win screen's buttons named, おめでトゥ～ read"

# 5. Every window's class: those shown now, and the lose screen's and the greeting's, checked as they
# showed.
check_class カサリンド
check_class やった
echo "ok: every window's WM_CLASS ends in $wm_class"

click "やった" "おしまい"
poll ended "$pid" || fail "the game did not end after おしまい"
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "exit status $status after おしまい"
echo "5 passed"
