#!/bin/sh
# Builds the Debian package twice, as two builders would, and compares the two byte for byte: two copies
# of the source tree, both taken first, in folders of different names and depths, each configured, built
# (the game and what the package holds, nothing else) and packed by cpack, one after the other, so at
# different times; the second with another umask, time zone and locale. Neither is given SOURCE_DATE_EPOCH: the package
# takes its time from the last commit by itself. When the packages differ, says where: diffoscope's
# report where it is installed, else the members and files that differ. The folders of a failed run stay
# for a look; the next run removes them.
# usage: reproducible-test.sh <cmake> <cpack> <generator> <source folder> <work folder>
set -u
cmake="$1"
cpack="$2"
generator="$3"
source="$4"
work="$5"

fail() {
  echo "FAIL: $*"
  exit 1
}

git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: nothing to compare"; exit 77; }
gitdir=$(git -C "$source" rev-parse --absolute-git-dir)
rm -rf "$work"

# copy <folder>: copies the tracked and new files of the source tree there (with the time of the copy),
# and points the copy at the same history.
copy() {
  mkdir -p "$1"
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    tar -C "$source" --null --files-from=- --ignore-failed-read -cf - 2>/dev/null | tar -C "$1" -xmf - ||
    fail "could not copy the sources to $1"
  echo "gitdir: $gitdir" >"$1/.git"
}

# build <folder> <source folder inside it>: configures, builds and packs.
build() {
  env -u SOURCE_DATE_EPOCH "$cmake" -S "$1/$2" -B "$1/build" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$1/configure.log" 2>&1 ||
    { tail -n 30 "$1/configure.log"; fail "configuring in $1"; }
  nice -n 10 "$cmake" --build "$1/build" --target kasarindo_package_files >"$1/build.log" 2>&1 ||
    { tail -n 30 "$1/build.log"; fail "building in $1"; }
  env -u SOURCE_DATE_EPOCH "$cpack" --config "$1/build/CPackConfig.cmake" -B "$1/package" >"$1/cpack.log" 2>&1 ||
    { cat "$1/cpack.log"; fail "cpack in $1"; }
}

start=$(date +%s)
copy "$work/a/src"
copy "$work/second-builder/sources/kasarindo"
(umask 022; export TZ=UTC LC_ALL=C.UTF-8; build "$work/a" src) || exit 1
(umask 002; export TZ=Asia/Tokyo LC_ALL=C; build "$work/second-builder" sources/kasarindo) || exit 1
one=$(ls "$work"/a/package/*.deb)
two=$(ls "$work"/second-builder/package/*.deb)
if ! cmp -s "$one" "$two"; then
  echo "FAIL: the two packages differ ($one, $two)"
  if command -v diffoscope >/dev/null 2>&1; then
    diffoscope --no-progress --text - "$one" "$two" | head -n 300
  else
    for member in $(ar t "$one"); do
      [ "$(ar p "$one" "$member" | sha256sum)" = "$(ar p "$two" "$member" | sha256sum)" ] ||
        echo "  member $member differs"
    done
    ar tv "$one" >"$work/ar1"
    ar tv "$two" >"$work/ar2"
    diff "$work/ar1" "$work/ar2" | sed 's/^/  archive: /'
    dpkg-deb -c "$one" >"$work/list1"
    dpkg-deb -c "$two" >"$work/list2"
    diff "$work/list1" "$work/list2" | sed 's/^/  listing: /'
    dpkg-deb -x "$one" "$work/files1"
    dpkg-deb -x "$two" "$work/files2"
    diff -rq "$work/files1" "$work/files2" | sed 's/^/  files: /'
  fi
  exit 1
fi
rm -rf "$work"
echo "ok: two builds in two folders made the same package ($(($(date +%s) - start)) s)"
