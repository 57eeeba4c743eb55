#!/usr/bin/env bash
# Line editing in a real terminal (a tmux pane): type a line, recall it with
# Up, run it again, check the registers, end with Ctrl-D and exit status 0.
#
#   terminal_test.sh CRPN_BINARY line-editing|plain
# Exits 77 (skipped) when tmux is not installed or crpn was built without
# line editing.
set -euo pipefail
crpn=$1
if [ "${2:-}" != line-editing ]; then
  echo "skipped: crpn was built with -DCRPN_LINE_EDITING=OFF"
  exit 77
fi
command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }

work=$(mktemp -d)
socket="crpn-test-$$"
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# Waits until the pane shows text matching the pattern on its last lines.
wait_for() {
  local pattern=$1
  for _ in $(seq 100); do
    if tmux -L "$socket" capture-pane -p -t crpn | grep -v '^$' | tail -n 6 \
        | tr '\n' '|' | grep -q -E -- "$pattern"; then
      return 0
    fi
    sleep 0.05
  done
  echo "timed out waiting for: $pattern"
  tmux -L "$socket" capture-pane -p -t crpn
  exit 1
}

tmux -L "$socket" -f /dev/null new-session -d -s crpn -x 80 -y 50 \
  "'$crpn'; echo \$? > '$work/status'; sleep 30"
wait_for '^0\+0i\|0\+0i\|0\+0i\|0\+0i\|>\|$'

tmux -L "$socket" send-keys -t crpn '1 2 +' Enter
wait_for '0\+0i\|0\+0i\|0\+0i\|3\+0i\|>\|$'

# Up recalls "1 2 +"; Left and a typed "*" would show that editing works
# too, so the recalled line is changed to "1 2 *" before it runs.
tmux -L "$socket" send-keys -t crpn Up
wait_for '> 1 2 \+\|$'
tmux -L "$socket" send-keys -t crpn BSpace '*' Enter
wait_for '0\+0i\|0\+0i\|3\+0i\|2\+0i\|>\|$'

tmux -L "$socket" send-keys -t crpn C-d
for _ in $(seq 100); do [ -s "$work/status" ] && break; sleep 0.05; done
status=$(cat "$work/status" 2>/dev/null || echo none)
if [ "$status" != 0 ]; then
  echo "exit status after Ctrl-D: $status"
  exit 1
fi
# Ctrl-D ends as at a terminal read directly: the prompt stays as it was.
if tmux -L "$socket" capture-pane -p -t crpn | grep -q -F '^D'; then
  echo "Ctrl-D was echoed:"
  tmux -L "$socket" capture-pane -p -t crpn
  exit 1
fi
echo "line editing works: recall, edit, Ctrl-D"
