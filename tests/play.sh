# Plays the real game through the window system, placed by what AT-SPI says of it, for the shell tests
# that read it as a screen reader does. Sourced; the test sets $here (this folder), $work (a folder of
# its own), $wm_class (the game's X11 class) and a function fail <message> that ends it.

tree() {
  /usr/bin/python3 "$here/atspi_tree.py" >"$work/tree" 2>/dev/null
}

# Waits up to 30 s for a line of the tree to match the extended regular expression $1.
wait_for() {
  for _ in $(seq 1 150); do
    tree && grep -Eq "$1" "$work/tree" && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 30 s for the focus to be on the element named $2 in the window named $1.
wait_focus() {
  for _ in $(seq 1 150); do
    tree && awk -F'\t' -v w="$1" -v n="$2" '$1 == w && $3 == n && $6 == "focused" { found = 1 }
                                            END { exit !found }' "$work/tree" && return 0
    sleep 0.1
  done
  return 1
}

# Clicks the middle of the element named $2 in the window named $1, where AT-SPI says it is.
click() {
  box=$(awk -F'\t' -v w="$1" -v n="$2" '$1 == w && $3 == n { print $5; exit }' "$work/tree")
  [ -n "$box" ] || fail "no '$2' in the window '$1' to click"
  set -- $box
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
}

# Waits up to 20 s for the game to show $1 windows (menus included).
wait_windows() {
  for _ in $(seq 1 200); do
    [ "$(xdotool search --onlyvisible --class "$wm_class" 2>/dev/null | wc -l)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# The cheat menu: メニュー, then チート, then 敵の動きが止まる (stop) or 敵の動きを元に戻す (go), each
# clicked where the screen reader finds it.
cheat() {
  shown=$(xdotool search --onlyvisible --class "$wm_class" | wc -l)
  "$here/atspi_click.sh" -w カサリンド -r "menu item" メニュー || fail "no メニュー in the menu bar"
  "$here/atspi_click.sh" -r "menu item" チート || fail "no チート in the open メニュー"
  item=敵の動きが止まる
  [ "$1" = go ] && item=敵の動きを元に戻す
  "$here/atspi_click.sh" -r "menu item" "$item" || fail "no $item in the open チート menu"
  wait_windows "$shown" || fail "the menu did not close"
}

# The cockroach walks the way of the pad button $1 for $2 seconds. With the spray stopped nothing is
# hit; a cockroach that walks straight stays against the wall it reaches.
walk() {
  click "カサリンド" "$1"
  sleep "$2"
}
