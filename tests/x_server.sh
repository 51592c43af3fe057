#!/bin/sh
# Runs a command with an X server: the one KASARINDO_TEST_DISPLAY names (":0" to watch a test on one's
# own desktop, or a server started by hand), otherwise a private Xvfb that ends with the command.
# usage: x_server.sh <command> [<argument>...]
set -u
if [ -n "${KASARINDO_TEST_DISPLAY:-}" ]; then
  DISPLAY="$KASARINDO_TEST_DISPLAY"
  export DISPLAY
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
