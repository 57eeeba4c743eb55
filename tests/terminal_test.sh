#!/usr/bin/env bash
# crpn at a real terminal (tmux panes): line editing and recall, Ctrl-Z
# with and without a job-control shell, Ctrl-C on a half-typed line,
# characters beyond ASCII, and Ctrl-D.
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
tmux_() { tmux -u -L "$socket" "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# The non-empty lines of the pane, the last $1 of them joined by '|'.
last_lines() {
  tmux_ capture-pane -p -t crpn | grep -v '^$' | tail -n "$1" | tr '\n' '|'
}

# Waits until the pane's last lines match the pattern.
wait_for() {
  local pattern=$1
  for _ in $(seq 100); do
    last_lines 6 | grep -q -E -- "$pattern" && return 0
    sleep 0.05
  done
  echo "timed out waiting for: $pattern"
  tmux_ capture-pane -p -t crpn
  exit 1
}

keys() { tmux_ send-keys -t crpn "$@"; }

# Starts a pane running the command with no shell above it that does job
# control (tmux runs it through sh -c), so crpn's process group is orphaned.
start() {
  tmux_ kill-server 2>/dev/null || true
  rm -f "$work/status"
  tmux_ -f /dev/null new-session -d -s crpn -x 80 -y 50 \
    "$1; echo \$? > '$work/status'; sleep 30"
}

registers() {  # t z y x, as the pane shows them before the prompt
  local pattern=""
  for value in "$@"; do pattern+="${value//+/\\+}\|"; done
  echo "$pattern>"
}

# --- Recall and editing, Ctrl-Z without job control, Ctrl-C, Ctrl-D.
start "env LC_ALL=C.UTF-8 '$crpn'"
wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"

keys '1 2 +' Enter
wait_for "$(registers 0+0i 0+0i 0+0i 3+0i)\|\$"
# Up recalls "1 2 +", which is changed to "1 2 *" before it runs.
keys Up
wait_for '> 1 2 \+\|$'
keys BSpace '*' Enter
wait_for "$(registers 0+0i 0+0i 3+0i 2+0i)\|\$"

# Ctrl-Z cannot stop an orphaned process group; crpn must go on with its
# registers and the half-typed line. (Keys sent in one burst with a signal
# key may be flushed by the terminal before crpn reads them, hence the
# waits for the echo.)
keys '+' Enter
wait_for "$(registers 0+0i 0+0i 0+0i 5+0i)\|\$"
keys '4'
wait_for '> 4\|$'
keys C-z
sleep 0.2
keys ' +' Enter
wait_for "$(registers 0+0i 0+0i 0+0i 9+0i)\|\$"

# Ctrl-C drops the half-typed line and gives a fresh prompt; the registers
# stay.
keys '100 200'
wait_for '> 100 200\|$'
keys C-c
wait_for '> 100 200\^C\|>\|$'
keys 'push *' Enter
wait_for "$(registers 0+0i 0+0i 0+0i 81+0i)\|\$"

keys C-d
for _ in $(seq 100); do [ -s "$work/status" ] && break; sleep 0.05; done
status=$(cat "$work/status" 2>/dev/null || echo none)
if [ "$status" != 0 ]; then
  echo "exit status after Ctrl-D: $status"
  exit 1
fi
# Ctrl-D ends as at a terminal read directly: the prompt stays as it was.
if tmux_ capture-pane -p -t crpn | grep -q -F '^D'; then
  echo "Ctrl-D was echoed:"
  tmux_ capture-pane -p -t crpn
  exit 1
fi

# --- Characters beyond ASCII, in a UTF-8 locale and in the C locale: "ä"
# is deleted whole, and a line with U+2212 (a minus sign that is no '-')
# gives what the same bytes give piped.
for locale in C.UTF-8 C; do
  start "env LC_ALL=$locale '$crpn'"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '12ä'
  wait_for '> 12ä\|$'
  keys BSpace ' 3 +' Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 15+0i)\|\$"
  keys '2 −3 +' Enter
  mapfile -t piped < <(printf '12 3 +\n2 \342\210\2223 +\n' | "$crpn" |
                       tail -n 5 | head -n 4)
  wait_for "$(registers "${piped[@]}")\|\$"
  if ! tmux_ capture-pane -p -t crpn | grep -q 'Komplexe Zahl eingeben'; then
    echo "no help text for the token with U+2212 in locale $locale"
    exit 1
  fi
  keys 'quit' Enter
done

# --- Ctrl-Z under a job-control shell stops crpn; fg brings back the
# prompt and the half-typed line.
start "env -i PATH=/usr/bin:/bin TERM=screen PS1='$ ' bash --norc --noprofile -i"
wait_for '\$\|$'
keys "'$crpn'" Enter
wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
keys '7 8' Enter
wait_for "$(registers 0+0i 0+0i 7+0i 8+0i)\|\$"
keys '5 6'
wait_for '> 5 6\|$'
keys C-z
wait_for 'Stopped.*\|\$\|$'
keys 'fg' Enter
wait_for '> 5 6\|$'
keys ' +' Enter
wait_for "$(registers 7+0i 7+0i 8+0i 11+0i)\|\$"
keys 'quit' Enter
wait_for '\$\|$'

echo "terminal: recall, edit, Ctrl-Z, Ctrl-C, UTF-8, Ctrl-D"
