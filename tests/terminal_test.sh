#!/usr/bin/env bash
# crpn at a real terminal (tmux panes): line editing and recall, word moves
# and keys that must insert nothing, Ctrl-R, Ctrl-L, empty lines, resizes,
# Ctrl-Z with and without a job-control shell (again and again), Ctrl-C on
# a half-typed line, characters beyond ASCII, Ctrl-D and "quit", and the
# terminal's mode after a signal that ends crpn.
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

# Every server gets a socket of its own, in a folder of this run's own:
# a new client never meets a server that is still going away, and runs
# side by side never share one.
work=$(mktemp -d)
export TMUX_TMPDIR=$work/tmux
mkdir "$TMUX_TMPDIR"
servers=0
socket=none
tmux_() { tmux -u -L "$socket" "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# The non-empty lines of the pane, the last $1 of them joined by '|'.
last_lines() {
  tmux_ capture-pane -p -t crpn | grep -v '^$' | tail -n "$1" | tr '\n' '|'
}

fail() {
  echo "$1"
  tmux_ capture-pane -p -t crpn
  exit 1
}

# Polls until the command succeeds; a loaded machine may take seconds.
eventually() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

shows() { last_lines 8 | grep -q -E -- "$1"; }

# Waits until the pane's last lines match the pattern.
wait_for() { eventually shows "$1" || fail "timed out waiting for: $1"; }

keys() { tmux_ send-keys -t crpn "$@"; }

# Starts a pane running the command with no shell above it that does job
# control (tmux runs it through sh -c), so crpn's process group is orphaned.
start() {
  tmux_ kill-server 2>/dev/null || true
  servers=$((servers + 1))
  socket=crpn-$servers
  rm -f "$work/status"
  tmux_ -f /dev/null new-session -d -s crpn -x 80 -y 50 \
    "$1; echo \$? > '$work/status'; sleep 60"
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
# wait for the echo; the keys after it come later than the signal.)
keys '+' Enter
wait_for "$(registers 0+0i 0+0i 0+0i 5+0i)\|\$"
keys '4'
wait_for '> 4\|$'
keys C-z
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

# Enter on an empty or a blank line gives a fresh prompt.
keys Enter
wait_for '81\+0i\|>\|>\|$'
keys '  ' Enter
wait_for '81\+0i\|>\|>\|>\|$'

# Ctrl-Right, Alt-f, Alt-b and Ctrl-Left move by word:
# "12 34" -> "125 34" -> "125 346" -> "125 7346" -> "125 87346".
keys '12 34' C-a C-Right '5' M-f '6' M-b '7' C-Left '8' Enter
wait_for "$(registers 0+0i 81+0i 125+0i 87346+0i)\|\$"
# Keys the editor does not bind insert nothing, nor does Delete at the end.
keys '1' PageUp PageDown '2' F5 IC S-Left '3' DC Enter
wait_for "$(registers 81+0i 125+0i 87346+0i 123+0i)\|\$"

# Ctrl-R finds an earlier line by a part of it; Enter runs it.
keys C-r 'ush'
wait_for 'ush\|$'
keys Enter
wait_for "$(registers 125+0i 125+0i 87346+0i 15129+0i)\|\$"

# Every resize is followed: after two, a long line is laid out for the
# width the pane has. Ctrl-L clears the screen and shows the registers,
# the prompt and the line again at its top.
# (tmux sets the terminal's size, which sends the signal, a little after
# the window's; the keys must come after that.)
has_columns() {
  local size
  size=$(stty -F "$(tmux_ display -p -t crpn '#{pane_tty}')" size)
  [ "${size#* }" = "$1" ]
}
for width in 60 100; do
  tmux_ resize-window -t crpn -x "$width"
  eventually has_columns "$width" || fail "the pane did not get $width columns"
done
keys "$(seq -s ' ' 1 40)"
wait_for ' 39 40\|$'
keys C-l
top_of_pane() { tmux_ capture-pane -p -t crpn | head -n 6 | tr '\n' '|'; }
on_top() { top_of_pane | grep -q -E -- "$1"; }
eventually on_top '^125\+0i\|125\+0i\|87346\+0i\|15129\+0i\|> 1 ' ||
  fail "Ctrl-L did not show the registers above the line"
eventually on_top '(^|\|)> 1 2 3 [0-9 ]* 35 36\| 37 38 39 40\|$' ||
  fail "the line is not laid out for 100 columns"
keys Enter
wait_for "$(registers 37+0i 38+0i 39+0i 40+0i)\|\$"

keys C-d
eventually test -s "$work/status" || true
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
# (A sanitizer build's options, which name its suppressions, go through.)
sanitizers=""
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  if [ -n "${!name:-}" ]; then sanitizers+=" $(printf '%q' "$name=${!name}")"; fi
done
start "env -i PATH=/usr/bin:/bin TERM=screen PS1='$ '$sanitizers bash --norc --noprofile -i"
wait_for '\$\|$'
keys "'$crpn'" Enter
wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
keys '7 8' Enter
wait_for "$(registers 0+0i 0+0i 7+0i 8+0i)\|\$"
keys '5 6'
wait_for '> 5 6\|$'
# Every fg brings back the prompt, the line and line editing.
for _ in 1 2 3; do
  keys C-z
  wait_for 'Stopped.*\|\$\|$'
  keys 'fg' Enter
  wait_for '> 5 6\|$'
done
keys Left Left '1'
wait_for '> 51 6\|$'
keys Enter
wait_for "$(registers 7+0i 8+0i 51+0i 6+0i)\|\$"
# "quit" behind other tokens: the last prompt stays alone on its line, and
# the shell's prompt comes below it. (A sanitizer build may write its
# report in between.)
keys '1 2 quit' Enter
ended_on_a_line_of_its_own() {
  last_lines 16 |
    grep -q -E -- "$(registers 51+0i 6+0i 1+0i 2+0i)\|(.*\|)?\\\$\|\$"
}
eventually ended_on_a_line_of_its_own ||
  fail "the shell's prompt is not on a line of its own after \"1 2 quit\""

# --- A signal that ends crpn mid-line leaves the terminal in its normal
# mode (canonical input, echo), as the shell expects it back.
for signal in HUP TERM QUIT; do
  start "ulimit -c 0; env LC_ALL=C.UTF-8 '$crpn'"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '1 2'
  wait_for '> 1 2\|$'
  pane_pid=$(tmux_ display -p -t crpn '#{pane_pid}')
  crpn_pid=$(pgrep -P "$pane_pid" -x "$(basename "$crpn")")
  kill -s "$signal" "$crpn_pid"
  eventually test -s "$work/status" || fail "crpn did not end on SIG$signal"
  mode=$(stty -F "$(tmux_ display -p -t crpn '#{pane_tty}')" -a)
  if ! grep -q -E '(^| )icanon( |;|$)' <<<"$mode" ||
     ! grep -q -E '(^| )echo( |;|$)' <<<"$mode"; then
    echo "the terminal's mode after SIG$signal: $mode"
    exit 1
  fi
done

# --- A resize while a typed line wraps over several rows lays the line out
# again once, below the registers, for the new width, narrower or wider;
# Ctrl-D inside the line deletes the character under the cursor. (tmux
# lays the wrapped rows out again itself and keeps the cursor's row, so
# rows above may go into its history, which is looked at too.)
start "env LC_ALL=C.UTF-8 '$crpn'"
wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
long=$(seq -s ' ' 1 60)
pane_rows() { tmux_ capture-pane -p -S - -t crpn | sed 's/ *$//' | grep -v '^$' | tr '\n' '|'; }
above="0+0i|0+0i|0+0i|0+0i|"
for width in 50 120; do
  keys "$long"
  wait_for ' 59 60\|$'
  tmux_ resize-window -t crpn -x "$width"
  eventually has_columns "$width" || fail "the pane did not get $width columns"
  expected="$above$(printf '%s' "> $long" | fold -w "$width" | sed 's/ *$//' |
                    tr '\n' '|')|"
  laid_out_once() { [ "$(pane_rows)" = "$expected" ]; }
  eventually laid_out_once ||
    fail "after a resize to $width columns the line is not shown once, whole, below the registers"
  keys C-a Right Right C-d C-d
  wait_for '> 1 3 4 5 '
  keys C-k '7' Enter
  wait_for "\|1\+0i\|7\+0i\|>\|\$"
  above=$(pane_rows)
  above=${above%>|}
done

# Piped, the bytes stay as they are: the output ends with the prompt.# Piped, the bytes stay as they are: the output ends with the prompt.
if [ "$(printf '1 2 quit\n' | "$crpn" | tail -c 2)" != "> " ]; then
  echo "piped output after \"1 2 quit\" does not end with the prompt"
  exit 1
fi

echo "terminal: recall, edit, keys, Ctrl-R, Ctrl-L, resize, Ctrl-Z, Ctrl-C, UTF-8, Ctrl-D, quit, ending signals, resize of a wrapped line"
