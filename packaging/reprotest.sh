#!/bin/sh
# The package's reproducibility by Debian's own tool: reprotest builds the package twice from a copy of
# the sources, the second time varied in every way it can vary on a build machine where the tests run as
# root without extra privileges, and compares the two packages; when they differ it prints diffoscope's
# report, and the folders stay in the work folder for a look. Varied: the environment, the build path, the
# kernel's name for itself, address space randomisation, the number of CPUs, the time (faketime), the
# order of directory entries (disorderfs, a FUSE file system), the domain and host names, the home
# folder, the locale, the path, the time zone and the umask. Left out: building as another user, which
# needs other users and sudo; and the order of directory entries where FUSE is not there. Neither build is
# given SOURCE_DATE_EPOCH: the package takes its time from the last commit by itself.
# usage: reprotest.sh <cmake> <cpack> <generator> <source folder> <work folder>
set -u
cmake="$1"
cpack="$2"
generator="$3"
source="$4"
work="$5"

command -v reprotest >/dev/null 2>&1 || { echo "reprotest is not installed: make deps installs it"; exit 77; }
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: nothing to compare"; exit 77; }
gitdir=$(git -C "$source" rev-parse --absolute-git-dir)
rm -rf "$work"
mkdir -p "$work/src"

# The tracked and new files of the source tree, pointed at the same history.
git -C "$source" ls-files -z --cached --others --exclude-standard |
  tar -C "$source" --null --files-from=- --ignore-failed-read -cf - 2>/dev/null | tar -C "$work/src" -xmf - ||
  { echo "FAIL: could not copy the sources"; exit 1; }
echo "gitdir: $gitdir" >"$work/src/.git"

variations="+all,-user_group"
if [ ! -c /dev/fuse ] || ! command -v disorderfs >/dev/null 2>&1; then
  echo "no FUSE or no disorderfs here: the order of directory entries is not varied"
  variations="$variations,-fileordering"
fi

# The game and what the package holds, nothing else, then the package.
build="env -u SOURCE_DATE_EPOCH '$cmake' -S . -B build -G '$generator' -DCMAKE_BUILD_TYPE=RelWithDebInfo \
-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >configure.log 2>&1 || { tail -n 30 configure.log; exit 1; }; \
'$cmake' --build build --target kasarindo_package_files >build.log 2>&1 || { tail -n 30 build.log; exit 1; }; \
env -u SOURCE_DATE_EPOCH '$cpack' --config build/CPackConfig.cmake -B package >cpack.log 2>&1 || \
{ cat cpack.log; exit 1; }"

start=$(date +%s)
cd "$work" || exit 1
reprotest --verbose --variations="$variations" --store-dir="$work/store" --source-root src "$build" \
  'package/*.deb' >"$work/reprotest.log" 2>&1
status=$?
if [ "$status" != 0 ]; then
  cat "$work/reprotest.log"
  echo "FAIL: reprotest found the two packages differ, or a build failed (status $status); kept in $work"
  exit 1
fi
cd / && rm -rf "$work"
echo "ok: reprotest made the same package with $variations ($(($(date +%s) - start)) s)"
