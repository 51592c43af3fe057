#!/bin/sh
# The notice of missing fonts tells the truth in every locale: the real executable is started in X under
# each locale, with the machine's fonts (both IPA faces installed: no notice) and with a fontconfig that
# sees only DejaVu (a line for each face, naming it and its package). In a Japanese locale fontconfig
# and Qt name the IPA families in Japanese ("IPA P明朝"), which must not read as missing. The locales are
# built for the test with localedef, in a folder of its own (LOCPATH), as a Japanese system has them.
# Run under tests/x_server.sh.
# usage: font_notice.sh <game>
set -u
game="$1"
here=$(dirname "$0")
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait; rm -rf "$work"' EXIT
failures=0
. "$here/poll.sh"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir "$work/locales"
for locale in ja_JP.UTF-8:ja_JP:UTF-8 ja_JP.eucJP:ja_JP:EUC-JP de_DE.UTF-8:de_DE:UTF-8; do
  IFS=: read -r name source charmap <<LOCALE
$locale
LOCALE
  localedef -i "$source" -f "$charmap" "$work/locales/$name" >"$work/localedef.log" 2>&1
  got=$(LOCPATH="$work/locales" LC_ALL="$name" locale charmap 2>/dev/null)
  [ "$got" = "$charmap" ] || { cat "$work/localedef.log"; echo "FAIL: could not build the locale $name"; exit 1; }
done

# Only DejaVu, with a font cache of its own.
mkdir "$work/fccache"
cat >"$work/dejavu-only.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fccache</cachedir>
</fontconfig>
CONF

# The greeting shows after the notice. Found by its class: in an EUC-JP locale the title the window
# carries for older clients (WM_NAME) is compound text, which xdotool cannot read as カサリンド.
shown() {
  xdotool search --onlyvisible --class '^kasarindo$' >/dev/null 2>&1
}

# row <locale> <fonts: system|dejavu> <expected: none|both>
row() {
  log="$work/$1-$2.log"
  fontconfig=""
  [ "$2" = dejavu ] && fontconfig="$work/dejavu-only.conf"
  # C.UTF-8 is the system's own; the others are the ones built here.
  locpath=""
  [ -d "$work/locales/$1" ] && locpath="$work/locales"
  env -u LANGUAGE -u QT_QPA_PLATFORM ${locpath:+LOCPATH="$locpath"} LANG="$1" LC_ALL="$1" ${fontconfig:+FONTCONFIG_FILE="$fontconfig"} \
    "$game" >"$log" 2>&1 &
  pid=$!
  poll shown || fail "$1, $2 fonts: the game showed no window: $(cat "$log")"
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  notices=$(grep -c 'is missing' "$log")
  case "$3" in
  none)
    [ "$notices" = 0 ] || fail "$1 with the IPA fonts installed: the game says they are missing:
$(grep 'is missing' "$log")"
    ;;
  both)
    for word in IPAPMincho fonts-ipafont-mincho IPAPGothic fonts-ipafont-gothic; do
      grep 'is missing' "$log" | grep -q -- "$word" || fail "$1 with only DejaVu: the notice does not name $word:
$(cat "$log")"
    done
    [ "$notices" = 2 ] || fail "$1 with only DejaVu: $notices notices, not one for each face"
    ;;
  esac
}

for locale in C.UTF-8 ja_JP.UTF-8 ja_JP.eucJP de_DE.UTF-8; do
  row "$locale" system none
done
row C.UTF-8 dejavu both
row ja_JP.UTF-8 dejavu both

[ "$failures" = 0 ] || exit 1
echo "passed: no notice with the IPA fonts in C.UTF-8, ja_JP.UTF-8, ja_JP.eucJP and de_DE.UTF-8; both faces named with only DejaVu"
