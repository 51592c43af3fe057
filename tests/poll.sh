# poll <command>...: runs the command until it succeeds, for up to 20 s; fails after that. Sourced by
# the shell tests that wait for the real game.
poll() {
  deadline=$(($(date +%s) + 20))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# ended <pid>: true once the process has ended; `poll ended "$pid"` waits up to 20 s for it.
ended() {
  ! kill -0 "$1" 2>/dev/null
}
