#!/bin/sh
# What a screen reader finds of the real game, read through AT-SPI as a screen reader reads it, while
# the game is played with the mouse and keyboard, and with the buttons' accessible actions as a switch
# access or scripting client does them (run under xvfb-run, inside a11y_session.sh):
#  1. the greeting, then the game screen: every button named, 着陸 checked and 飛ぶ not; each button
#     offers its click as an action, Press, or Toggle for 飛ぶ and 着陸, and SetFocus, nothing more;
#  2. 飛ぶ, then 着陸, clicked: each reports checked after its click, the other unchecked; then each by
#     its Toggle: 飛ぶ flies (the diagonal pad buttons go), 着陸 lands (they come back);
#  3. the cockroach walks into the spray: the lose screen, its buttons named, ざんねんでした read;
#     もう一回 and the greeting's OK by their Press;
#  4. with the spray stopped from the menu, 終了 opens やめる？; while it is open, as a click of the mouse
#     does nothing on the game screen, neither do 飛ぶ's Toggle, 終了's Press nor the menu's 終了; キャンセル
#     by its Press closes the box, and no other comes;
#  5. another program's window is active and no box is open: 飛ぶ's and 着陸's Toggle fly and land, as a
#     click on the game's window would;
#  6. 右上へ, kept by a client while it showed, is pressed by the number its Press had once 飛ぶ's Toggle
#     has hidden it: it offers no action any more and the cockroach does not move, the game's window
#     the same a second apart; landed, 右上へ's Press walks it, and the window changes;
#  7. the cockroach walks up, then right by 右へ's Press into the top right corner, and the spray is let
#     go: the decoy is taken and こんちくしょ～ read; stopped again, the cockroach walks down, then left into the
#     bottom left corner, on the real cheese, and the spray is let go: the win screen, its buttons named,
#     おめでトゥ～ read;
#  8. every window the game showed has the desktop entry's StartupWMClass as its X11 class.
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
other=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$other" ] && kill "$other" 2>/dev/null; rm -rf "$work"' EXIT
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

# Answers the greeting with its OK, clicked, or pressed by its action with "action", and waits for the
# game screen.
answer_greeting() {
  wait_for "^カサリンド	push button	OK	" || fail "no greeting"
  check_class カサリンド
  if [ "${1:-}" = action ]; then
    action カサリンド OK Press
  else
    click "カサリンド" "OK"
  fi
  wait_for "^カサリンド	radio button	着陸	checked	" || fail "no game screen after the greeting"
}

# Does the action $3 of the element named $2 in the window named $1 (-r <role> first to choose by role).
action() {
  "$here/atspi_action.py" "$@" || fail "no action $* done"
}

# Waits up to 30 s for the tree to satisfy the command $@.
wait_tree() {
  for _ in $(seq 1 150); do
    tree && "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The game's window as the X server shows it, pixel by pixel, into the file $1 in $work.
snapshot() {
  window=$(xdotool search --onlyvisible --name '^カサリンド$' | head -n 1)
  [ -n "$window" ] && import -window "$window" -depth 8 "rgb:$work/$1" 2>"$work/import.log" ||
    fail "no picture of the game's window: $(cat "$work/import.log")"
}

# Whether the game's window changes within a second, once what was just done has been painted.
window_moves() {
  sleep 0.5
  snapshot before
  sleep 1
  snapshot after
  ! cmp -s "$work/before" "$work/after"
}

diagonals="左上へ|右上へ|左下へ|右下へ"
# Flying: 飛ぶ checked, 着陸 not, none of the diagonal pad buttons shown.
flying() {
  grep -q "^カサリンド	radio button	飛ぶ	checked	" "$work/tree" &&
    grep -q "^カサリンド	radio button	着陸	unchecked	" "$work/tree" &&
    ! grep -Eq "^カサリンド	push button	($diagonals)	" "$work/tree"
}
# Walking: 着陸 checked, 飛ぶ not, the four diagonal pad buttons shown.
landed() {
  grep -q "^カサリンド	radio button	着陸	checked	" "$work/tree" &&
    grep -q "^カサリンド	radio button	飛ぶ	unchecked	" "$work/tree" &&
    [ "$(grep -Ec "^カサリンド	push button	($diagonals)	" "$work/tree")" = 4 ]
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
got=$("$here/atspi_action.py" --list カサリンド | awk -F'\t' '$1 ~ /button/ { print $1 " " $2 " " $3 }' | sort)
want=$( (printf '%s\n' "$pad" | sed 's/ -$/ Press SetFocus/'
  printf '%s\n' "radio button 着陸 Toggle SetFocus" "radio button 飛ぶ Toggle SetFocus") | sort)
[ "$got" = "$want" ] || fail "the game screen's buttons offer
$got
not
$want"
echo "ok: each button offers Press or Toggle, and SetFocus"

# 2. The modes, clicked.
click "カサリンド" "飛ぶ"
wait_for "^カサリンド	radio button	飛ぶ	checked	" || fail "飛ぶ not checked after its click"
grep -q "^カサリンド	radio button	着陸	unchecked	" "$work/tree" || fail "着陸 still checked after 飛ぶ"
click "カサリンド" "着陸"
wait_for "^カサリンド	radio button	着陸	checked	" || fail "着陸 not checked after its click"
grep -q "^カサリンド	radio button	飛ぶ	unchecked	" "$work/tree" || fail "飛ぶ still checked after 着陸"
echo "ok: 飛ぶ and 着陸 report checked after each click"
action カサリンド 飛ぶ Toggle
wait_tree flying || fail "飛ぶ's Toggle did not fly"
action カサリンド 着陸 Toggle
wait_tree landed || fail "着陸's Toggle did not land"
echo "ok: 飛ぶ's Toggle flies, 着陸's lands"

result_buttons="push button もう一回 -
push button おしまい -"

# 3. Into the spray.
click "カサリンド" "右へ"
wait_for "^ざんねん	" || fail "no lose screen after walking into the spray"
wait_for "^ざんねん	.*	ざんねんでした	" || fail "ざんねんでした not read on the lose screen"
check_buttons "ざんねん" "$result_buttons"
check_class ざんねん
echo "ok: the lose screen's buttons named, ざんねんでした read"
action ざんねん もう一回 Press
answer_greeting action
echo "ok: もう一回's and OK's Press start a new game"

# 4. A box blocks the actions as it blocks the mouse.
cheat stop
click "カサリンド" "終了"
wait_for "^カサリンド	label	やめる？	" || fail "no やめる？ after 終了"
action カサリンド 飛ぶ Toggle
action -r "push button" カサリンド 終了 Press
action カサリンド メニュー ShowMenu
action -r "menu item" カサリンド 終了 Press
action カサリンド メニュー ShowMenu
action カサリンド キャンセル Press
no_box_landed() {
  ! grep -q "^カサリンド	label	やめる？	" "$work/tree" && landed
}
wait_tree no_box_landed || fail "an action went through while やめる？ was open"
echo "ok: while やめる？ is open, no action reaches the game screen; キャンセル's Press closes it"

# 5. Another program's window active, and no box open.
xmessage -name another "another program" &
other=$!
for _ in $(seq 1 200); do
  another=$(xdotool search --onlyvisible --classname '^another$' 2>/dev/null | head -n 1)
  [ -n "$another" ] && break
  sleep 0.1
done
[ -n "$another" ] || fail "no window of another program"
xdotool windowfocus "$another"
[ "$(xdotool getwindowfocus)" = "$another" ] || fail "the other program's window did not take the focus"
action カサリンド 飛ぶ Toggle
wait_tree flying || fail "飛ぶ's Toggle did not fly while another program's window was active"
action カサリンド 着陸 Toggle
wait_tree landed || fail "着陸's Toggle did not land while another program's window was active"
kill "$other"
wait "$other" 2>/dev/null
other=""
echo "ok: with another program's window active, 飛ぶ's and 着陸's Toggle fly and land"

# 6. A hidden diagonal, pressed by a client that kept it.
"$here/atspi_action.py" --kept カサリンド 右上へ Press 飛ぶ Toggle >"$work/kept" ||
  fail "右上へ not kept and pressed: $(cat "$work/kept")"
grep -qx "offers:" "$work/kept" || fail "the hidden 右上へ $(grep offers: "$work/kept")"
window_moves && fail "the cockroach moved after the hidden 右上へ was pressed ($(grep -v offers: "$work/kept"))"
wait_tree flying || fail "not flying after 飛ぶ's Toggle"
action カサリンド 着陸 Toggle
wait_tree landed || fail "着陸's Toggle did not land"
action カサリンド 右上へ Press
window_moves || fail "the game's window stayed the same while the cockroach walked by 右上へ's Press"
action カサリンド 止まる Press
echo "ok: a hidden 右上へ kept by a client offers nothing and does nothing; shown again, it walks"

# 7. The decoy, then the real cheese. A cockroach that stands still is not taken to the decoy: it is
# reached by 右へ's Press, or not at all.
walk 上へ 5
action カサリンド 右へ Press
sleep 7
cheat go
wait_for "^カサリンド	.*	こんちくしょ～	" || fail "こんちくしょ～ not read after the decoy, walked to by 右へ's Press"
cheat stop
walk 下へ 5
walk 左へ 8
cheat go
wait_for "^やった	.*	おめでトゥ～	" || fail "no win screen with おめでトゥ～"
check_buttons "やった" "$result_buttons"
echo "ok: こんちくしょ～ read; the win screen's buttons named, おめでトゥ～ read"

# 8. Every window's class: those shown now, and the lose screen's and the greeting's, checked as they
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
echo "8 passed"
