#!/bin/sh
# Clicks with the mouse the middle of each element named, where a screen reader finds it in the running
# game (tests/atspi_tree.py): a button, a menu or an item of an open menu, by the name it reads. Polls up
# to 20 s for every one of them to be shown, then clicks them one after the other without a pause.
# Needs the game's accessibility session (tests/a11y_session.sh) and its X server.
#   -w <window>  only elements of the windows of that name
#   -r <role>    only elements of that role, as AT-SPI names it ("push button", "menu item")
# usage: atspi_click.sh [-w <window>] [-r <role>] <name>...
set -u
here=$(dirname "$0")
window=""
role=""
while getopts w:r: option; do
  case "$option" in
    w) window="$OPTARG" ;;
    r) role="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
tree=$(mktemp)
trap 'rm -f "$tree"' EXIT

# The place of the element named $1, "<x> <y> <width> <height>", from the tree last read.
place() {
  awk -F'\t' -v w="$window" -v r="$role" -v n="$1" \
    '(w == "" || $1 == w) && (r == "" || $2 == r) && $3 == n { print $5; exit }' "$tree"
}

for _ in $(seq 1 200); do
  missing=""
  if /usr/bin/python3 "$here/atspi_tree.py" >"$tree" 2>/dev/null; then
    for name in "$@"; do
      [ -n "$(place "$name")" ] || missing="$name"
    done
    [ -z "$missing" ] && break
  else
    missing="$1"
  fi
  sleep 0.1
done
if [ -n "$missing" ]; then
  echo "atspi_click: no '$missing'${role:+ ($role)}${window:+ in the window '$window'} shown" >&2
  sed 's/^/  tree: /' "$tree" >&2
  exit 1
fi
for name in "$@"; do
  set -- $(place "$name")
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
done
