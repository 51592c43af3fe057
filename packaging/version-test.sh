#!/bin/sh
# One version everywhere, the project's: the game's --version (answered without a display), the manual
# page, the metainfo's newest release and the changelog's newest entry. The manual page documents the
# options and renders without a warning in UTF-8 and in the C locale.
# usage: version-test.sh <game> <version> <manual page> <metainfo> <changelog>
set -u
game="$1"
version="$2"
page="$3"
metainfo="$4"
changelog="$5"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$game" --version 2>&1)
status=$?
[ "$status" = 0 ] && [ "$said" = "kasarindo $version" ] || fail "--version: status $status, '$said'"
grep -q "^\.TH KASARINDO 6 [0-9-]* \"kasarindo $version\"" "$page" || fail "the manual page's .TH is not $version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release'"
entry=$(sed -n '1s/^kasarindo (\([^)]*\)).*/\1/p' "$changelog")
[ "$entry" = "$version" ] || fail "the changelog's newest entry is '$entry'"

for locale in C.UTF-8 C; do
  text=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>"$page.$locale.warnings")
  [ -s "$page.$locale.warnings" ] && { cat "$page.$locale.warnings"; fail "man warns in the $locale locale"; }
  for option in --help --version; do
    printf '%s\n' "$text" | grep -q -- "$option" || fail "the manual page in $locale does not show $option"
  done
done

[ "$failures" = 0 ] || exit 1
echo "ok: version $version in --version, manual page, metainfo and changelog; the manual page renders cleanly"
