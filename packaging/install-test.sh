#!/bin/sh
# Installs the build into a scratch DESTDIR under /usr and checks what a desktop gets:
#  1. bin/kasarindo is a relative symlink to lib/kasarindo/kasarindo, an executable;
#  2. lib/kasarindo/data holds every frame picture the catalogue names, the same files as the build's
#     data folder;
#  3. the desktop entry runs a command that is installed, and its icon is installed as SVG and as PNGs
#     of the sizes their folders name; appstreamcli checks the metainfo, desktop entry and icons as a tree;
#  4. the manual page, the copyright and the changelog are installed, compressed where they should be;
#  5. the installed game, started through the symlink in a real X server (run under tests/x_server.sh), finds its
#     pictures: the greeting comes first, of the window class the desktop entry names, and after OK the
#     game window opens and the game runs on;
#  6. the Debian package has its command in /usr/games, the listed frame pictures and no others, the
#     game's own version, recommends Qt's Wayland plugin, and, where lintian is installed, lintian finds
#     no error and no warning in it;
#  7. the install is made under umask 077, as sudo keeps a user's: every folder is 755, every file 644
#     and the executable 755 all the same;
#  8. the game target alone builds what install takes: with the manual page, the changelog and the icons
#     removed from the build, `cmake --build --target kasarindo` and then install work;
#  9. no executable loads a library from where the player stands: the build's has no empty or relative
#     RUNPATH entry and starts from a folder of empty Qt libraries, the installed and the packaged ones
#     have no RUNPATH at all;
# 10. with "hardened" (not in the sanitizer build), the packaged executable passes Debian's
#     hardening-check (PIE, stack protector, fortified calls, RELRO, BIND_NOW, and control-flow
#     protection where the C library's start files allow its note), and every C++ unit of the build's
#     executable was compiled with the stack protector, stack-clash and control-flow protection;
# 11. the packaged executable's build ID depends on what the package holds alone: the build's executable
#     given another build ID makes the same package executable.
# usage: install-test.sh <cmake> <build folder> <frame picture catalogue> [<cpack> [hardened]]
set -u
cmake="$1"
build="$2"
catalogue="$3"
cpack="${4:-}"
hardened="${5:-}"
work=$(mktemp -d)
pid=""
# Row 11 swaps the build's executable for a while; an interrupted run puts it back.
kept="$build/.kasarindo.kept"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -f "$kept" ] && mv "$kept" "$build/kasarindo"; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
root="$work/root"
usr="$root/usr"
id=io.kasarindo.Kasarindo
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# The entries of the RUNPATH (or RPATH) of the executable $1, one a line; nothing when it has none.
runpath() {
  readelf -d "$1" | sed -n 's/.*(R[UN]*PATH).*Library r[un]*path: \[\(.*\)\]$/\1/p' | tr ':' '\n'
}

# 8. The game target alone, as `make run` builds it, then install.
for built in packaging/kasarindo.6.gz packaging/changelog.gz icons/icon-32.png icons/icon-128.png; do
  rm -f "$build/$built"
done
"$cmake" --build "$build" --target kasarindo >"$work/game-build.log" 2>&1 ||
  { cat "$work/game-build.log"; echo "FAIL: cmake --build --target kasarindo"; exit 1; }

# 7. Under umask 077.
(umask 077 && DESTDIR="$root" "$cmake" --install "$build" --prefix /usr) >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install after building the game target alone"; exit 1; }
closed=$(find "$usr" -type d ! -perm 755; find "$usr" -type f ! -perm 644 ! -path "$usr/lib/kasarindo/kasarindo";
  find "$usr/lib/kasarindo/kasarindo" ! -perm 755)
[ -z "$closed" ] || fail "installed under umask 077, not 755 (folders, the executable) or 644 (files); a new
install destination belongs in install_folders (packaging/CMakeLists.txt):
$(ls -ld $closed)"

# 9. Where the executables load their libraries from.
for entry in $(runpath "$build/kasarindo"); do
  case "$entry" in
  /* | '$ORIGIN'*) ;;
  *) fail "the build's executable has the RUNPATH entry '$entry', which the loader takes from the current folder" ;;
  esac
done
[ "$(runpath "$build/kasarindo" | grep -c '^$')" = 0 ] ||
  fail "the build's executable has empty RUNPATH entries: [$(runpath "$build/kasarindo" | paste -sd:)]"
mkdir "$work/here"
for lib in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libstdc++.so.6; do
  : >"$work/here/$lib"
done
(cd "$work/here" && env -u DISPLAY "$build/kasarindo" --version) >"$work/here.log" 2>&1 ||
  fail "the build's executable, started from a folder of empty Qt libraries: $(cat "$work/here.log")"
[ -z "$(runpath "$usr/lib/kasarindo/kasarindo")" ] ||
  fail "the installed executable has a RUNPATH: $(runpath "$usr/lib/kasarindo/kasarindo" | paste -sd:)"

# 1. The command and the executable.
link="$usr/bin/kasarindo"
if [ ! -L "$link" ]; then
  fail "$link is not a symlink"
else
  target=$(readlink "$link")
  [ "$target" = ../lib/kasarindo/kasarindo ] || fail "bin/kasarindo points to $target"
fi
[ -f "$usr/lib/kasarindo/kasarindo" ] && [ -x "$usr/lib/kasarindo/kasarindo" ] ||
  fail "no executable lib/kasarindo/kasarindo"
[ -x "$link" ] || fail "bin/kasarindo does not lead to an executable"

# 2. The frame pictures beside the executable.
data="$usr/lib/kasarindo/data"
count=$(find "$data" -type f -name '*.bmp' 2>/dev/null | wc -l)
expected=$(awk '!/^#/ && NF == 2 { frames += $2 } END { print frames }' "$catalogue")
[ "$count" = "$expected" ] || fail "$count frame pictures installed, not $expected"
differ=""
for built in "$build"/data/*.bmp; do
  name=$(basename "$built")
  cmp -s "$built" "$data/$name" || differ="$differ $name"
done
[ -z "$differ" ] || fail "missing from data or not the build's:$differ"
extra=$(find "$data" -type f ! -name '*.bmp' 2>/dev/null)
[ -z "$extra" ] || fail "stray files in data: $extra"

# 3. Desktop entry, icons, metainfo.
entry="$usr/share/applications/$id.desktop"
if [ ! -f "$entry" ]; then
  fail "no desktop entry"
else
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed command"
  grep -qx "Icon=$id" "$entry" || fail "the desktop entry does not name the icon $id"
fi
icons="$usr/share/icons/hicolor"
[ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 32 48 64 128; do
  png="$icons/${size}x${size}/apps/$id.png"
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
  else
    got=$(png_size "$png")
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
  fi
done
[ -f "$usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo"
appstreamcli validate-tree --no-net "$usr" >"$work/tree.log" 2>&1 ||
  { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }

# 4. Manual page and package documentation. gzip -9n leaves no name and no time in the header.
for gz in share/man/man6/kasarindo.6.gz share/doc/kasarindo/changelog.gz; do
  if [ ! -f "$usr/$gz" ]; then
    fail "no $gz"
  else
    gzip -t "$usr/$gz" || fail "$gz is not gzip"
    header=$(od -An -tu1 -j3 -N5 "$usr/$gz" | tr -s ' ')
    [ "$header" = " 0 0 0 0 0" ] || fail "$gz carries a name or a time stamp:$header"
  fi
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$usr/share/doc/kasarindo/copyright" 2>/dev/null || fail "no machine-readable copyright"

# 5. The installed game, through its symlink, in X.
# Waits up to 20 s for a shown window titled カサリンド other than $1; prints its id.
wait_window() {
  for _ in $(seq 1 200); do
    for w in $(xdotool search --onlyvisible --name '^カサリンド$' 2>/dev/null); do
      [ "$w" != "$1" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
env -u QT_QPA_PLATFORM "$link" >"$work/game.log" 2>&1 &
pid=$!
if ! box=$(wait_window none); then
  fail "the installed game showed no window"
else
  # A desktop groups the windows under the entry whose StartupWMClass is their class.
  wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry" 2>/dev/null)
  xprop -id "$box" WM_CLASS | grep -q "\"$wm_class\"\$" ||
    fail "the window's $(xprop -id "$box" WM_CLASS) is not StartupWMClass=$wm_class"
  xdotool windowfocus --sync "$box" key Return
  if ! wait_window "$box" >/dev/null; then
    fail "no game window after the greeting"
  fi
  sleep 0.5
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$work/game.log"
    fail "the installed game ended instead of playing"
  fi
fi

# 6. The Debian package.
checked="the game target alone, umask 077, the build's RUNPATH, symlink, $expected frame pictures, desktop entry, icons, metainfo, documentation, the installed game starts"
if [ -n "$cpack" ]; then
  if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack"
  else
    deb=$(ls "$work"/pkg/kasarindo_*.deb)
    dpkg-deb -c "$deb" >"$work/contents"
    grep -q ' \./usr/games/kasarindo -> \.\./lib/kasarindo/kasarindo$' "$work/contents" ||
      fail "the package has no /usr/games/kasarindo link to ../lib/kasarindo/kasarindo"
    ! grep -q ' \./usr/bin/' "$work/contents" || fail "the package has files in /usr/bin"
    packed=$(grep -c ' \./usr/lib/kasarindo/data/[^/]*\.bmp$' "$work/contents")
    [ "$packed" = "$expected" ] || fail "the package has $packed frame pictures, not $expected"
    said=$(env -u DISPLAY "$usr/lib/kasarindo/kasarindo" --version | awk '{ print $NF }')
    [ "$(dpkg-deb -f "$deb" Version)" = "$said" ] ||
      fail "the package's version $(dpkg-deb -f "$deb" Version) is not the game's $said"
    dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"
    checked="$checked, the package's command in /usr/games, its frame pictures, its version and its Recommends"
    dpkg-deb -x "$deb" "$work/unpacked"
    packaged="$work/unpacked/usr/lib/kasarindo/kasarindo"
    [ -z "$(runpath "$packaged")" ] || fail "the packaged executable has a RUNPATH: $(runpath "$packaged" | paste -sd:)"
    checked="$checked, no RUNPATH"
    # 11. The build ID the linker gives also covers the debug information, which the package leaves out:
    #     the build's executable given another build ID, as another link of the same code gives it, makes
    #     a package with the same executable. The build's executable is swapped by renames, which programs
    #     starting it meanwhile see whole, and comes back the same way.
    cp -p "$build/kasarindo" "$kept"
    cp -p "$build/kasarindo" "$build/.kasarindo.relinked"
    old_id=$(readelf -n "$kept" | sed -n 's/.*Build ID: //p')
    new_id=$(debugedit --build-id --build-id-seed=another-link "$build/.kasarindo.relinked")
    if [ -z "$new_id" ] || [ "$new_id" = "$old_id" ]; then
      rm -f "$build/.kasarindo.relinked" "$kept"
      fail "debugedit did not give the build's executable another build ID (it has $old_id)"
    else
      mv "$build/.kasarindo.relinked" "$build/kasarindo"
      "$cpack" --config "$build/CPackConfig.cmake" -B "$work/pkg2" >"$work/cpack2.log" 2>&1 ||
        { cat "$work/cpack2.log"; fail "cpack with the build's executable given another build ID"; }
      mv "$kept" "$build/kasarindo"
      dpkg-deb -x "$work"/pkg2/kasarindo_*.deb "$work/unpacked2" &&
        cmp -s "$work/unpacked2/usr/lib/kasarindo/kasarindo" "$packaged" ||
        fail "the packaged executable changed with the build ID of the build's executable: $(readelf -n "$work/unpacked2/usr/lib/kasarindo/kasarindo" | grep 'Build ID')"
      checked="$checked, a build ID from what the package holds"
    fi
    # 10. Hardening.
    if [ "$hardened" = hardened ]; then
      # The control-flow protection's note needs every object linked to carry it, the C library's start
      # files too, and Debian 12's do not: there the compile units below say it.
      cet=""
      readelf -n "$(c++ -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' || cet=--nocfprotection
      hardening-check $cet "$packaged" >"$work/hardening.log" 2>&1 ||
        { cat "$work/hardening.log"; fail "hardening-check on the packaged executable"; }
      readelf --debug-dump=info "$build/kasarindo" 2>/dev/null |
        sed -n 's/.*DW_AT_producer *: *\(([^)]*): *\)\{0,1\}\(GNU C++.*\)/\2/p' | sort -u >"$work/producers"
      [ -s "$work/producers" ] || fail "no C++ compile unit in the build's executable's debug information"
      for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
        without=$(grep -v -e " $flag\(=[a-z]*\)\{0,1\}\( \|\$\)" "$work/producers" | sed -n 1p)
        [ -z "$without" ] || fail "a C++ unit of the build's executable was compiled without $flag: $without"
      done
      checked="$checked, hardening-check and the compile units' protection"
    fi
    if command -v lintian >/dev/null 2>&1; then
      # lintian complains when run as root, on standard error; its findings go to standard output.
      lintian --fail-on error,warning "$deb" 2>/dev/null >"$work/lintian.log"
      status=$?
      [ "$status" = 0 ] || { cat "$work/lintian.log"; fail "lintian found errors or warnings (status $status)"; }
      checked="$checked, lintian"
    else
      echo "lintian is not installed: the package was not checked with it"
    fi
  fi
fi

[ "$failures" = 0 ] || exit 1
echo "ok: $checked"
