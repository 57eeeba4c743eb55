#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# crpn at terminals of random sizes (tmux panes, down to one column and
# one row), fed random keys: editing keys, signal keys, escape sequences,
# bytes that are no UTF-8, C1 characters, wide characters, pastes (some
# cut off before their end), resizes and continues. Whatever the keys and
# whichever way crpn ends (Ctrl-D, quit, a signal), it must not crash, must
# not spin while it waits for keys, and must leave the terminal in its
# normal mode (canonical input, echo).
#
#   terminal_random_keys.sh CRPN_BINARY line-editing [SECONDS [RUNS]]
# The runs take their keys from a fixed list of seeds, one after another,
# until the list ends or SECONDS (default 40) have passed; with RUNS, the
# seeds are 1 to RUNS instead. A failing run names its seed and keys. Exits
# 77 (skipped) when tmux is not installed or no pseudo-terminal can be made.
set -euo pipefail
# shellcheck source=tests/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"
budget=${3:-40}

# The keys, as tmux names them, or xNN... for raw bytes, or "resize".
# Repeats weigh a key more.
key_table=(
  0 1 2 3 9 . i + - '*' / ' ' ' ' ' ' e p q x s Pi sqrt pop
  Left Right Up Down Home End BSpace BSpace DC Enter Enter Tab
  C-a C-e C-b C-f C-k C-u C-w C-y C-l C-r C-t C-g C-v C-c C-z C-s C-q
  Escape M-b M-f M-d M-BSpace C-Left C-Right PageUp F5 IC S-Left
  C-_ M-t M-l M-c M-r 'M-<' 'M->' 'C-]' 'M-C-]' M-v M-w
  xe4 xa1 xff x88 xc288 xc29f x00 xe28892 xe697a5 xf09f9880 xf4808080
  x1b5b x1b5b31 x1b4f x1bc3 x1b5bc3 resize resize paste paste-cut-off cont
)
signals=(TERM HUP QUIT USR1 ALRM PIPE XCPU)

# The random choices are made in this shell, never in a subshell (which
# would draw from a sequence of its own), so that a seed gives the same
# run every time.
pick() {  # a random one of the arguments, into $picked
  local choices=("$@")
  picked=${choices[RANDOM % ${#choices[@]}]}
}

# A random size into $width and $height: mostly narrow or low, where
# layouts break, but also ordinary ones.
random_size() {
  if ((RANDOM % 2)); then width=$((1 + RANDOM % 9)); else width=$((10 + RANDOM % 91)); fi
  if ((RANDOM % 2)); then height=$((1 + RANDOM % 6)); else height=$((7 + RANDOM % 34)); fi
}

send_key() {
  local key=$1
  if [ "$key" = resize ]; then
    local width height
    random_size
    tmux_ resize-window -t crpn -x "$width" -y "$height"
  elif [ "$key" = cont ]; then
    [ -n "$crpn_pid" ] && kill -s CONT "$crpn_pid" 2>/dev/null || true
  elif [ "$key" = paste ] || [ "$key" = paste-cut-off ]; then
    # Pasted lines of random keys' text; cut off, the paste's start marker
    # comes without its end, as when the terminal drops its input.
    local text="" k length=$((1 + RANDOM % 12))
    for ((k = 0; k < length; ++k)); do
      pick 1 2 . + ' ' e x pop $'\t' $'\n' $'\x7f' $'\x1b' ä 日
      text+=$picked
    done
    if [ "$key" = paste ]; then
      printf '%s' "$text" >"$work/paste"
      tmux_ load-buffer "$work/paste"
      tmux_ paste-buffer -p -t crpn
    else
      tmux_ send-keys -t crpn -H 1b 5b 32 30 30 7e
      tmux_ send-keys -t crpn -l -- "$text"
    fi
  elif [[ $key =~ ^x([0-9a-f]{2})+$ ]]; then
    local hex=${key#x} bytes=()
    while [ -n "$hex" ]; do bytes+=("${hex:0:2}"); hex=${hex:2}; done
    tmux_ send-keys -t crpn -H "${bytes[@]}"
  else
    tmux_ send-keys -t crpn -- "$key"
  fi
}

has_ended() { test -s "$work/status"; }

# The processor time of a process in clock ticks, user and system.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Whether a process that should be waiting takes half a processor over
# half a second, after the keys had a fifth of a second to be taken.
spins() {
  sleep 0.2
  local before after ticks
  before=$(cpu_ticks "$1")
  sleep 0.5
  after=$(cpu_ticks "$1")
  ticks=$(getconf CLK_TCK)
  [ $((after - before)) -gt $((ticks / 4)) ]
}

# One run: a pane of a random size, random keys, then one way to end. The
# keys that come after crpn has ended go to a pane that ignores them.
run() {
  local seed=$1
  RANDOM=$seed
  socket=random-$seed
  rm -f "$work/status" "$work/mode"
  local width height picked
  random_size
  pick C.UTF-8 C.UTF-8 C
  local locale=$picked
  tmux_ -f /dev/null new-session -d -s crpn -x "$width" -y "$height" \
    "ulimit -c 0; env LC_ALL=$locale $crpn_run; s=\$?; stty -a > '$work/mode'; echo \$s > '$work/status'; trap '' INT QUIT TSTP; sleep 60"
  local pane_pid crpn_pid=""
  pane_pid=$(tmux_ display -p -t crpn '#{pane_pid}')
  eventually 10 pgrep -P "$pane_pid" -x "$(basename "$crpn")" >/dev/null || true
  crpn_pid=$(pgrep -P "$pane_pid" -x "$(basename "$crpn")" || true)
  local typed=() count=$((20 + RANDOM % 40)) key
  for ((k = 0; k < count; ++k)); do
    pick "${key_table[@]}"
    key=$picked
    typed+=("$key")
    send_key "$key"
  done
  # Waiting for keys costs no processor time: crpn does not spin.
  if [ -n "$crpn_pid" ] && ! has_ended && spins "$crpn_pid"; then
    report "$seed" "crpn spins while it waits for keys" "${typed[@]}"
  fi
  # Held output goes on, and a half-typed line is dropped, before the end.
  local ending expected=0
  pick ctrl-d quit signal
  ending=$picked
  send_key C-q
  case $ending in
    ctrl-d) send_key C-c; send_key C-d ;;
    quit) send_key C-c; send_key quit; send_key Enter ;;
    signal)
      pick "${signals[@]}"
      local signal=$picked
      ending="SIG$signal"
      expected=$((128 + $(kill -l "$signal")))
      [ -n "$crpn_pid" ] && kill -s "$signal" "$crpn_pid" 2>/dev/null || true
      ;;
  esac
  # An ending that the keys before it turned into something else (a key
  # after a prefix, say) is no fault; SIGTERM then ends the run.
  if ! eventually 10 has_ended; then
    ending+=", then SIGTERM"
    expected=143
    [ -n "$crpn_pid" ] && kill -s TERM "$crpn_pid" 2>/dev/null || true
    eventually 10 has_ended || report "$seed" "crpn did not end" "${typed[@]}"
  fi
  local status
  status=$(cat "$work/status")
  # Keys may end crpn before the chosen ending does.
  if [ "$status" != "$expected" ] && [ "$status" != 0 ]; then
    report "$seed" "exit status $status after $ending" "${typed[@]}"
  fi
  if ! grep -q -E '(^| )icanon( |;|$)' "$work/mode" ||
     ! grep -q -E '(^| )echo( |;|$)' "$work/mode"; then
    report "$seed" "the terminal's mode after $ending: $(cat "$work/mode")" "${typed[@]}"
  fi
  tmux_ kill-server 2>/dev/null || true
}

report() {  # seed, what went wrong, keys
  local seed=$1 what=$2
  shift 2
  echo "seed $seed: $what"
  echo "keys: $*"
  tmux_ capture-pane -p -t crpn 2>/dev/null || true
  exit 1
}

# First the seeds whose keys once crashed crpn in a narrow pane, so that
# they run on a slow machine too; then the others in order.
seeds=(36 95 133 {1..35} {37..60})
[ -z "${4:-}" ] || mapfile -t seeds < <(seq 1 "$4")
runs=0
start=$SECONDS
for seed in "${seeds[@]}"; do
  [ $((SECONDS - start)) -lt "$budget" ] || break
  run "$seed"
  runs=$((runs + 1))
done
echo "terminal random keys: $runs runs, no crash, the terminal's mode restored every time"
