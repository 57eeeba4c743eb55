# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the terminal tests share, sourced by them after `set -euo pipefail`
# with their arguments (CRPN_BINARY line-editing ...): the checks that skip
# a run (exit 77) when tmux is not installed or no pseudo-terminal can be
# made, $crpn and $crpn_run (the
# command that starts it), a folder $work of the run's own, tmux_ for the
# server named by $socket, the cleanup on exit, and eventually.
# shellcheck disable=SC2034  # used by the tests that source this
crpn=$1
# The command that starts crpn in a pane, under the emulator of a cross
# build where CRPN_EMULATOR names one.
if [ -n "${CRPN_EMULATOR:-}" ]; then
  crpn_run="'$CRPN_EMULATOR' '$crpn'"
else
  crpn_run="'$crpn'"
fi
if [ "${2:-}" != line-editing ]; then
  echo "usage: $0 CRPN_BINARY line-editing [...]" >&2
  exit 2
fi
command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
# Every pane is a pseudo-terminal, which a machine without /dev/pts (a
# minimal chroot or container) cannot make: tmux then fails with "fork
# failed: No such device". Opening the multiplexer is what tmux does first.
if ! no_terminal=$(: 2>&1 <>/dev/ptmx); then
  echo "skipped: no pseudo-terminal can be made (opening /dev/ptmx: ${no_terminal##*: })"
  exit 77
fi

# Every server gets a socket of its own, in a folder of this run's own:
# a new client never meets a server that is still going away, and runs
# side by side never share one.
work=$(mktemp -d)
# The shells the tests start have a home of their own here, so that
# nothing of a run (a shell's history, say) lands in the user's.
mkdir "$work/home"
export TMUX_TMPDIR=$work/tmux
mkdir "$TMUX_TMPDIR"
socket=none
tmux_() { tmux -u -L "$socket" "$@"; }

# On exit: the last server and the folder go. A test that defines
# session_failed has it called when it fails.
cleanup() {
  local status=$?
  tmux_ kill-server 2>/dev/null || true
  rm -rf "$work"
  if [ "$status" != 0 ] && [ "$status" != 77 ] &&
     declare -F session_failed >/dev/null; then
    session_failed
  fi
}
trap cleanup EXIT

# Polls until the command succeeds, for up to $1 seconds; a loaded machine
# may take seconds.
eventually() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
