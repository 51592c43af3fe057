#!/bin/sh
# Runs a command in a private accessibility session, as a screen reader's desktop has it: a session bus
# of its own (dbus-run-session), the accessibility bus on it (at-spi-bus-launcher), and Qt's bridge to
# it switched on. Needs an X server (run under xvfb-run). Every process it starts ends with it.
# usage: a11y_session.sh <command> [<argument>...]
set -u
if [ -z "${KASARINDO_A11Y_BUS:-}" ]; then
  KASARINDO_A11Y_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher="$candidate" && break
done
[ -n "$launcher" ] || { echo "FAIL: no at-spi-bus-launcher (package at-spi2-core)"; exit 1; }
"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null' EXIT

# Up to 20 s for the launcher to take its name on the session bus.
owned=""
for _ in $(seq 1 200); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
    owned=yes
    break
  fi
  sleep 0.1
done
[ -n "$owned" ] || { echo "FAIL: the accessibility bus did not come up"; exit 1; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$@"
