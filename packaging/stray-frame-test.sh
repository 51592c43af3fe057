#!/bin/sh
# A bitmap in the build's data folder that the frame list does not name, such as a frame left there by
# another branch: the install leaves it out, and the next build of the frames removes it.
# usage: stray-frame-test.sh <cmake> <build folder> <frame picture catalogue>
set -u
cmake="$1"
build="$2"
catalogue="$3"
work=$(mktemp -d)
stray="$build/data/stray1.bmp"
trap 'rm -rf "$work" "$stray"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cp "$build/data/goki1.bmp" "$stray" || exit 1

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
data="$work/root/usr/lib/kasarindo/data"
[ ! -e "$data/stray1.bmp" ] || fail "the stray frame was installed"
count=$(find "$data" -type f -name '*.bmp' | wc -l)
expected=$(awk '!/^#/ && NF == 2 { frames += $2 } END { print frames }' "$catalogue")
[ "$count" = "$expected" ] || fail "$count frame pictures installed, not the $expected the list names"

"$cmake" --build "$build" --target kasarindo_frames >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "building kasarindo_frames"; }
[ ! -e "$stray" ] || fail "the stray frame is still in data/ after a build"

[ "$failures" = 0 ] || exit 1
echo "ok: a stray frame is neither installed nor kept by the build"
