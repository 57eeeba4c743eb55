#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# crpn at a real terminal (tmux panes): line editing and recall, word moves
# and keys that must insert nothing, Ctrl-R, Ctrl-L, empty lines, resizes,
# Ctrl-Z with and without a job-control shell (again and again), Ctrl-C on
# a half-typed line, characters beyond ASCII, Ctrl-D and "quit", and the
# terminal's mode after a signal that ends crpn; a continue without a stop,
# bg and "kill %1", panes a few columns wide, typed NUL and C1 characters,
# a typed line over 64 KiB, a terminal left non-blocking, Escape before
# keys, a line taller than the window, series of resizes, and terminals
# that take no escape sequences.
#
#   terminal_test.sh CRPN_BINARY line-editing [SECTION...]
# With CRPN_EMULATOR set (a cross build), crpn runs under that emulator;
# sections that find crpn among the processes by name do not work there.
# Runs every section, or only those named (the names are below, each
# section_NAME with '-' for '_'); a failure names its section. Exits 77
# (skipped) when tmux is not installed or no pseudo-terminal can be made.
set -euo pipefail
# shellcheck source=tests/tmux_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"
servers=0
section=none
session_failed() {
  [ "$section" = none ] || echo "FAILED: terminal test section $section"
}

# The non-empty lines of the pane, the last $1 of them joined by '|'. The
# row below the line that previews the registers (it begins with "= ", as
# no register line and no line of the help text does) is left out: the
# sections that check it see it through preview_row.
last_lines() {
  tmux_ capture-pane -p -t crpn | grep -v -e '^$' -e '^= ' | tail -n "$1" | tr '\n' '|'
}

# The pane's preview row below the line, without its trailing blanks.
preview_row() { tmux_ capture-pane -p -t crpn | grep '^= ' | sed 's/ *$//'; }

fail() {
  echo "section $section: $1"
  tmux_ capture-pane -p -t crpn
  exit 1
}

shows() { last_lines 8 | grep -q -E -- "$1"; }

# Waits until the pane's last lines match the pattern.
wait_for() { eventually 20 shows "$1" || fail "timed out waiting for: $1"; }

keys() { tmux_ send-keys -t crpn "$@"; }

# Starts a pane running the command with no shell above it that does job
# control (tmux runs it through sh -c), so crpn's process group is orphaned.
# The pane is 80 columns by 50 rows unless $2 and $3 say otherwise.
start() {
  tmux_ kill-server 2>/dev/null || true
  servers=$((servers + 1))
  socket=crpn-$servers
  rm -f "$work/status"
  tmux_ -f /dev/null new-session -d -s crpn -x "${2:-80}" -y "${3:-50}" \
    "$1; echo \$? > '$work/status'; sleep 60"
}

registers() {  # t z y x, as the pane shows them before the prompt
  local pattern=""
  for value in "$@"; do pattern+="${value//+/\\+}\|"; done
  echo "$pattern>"
}

# The pane's terminal has $1 columns.
has_columns() {
  local size
  size=$(stty -F "$(tmux_ display -p -t crpn '#{pane_tty}')" size)
  [ "${size#* }" = "$1" ]
}

# The window becomes $1 columns by $2 rows, and the pane's terminal says so.
resize_to() {
  tmux_ resize-window -t crpn -x "$1" -y "$2"
  has_size() {
    [ "$(stty -F "$(tmux_ display -p -t crpn '#{pane_tty}')" size)" = "$2 $1" ]
  }
  eventually 20 has_size "$1" "$2" || fail "the pane did not get $1 columns by $2 rows"
}

# The pane shows exactly these rows (without their trailing blanks, each
# ended by '|'), and the cursor is at column $2, row $3.
pane_is() {
  [ "$(tmux_ capture-pane -p -t crpn | sed 's/ *$//' | tr '\n' '|')" = "$1" ] &&
    [ "$(tmux_ display -p -t crpn '#{cursor_x} #{cursor_y}')" = "$2 $3" ]
}

# The pane's non-empty rows, its history included, joined by '|' (without
# the preview row, as last_lines).
pane_rows() { tmux_ capture-pane -p -S - -t crpn | sed 's/ *$//' | grep -v -e '^$' -e '^= ' | tr '\n' '|'; }
# The same with the preview row.
pane_rows_with_preview() { tmux_ capture-pane -p -S - -t crpn | sed 's/ *$//' | grep -v '^$' | tr '\n' '|'; }

# A sanitizer build's options, which name its suppressions, go through to
# crpn under a shell started with env -i.
sanitizers=""
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  if [ -n "${!name:-}" ]; then sanitizers+=" $(printf '%q' "$name=${!name}")"; fi
done

# Starts a pane with an interactive shell that does job control, with a
# home of its own and no history file, and waits for its prompt.
start_shell() {
  start "env -i PATH=/usr/bin:/bin HOME='$work/home' HISTFILE=/dev/null TERM=screen PS1='$ '$sanitizers bash --norc --noprofile -i"
  wait_for '\$\|$'
}

# The process id of crpn started from that shell, into $crpn_pid.
find_crpn_pid() {
  local pane_pid shell_pid
  pane_pid=$(tmux_ display -p -t crpn '#{pane_pid}')
  shell_pid=$(pgrep -P "$pane_pid" -x bash)
  crpn_pid=$(pgrep -P "$shell_pid" -x "$(basename "$crpn")")
}

# --- Recall and editing, Ctrl-Z without job control, Ctrl-C, Ctrl-D.
section_recall_and_editing() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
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
  wait_for '"ush": push \*\|$'
  keys Enter
  wait_for "$(registers 125+0i 125+0i 87346+0i 15129+0i)\|\$"

  # Every resize is followed: after two, a long line is laid out for the
  # width the pane has. Ctrl-L clears the screen and shows the registers,
  # the prompt and the line again at its top.
  # (tmux sets the terminal's size, which sends the signal, a little after
  # the window's; the keys must come after that.)
  for width in 60 100; do
    tmux_ resize-window -t crpn -x "$width"
    eventually 20 has_columns "$width" || fail "the pane did not get $width columns"
  done
  keys "$(seq -s ' ' 1 40)"
  wait_for ' 39 40\|$'
  keys C-l
  top_of_pane() { tmux_ capture-pane -p -t crpn | head -n 6 | tr '\n' '|'; }
  on_top() { top_of_pane | grep -q -E -- "$1"; }
  eventually 20 on_top '^125\+0i\|125\+0i\|87346\+0i\|15129\+0i\|> 1 ' ||
    fail "Ctrl-L did not show the registers above the line"
  eventually 20 on_top '(^|\|)> 1 2 3 [0-9 ]* 35 36\| 37 38 39 40\|$' ||
    fail "the line is not laid out for 100 columns"
  keys Enter
  wait_for "$(registers 37+0i 38+0i 39+0i 40+0i)\|\$"

  # Alt-Left as some terminals send it, ESC before Left's own sequence,
  # moves by a word as Alt-b does: "12 34" -> "12 534".
  keys '12 34'
  tmux_ send-keys -t crpn -H 1b 1b 5b 44
  keys '5' Enter
  wait_for "$(registers 39+0i 40+0i 12+0i 534+0i)\|\$"

  keys C-d
  eventually 20 test -s "$work/status" || true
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
}

# --- Characters beyond ASCII, in a UTF-8 locale and in the C locale: "ä"
# is deleted whole, and a line with U+2212 (a minus sign that is no '-')
# gives what the same bytes give piped; a letter and its combining accent
# are one character.
section_beyond_ascii() {
  for locale in C.UTF-8 C; do
    start "env LC_ALL=$locale $crpn_run"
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
    # A letter and its combining accent are one character to the keys:
    # "café x" with e and U+0301, Left three times goes before the é, Z
    # goes in there, and Backspace after the accent takes é whole.
    keys 'caf'
    tmux_ send-keys -t crpn -H 65 cc 81
    keys ' x' Left Left Left 'Z' End Left Left BSpace
    [ "$locale" = C ] || wait_for '> cafZ x\|$'
    keys C-u 'quit' Enter
  done
}

# --- Ctrl-Z under a job-control shell stops crpn; fg brings back the
# prompt and the half-typed line, for the window's size at fg.
section_stop_and_fg() {
  start_shell
  keys "$crpn_run" Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '7 8' Enter
  wait_for "$(registers 0+0i 0+0i 7+0i 8+0i)\|\$"
  keys '5 6'
  wait_for '> 5 6\|$'
  # Every fg brings back the prompt, the line and line editing; while
  # crpn is stopped, the shell has the terminal without bracketed paste.
  for _ in 1 2 3; do
    : >"$work/written"
    tmux_ pipe-pane -t crpn -o "cat >> '$work/written'"
    keys C-z
    wait_for 'Stopped.*\|\$\|$'
    tmux_ pipe-pane -t crpn
    grep -a -q $'\e\[?2004l' "$work/written" ||
      fail "bracketed paste was left on at a stop"
    keys 'fg' Enter
    wait_for '> 5 6\|$'
  done
  # A resize while crpn is stopped is followed at fg: a line wider than the
  # window is laid out for its new width, also where the cursor goes back.
  keys C-z
  wait_for 'Stopped.*\|\$\|$'
  tmux_ resize-window -t crpn -x 40
  eventually 20 has_columns 40 || fail "the pane did not get 40 columns"
  keys 'fg' Enter
  wait_for '> 5 6\|$'
  keys " $(seq -s ' ' 10 25)" C-a '#'
  folded=$(printf '> #5 6 %s' "$(seq -s ' ' 10 25)" | fold -w 40 |
           sed 's/ *$//' | sed -z 's/\n/\\|/g')
  wait_for "(^|\|)$folded\|\$"
  keys C-e C-u '5 6'
  wait_for '\|> 5 6\|$'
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
  eventually 20 ended_on_a_line_of_its_own ||
    fail "the shell's prompt is not on a line of its own after \"1 2 quit\""
}

# --- A signal that ends crpn mid-line leaves the terminal in its normal
# mode (canonical input, echo), as the shell expects it back: every signal
# whose default action ends a program, the faults and a real-time one
# among them.
section_ending_signals() {
  for signal in HUP TERM QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ PIPE SYS \
                TRAP SEGV BUS FPE ILL ABRT STKFLT PWR RTMIN RTMAX; do
    start "ulimit -c 0; env LC_ALL=C.UTF-8 $crpn_run"
    wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
    keys '1 2'
    wait_for '> 1 2\|$'
    pane_pid=$(tmux_ display -p -t crpn '#{pane_pid}')
    crpn_pid=$(pgrep -P "$pane_pid" -x "$(basename "$crpn")")
    kill -s "$signal" "$crpn_pid"
    eventually 20 test -s "$work/status" || fail "crpn did not end on SIG$signal"
    mode=$(stty -F "$(tmux_ display -p -t crpn '#{pane_tty}')" -a)
    if ! grep -q -E '(^| )icanon( |;|$)' <<<"$mode" ||
       ! grep -q -E '(^| )echo( |;|$)' <<<"$mode"; then
      echo "the terminal's mode after SIG$signal: $mode"
      exit 1
    fi
    # In a sanitizer build the sanitizer's own fault handler stays: it still
    # reports the fault.
    if [ "$signal" = SEGV ] && [ -n "${ASAN_OPTIONS:-}" ] &&
       ! eventually 20 shows 'AddressSanitizer'; then
      fail "no sanitizer report after SIGSEGV"
    fi
  done
}

# --- A resize while a typed line wraps over several rows lays the line out
# again once, below the registers, for the new width, narrower or wider;
# Ctrl-D inside the line deletes the character under the cursor. (tmux
# lays the wrapped rows out again itself and keeps the cursor's row, so
# rows above may go into its history, which is looked at too.)
section_resize_wrapped_line() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  long=$(seq -s ' ' 1 60)
  above="0+0i|0+0i|0+0i|0+0i|"
  for width in 50 120; do
    keys "$long"
    wait_for ' 59 60\|$'
    tmux_ resize-window -t crpn -x "$width"
    eventually 20 has_columns "$width" || fail "the pane did not get $width columns"
    expected="$above$(printf '%s' "> $long" | fold -w "$width" | sed 's/ *$//' |
                      tr '\n' '|')|"
    laid_out_once() { [ "$(pane_rows)" = "$expected" ]; }
    eventually 20 laid_out_once ||
      fail "after a resize to $width columns the line is not shown once, whole, below the registers"
    keys C-a Right Right C-d C-d
    wait_for '> 1 3 4 5 '
    keys C-k '7' Enter
    wait_for "\|1\+0i\|7\+0i\|>\|\$"
    above=$(pane_rows)
    above=${above%>|}
  done
}

# --- Under a job-control shell, a continue shows the prompt and the line
# once: after a SIGCONT that came without a stop, and after Ctrl-Z, bg
# (crpn stops again until it has the terminal) and fg. "kill %1" ends a
# suspended crpn at once.
section_continue_and_bg() {
  process_state() { ps -o stat= -p "$1" || true; }
  is_stopped() { [[ $(process_state "$1") == T* ]]; }
  is_gone() { local state; state=$(process_state "$1"); [[ -z $state || $state == Z* ]]; }
  start_shell
  keys "$crpn_run" Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  find_crpn_pid
  keys '7 8'
  wait_for '(^|\|)> 7 8\|$'
  keys C-z
  eventually 20 is_stopped "$crpn_pid" || fail "Ctrl-Z did not stop crpn"
  keys 'bg' Enter
  # The shell's prompt comes after it has continued crpn; the notice that
  # crpn stopped again may come before it.
  wait_for ' &\|(.*\|)?\$\|$'
  eventually 20 is_stopped "$crpn_pid" || fail "crpn did not stop again in the background"
  keys 'fg' Enter
  wait_for '(^|\|)> 7 8\|$'
  # A key typed now comes after any further drawing.
  keys '9'
  wait_for '(^|\|)> 7 89\|$'
  kill -s CONT "$crpn_pid"
  kill -s CONT "$crpn_pid"
  keys '0'
  wait_for '(^|\|)> 7 890\|$'
  keys Enter
  wait_for "$(registers 0+0i 0+0i 7+0i 890+0i)\|\$"
  keys C-z
  eventually 20 is_stopped "$crpn_pid" || fail "Ctrl-Z did not stop crpn"
  keys 'kill %1' Enter
  eventually 20 is_gone "$crpn_pid" || fail "\"kill %1\" did not end the suspended crpn"
}

# --- No window is too narrow. A byte that is no UTF-8 shows as the seven
# columns of \U+DCxx, wider than a pane of a few columns; moving the cursor
# over it and typing on must not crash crpn. Each case: columns, rows and
# the keys (xNN is the byte NN).
section_narrow_windows() {
  narrow_cases=(
    "2 5 xe4 C-e 1"
    "5 5 A A A A A A xa1 C-e Escape Escape x88"
    "1 3 xe4 xe4 C-a C-e 2 Left Left 3"
    "7 2 xff 1 2 3 C-a Right Right C-e 4 5 6 7"
    "20 5 1 Enter 2 Enter"
  )
  type_keys() {
    for key in "$@"; do
      if [[ $key =~ ^x[0-9a-f]{2}$ ]]; then keys -H "${key#x}"; else keys "$key"; fi
    done
  }
  # The mode must be the normal one: canonical input and echo.
  has_normal_mode() {
    local mode
    mode=$(stty -F "$(tmux_ display -p -t crpn '#{pane_tty}')" -a)
    grep -q -E '(^| )icanon( |;|$)' <<<"$mode" && grep -q -E '(^| )echo( |;|$)' <<<"$mode"
  }
  for case in "${narrow_cases[@]}"; do
    read -r -a words <<<"$case"
    start "env LC_ALL=C.UTF-8 $crpn_run" "${words[0]}" "${words[1]}"
    wait_for '>'
    type_keys "${words[@]:2}"
    keys C-c C-d
    eventually 20 test -s "$work/status" || fail "crpn did not end in: $case"
    [ "$(cat "$work/status")" = 0 ] ||
      fail "crpn ended with status $(cat "$work/status") in: $case"
    has_normal_mode || fail "the terminal's mode is not the normal one after: $case"
  done
  # After a resize the line is drawn whole at the new width where it fits
  # the window: a line taller than the window, cut and typed again, then a
  # window where it fits; a wide character that a window of one column
  # shows as its code.
  start "env LC_ALL=C.UTF-8 $crpn_run" 2 3
  wait_for '>'
  keys '*18 e4-19i' C-u 'xee007822x26'
  wait_for '2x\|26\|$'
  resize_to 5 3
  eventually 20 pane_is '> xee|00782|2x26|' 4 2 ||
    fail "at 5 columns by 3 rows the line is not shown whole"
  start "env LC_ALL=C.UTF-8 $crpn_run" 80 24
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys 'a日b'
  wait_for '> a日b\|$'
  resize_to 1 12
  eventually 20 pane_is '>||a|\|U|+|6|5|E|5|b||' 0 11 ||
    fail "at one column the line is not shown whole with the cursor after it"
}

# --- A typed line gives what the same bytes give piped, also with bytes
# the line editor could take as keys: NUL (Ctrl-Space) and the C1
# characters U+0080..U+009F (in UTF-8), which are characters of the line.
# Each stands between "12" and "34" in a token of its own, and the tokens
# are added up, so that any one deleted, cleared, copied or dropped
# changes the sum.
section_nul_and_c1() {
  line=(30 20 31 32 00 33 34 20 2b)  # "0", then "12<c>34 +" for each
  for ((code = 0x80; code <= 0x9f; ++code)); do
    line+=(20 31 32 c2 "$(printf '%x' "$code")" 33 34 20 2b)
  done
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys -H "${line[@]}"
  keys Enter
  mapfile -t piped < <(printf "$(printf '\\x%s' "${line[@]}")\\n" | "$crpn" |
                       tail -n 5 | head -n 4)
  wait_for "$(registers "${piped[@]}")\|\$"
  keys 'quit' Enter
}

# --- A typed line longer than the 64 KiB the calculator reads at a time:
# the display after the last token of the first piece still has its
# prompt, and "quit" right after it leaves the cursor at the start of a
# line. ("1", 70000 spaces and the last token, pasted as typed.)
section_long_line() {
  for last in 2 quit; do
    start "env LC_ALL=C.UTF-8 $crpn_run; echo ended"
    wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
    printf '1%70000s%s' '' "$last" >"$work/long_line"
    tmux_ load-buffer "$work/long_line"
    tmux_ paste-buffer -t crpn
    keys Enter
    if [ "$last" = quit ]; then
      # (A sanitizer build may write its report in between.)
      ended_below_the_prompt() { last_lines 16 | grep -q -E '1\+0i\|>\|(.*\|)?ended\|$'; }
      eventually 20 ended_below_the_prompt ||
        fail "the last prompt of a long line is not on a line of its own after quit"
    else
      wait_for "1\+0i\|> $(registers 0+0i 0+0i 1+0i 2+0i)\|\$"
      keys 'quit' Enter
    fi
  done
  # A line whose last read ends right after its last token gets one
  # prompt after it, not two.
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  printf '%0.s1 ' $(seq 1 32768) >"$work/long_line"
  tmux_ load-buffer "$work/long_line"
  tmux_ paste-buffer -t crpn
  keys Enter
  wait_for "$(registers 1+0i 1+0i 1+0i 1+0i)\|\$"
  if tmux_ capture-pane -p -t crpn | grep -q -F '> >'; then
    fail "two prompts after a line that filled the reads"
  fi
}

# --- A terminal that a parent left non-blocking loses none of the
# editor's output: the echo of keys typed while output is held (Ctrl-S)
# comes when it goes on (Ctrl-Q). (The pause lets crpn echo the keys while
# output is held.)
section_non_blocking() {
  nonblocking='fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die; exec @ARGV'
  start "env LC_ALL=C.UTF-8 perl -MFcntl -e '$nonblocking' $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys C-s
  keys '12 34'
  sleep 0.5
  keys C-q
  wait_for '(^|\|)> 12 34\|$'
  keys Enter
  wait_for "$(registers 0+0i 0+0i 12+0i 34+0i)\|\$"
  keys 'quit' Enter

  # Piped, the bytes stay as they are: the output ends with the prompt.
  if [ "$(printf '1 2 quit\n' | "$crpn" | tail -c 2)" != "> " ]; then
    echo "piped output after \"1 2 quit\" does not end with the prompt"
    exit 1
  fi
}

# Each row of the table on standard input, text|keys|line: the text typed
# on an empty line, the keys after it, and the line they leave, with a "#"
# typed at its end (after the keys, so that only their outcome can match).
# Ctrl-C then drops the line, and the recalled lines' edits with it, for
# the next row.
lines_left_by_keys() {
  local text moves line
  while IFS='|' read -r text moves line; do
    keys "$text"
    # shellcheck disable=SC2086  # the moves are separate keys
    keys $moves
    keys C-e '#'
    wait_for "\|> $line\|\$"
    keys C-c
    wait_for '\^C\|>\|$'
  done
}

# --- Ctrl-R: its prompt says what is sought; a key that is not part of
# the search ends it and does its own work on the line found, with no
# byte of its escape sequence left in the line; Ctrl-G gives the search up.
section_history_search() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '11 22' Enter
  keys '33' Enter
  wait_for "$(registers 0+0i 11+0i 22+0i 33+0i)\|\$"
  keys C-r 1
  wait_for '\|Suche rueckwaerts "1": 11 22\|$'
  keys 9
  wait_for '\|Nicht gefunden "19": 11 22\|$'
  keys BSpace C-g
  # The key, and the registers x and y after it and Enter. Between two, "0 0"
  # shows other registers; Delete comes last, as its line is found first.
  while read -r key y x; do
    keys C-r 1
    wait_for '"1": 11 22\|$'
    keys "$key"
    wait_for '\|> 1?1 22\|$'
    keys Enter
    wait_for "$(registers '[^|]*' '[^|]*' "$y" "$x")\|\$"
    keys '0 0' Enter
    wait_for "$(registers "$y" "$x" 0+0i 0+0i)\|\$"
  done <<'CASES'
Left 11+0i 22+0i
Right 11+0i 22+0i
Home 11+0i 22+0i
End 11+0i 22+0i
C-Left 11+0i 22+0i
C-Right 11+0i 22+0i
M-b 11+0i 22+0i
M-f 11+0i 22+0i
DC 1+0i 22+0i
CASES
  # Alt-Left as ESC before Left's own sequence ends the search whole and
  # moves by a word in the line found: "1 22" (left by Delete above), the
  # cursor on its last "2", becomes "1 522".
  keys C-r 2
  wait_for '"2": 1 22\|$'
  tmux_ send-keys -t crpn -H 1b 1b 5b 44
  keys '5' Enter
  wait_for "$(registers '[^|]*' '[^|]*' 1+0i 522+0i)\|\$"

  # Up and Down go on from the line found, as in readline, to the line
  # before it or after it, and below the newest to the line as it was before
  # Ctrl-R; Ctrl-P and Ctrl-N do the same, and so they do after another key
  # that ended the search on the line found. Each row: a line "5" with
  # "11 22", "33" and "44" before it, the keys, and the line they leave.
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '11 22' Enter '33' Enter '44' Enter
  lines_left_by_keys <<'CASES'
5|C-r 3 3 Up|11 22#
5|C-r 3 3 Down|44#
5|C-r 3 3 Down Down|5#
5|C-r 4 4 Down|5#
5|C-r 3 3 C-p|11 22#
5|C-r 4 4 C-p Up Down|33#
5|Up C-r 3 3 Down|44#
5|C-r 3 3 Left Up|11 22#
5|C-r 3 3 End Down|44#
5|C-r 3 3 C-a Down Down|5#
5|C-r 4 4 Left Down|5#
5|C-r 3 3 Left Left Left C-p|11 22#
CASES

  # A character that is no printable one (a C1 control, here U+0088) is
  # sought like any other (here in vain), and its code shown in the prompt.
  keys C-r
  tmux_ send-keys -t crpn -H c2 88
  wait_for 'Nicht gefunden "\\U\+0088":\|$'
  keys C-g

  # Ctrl-G brings back the line as it was before Ctrl-R.
  keys '5 6' Left
  keys C-r 1
  wait_for '"1": 11 22\|$'
  keys C-g 7 Enter
  wait_for "$(registers 33+0i 44+0i 5+0i 76+0i)\|\$"

  # Escape alone ends the search on the line found, the cursor where the
  # match begins, and the key after it is a key of its own: here text.
  keys C-r '1 2'
  wait_for '"1 2": 11 22\|$'
  keys Escape
  wait_for '(^|\|)> 11 22\|$'
  keys d
  wait_for '(^|\|)> 1d1 22\|$'
  keys C-u
}

# --- The kill keys cut by token (back to the white space before, as in
# readline and shells), Ctrl-U back to the start only, and consecutive cuts
# join, so that Ctrl-Y brings them back as one. Each row: the typed text,
# the keys after it, and the line they leave, with a "#" typed at its end
# (after the keys, so that only their outcome can match).
section_kill_keys() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  lines_left_by_keys <<'CASES'
1 2+3.5i|C-w|1 #
1 2+3.5i|M-BSpace|1 #
12345|Left Left C-u|45#
12345|Left Left C-k|123#
6 7 8|C-w C-w C-y|6 7 8#
6 7 8|C-w C-w|6 #
1 2 3|C-a M-d M-d C-y|1 2 3#
1 2 3|C-a M-d| 2 3#
4 5 6|Left C-k C-w C-y|4 5 6#
CASES
}

# --- Tab completes a command's name from the table the calculator runs;
# a second Tab lists the names a prefix leaves, in columns for the window's
# width, then the prompt and the line
# again; after a number or an operator it inserts nothing.
section_tab_completion() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '16 sq' Tab
  wait_for '\|> 16 sqrt\|$'
  keys Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 4+0i)\|\$"
  keys 'pu' Tab
  wait_for '\|> push\|$'
  keys C-u
  keys 'p' Tab Tab
  wait_for '\|> p\|pi +pop +pow +push\|> p\|$'
  keys C-u '3' Tab '4 5 +' Tab Enter
  wait_for "$(registers 0+0i 0+0i 4+0i 39+0i)\|\$"
  # The names are the command table's, xchg among them.
  keys 'xc' Tab '#'
  wait_for '\|> xchg #\|$'
  keys C-u
  # At 30 columns the names come in columns, each name whole, sorted down.
  tmux_ resize-window -t crpn -x 30
  eventually 20 has_columns 30 || fail "the pane did not get 30 columns"
  keys Tab Tab
  wait_for '\|>\|Pi    exit  pi    push  sqrt\|cbrt  exp   pop   quit  ue\|'\
'eu    ne    pow   rt    xchg\|>\|$'
}

# --- History: no blank lines, and a line typed again right after itself is
# kept once; Up goes to the line before.
section_history() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '2' Enter '1' Enter '1' Enter '  ' Enter
  keys Up
  wait_for '\|> 1\|$'
  keys Up
  wait_for '\|> 2\|$'
  # Down below the newest line brings back the line being typed, and Down
  # on it leaves it as it is; at the next prompt nothing of it comes back.
  keys Down Down BSpace '55' Down
  wait_for '\|> 55\|$'
  keys Up Up Down Down Down
  wait_for '\|> 55\|$'
  keys C-u Up Enter
  wait_for "$(registers 2+0i 1+0i 1+0i 1+0i)\|\$"
  keys Up Down
  wait_for '\|>\|$'
}

# --- Escape or Alt before any key never drops the line nor opens a prompt
# of its own: Alt-x inserts nothing, Esc Ctrl-L acts as Ctrl-L, and Esc
# before Enter is Enter; Alt-Left and Alt-Right move by word.
section_escape_keys() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '12' Escape x M-x
  keys '3'
  wait_for '\|> 123\|$'
  keys Escape C-l
  top_of_pane() { tmux_ capture-pane -p -t crpn | head -n 5 | tr '\n' '|'; }
  eventually 20 eval '[ "$(top_of_pane)" = "0+0i|0+0i|0+0i|0+0i|> 123|" ]' ||
    fail "Esc Ctrl-L did not redraw as Ctrl-L does"
  keys Escape C-g Escape Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 123+0i)\|\$"
  # Alt-Left and Alt-Right move by word, as tmux sends them (ESC [ 1 ; 3 D):
  # "12 34" -> "512 34" -> "5126 34".
  keys '12 34' M-Left M-Left '5' M-Right '6' Enter
  wait_for "$(registers 0+0i 123+0i 5126+0i 34+0i)\|\$"
}

# --- A line taller than the window is edited like any other: Ctrl-A,
# Ctrl-E and keys between them, and Enter carries out all of it. With a
# stack of 64 KiB, as piped runs have.
section_tall_line() {
  start "ulimit -s 64; env LC_ALL=C.UTF-8 $crpn_run" 80 24
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  printf '%0.s1 ' $(seq 1 1100) >"$work/tall_line"
  tmux_ load-buffer "$work/tall_line"
  tmux_ paste-buffer -t crpn
  keys C-a '7' C-e '2 +' C-a Right '0'
  keys Enter
  wait_for "$(registers 1+0i 1+0i 1+0i 3+0i)\|\$"
  keys 'pop pop pop' Enter
  wait_for "$(registers 1+0i 1+0i 1+0i 1+0i)\|\$"
  # The first token was 70 (7, then 0 after it, the cursor moved right).
  keys 'quit' Enter
  eventually 20 test -s "$work/status" || fail "crpn did not end"
  [ "$(cat "$work/status")" = 0 ] || fail "crpn ended with status $(cat "$work/status")"
  # A line taller than the window, its start brought back into view, then
  # a window where it fits: the line once below the registers, nothing of
  # the rows drawn before.
  start "env LC_ALL=C.UTF-8 $crpn_run" 20 6
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  long=$(seq -s ' ' 1 60 | cut -c 1-151)
  keys "$long"
  wait_for "${long: -6}\|\$"
  keys Home
  wait_for '^> 1 2 3 4 5 6 7 8 9\|'
  resize_to 80 24
  expected="0+0i|0+0i|0+0i|0+0i|$(printf '%s' "> $long" | fold -w 80 | sed 's/ *$//' | tr '\n' '|')|"
  eventually 20 eval '[ "$(pane_rows)" = "$expected" ]' ||
    fail "after the tall line's start was shown, 80 columns do not show it once below the registers: $(pane_rows)"
}

# A fresh pane where the line $1 is typed, then resized to each width of
# $2 in turn, the last left in $width.
type_and_resize() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys "$1"
  wait_for "$(printf '%s' "$1" | tail -c 6)\|\$"
  for width in $2; do
    tmux_ resize-window -t crpn -x "$width"
    eventually 20 has_columns "$width" || fail "the pane did not get $width columns"
  done
}

# The pane's rows (as pane_rows gives them) with the four registers at zero
# and the line $1 after the prompt, laid out once for $width columns.
below_the_registers() {
  echo "0+0i|0+0i|0+0i|0+0i|$(printf '%s' "> $1" | fold -w "$width" | sed 's/ *$//' | tr '\n' '|')|"
}

# --- Any series of resizes shows the line once, whole, below the
# registers, laid out for the last width (tmux lays wrapped rows out again,
# which joins them only where no line break was written).
section_resize_series() {
  long=$(seq -s ' ' 100 160 | cut -c 1-225)
  for series in "10 80" "40 20 100 3 80" "13 7 1 9 120 2 80"; do
    type_and_resize "$long" "$series"
    expected=$(below_the_registers "$long")
    laid_out_once() { [ "$(pane_rows)" = "$expected" ]; }
    eventually 20 laid_out_once ||
      fail "after resizes to $series columns the line is not shown once, whole, below the registers: $(pane_rows)"
    keys Enter
    wait_for "$(registers 153+0i 154+0i 155+0i 1+0i)\|\$"
  done
}

# --- A bracketed paste is text, as the same bytes piped in: a pasted Tab
# separates tokens and a pasted Ctrl-R starts nothing (it is a separator
# character of the number, as piped), and each pasted line is carried out;
# Ctrl-C ends a paste whose end never came. The keys for undo, Alt-., Alt-y,
# recalled lines that keep their edits and Tab inside a line. Bracketed
# paste is off again on every way out.
paste_mode_left_off() {  # the bytes written
  [ "$(grep -a -o $'\e\[?2004[hl]' "$1" | tail -n 1)" = $'\e[?2004l' ]
}

section_paste_and_keys() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  printf '1\t1 +\n2\0223 +\n' >"$work/paste"
  tmux_ load-buffer "$work/paste"
  tmux_ paste-buffer -p -t crpn
  mapfile -t piped < <("$crpn" <"$work/paste" | tail -n 5 | head -n 4)
  wait_for "$(registers "${piped[@]}")\|\$"
  [ "${piped[3]}" = 4+3i ] || fail "piped, the paste gives ${piped[3]}"
  lines_left_by_keys <<'CASES'
pi pop|BSpace BSpace C-_|pi po#
pi pop|BSpace BSpace C-_ C-x C-u|pi pop#
1 |M-.|1 \+#
11 22 33|C-w C-a M-d C-e C-y M-y| 22 33#
sq 4|Left Left Tab|sqrt 4#
CASES
  keys '1' Enter '2' Enter '3' Enter
  keys Up '9' Up Down
  wait_for '\|> 39\|$'
  keys C-c
  # A paste whose end never came ends at Ctrl-C: Backspace after it is a
  # key again, not pasted text.
  printf '\e[200~12' >"$work/half_paste"
  tmux_ load-buffer "$work/half_paste"
  tmux_ paste-buffer -t crpn
  wait_for '\|> 12\|$'
  keys C-c
  wait_for '> 12\^C\|>\|$'
  keys '34' BSpace '5'
  wait_for '\|> 35\|$'
  keys C-u
  : >"$work/written"
  tmux_ pipe-pane -t crpn -o "cat >> '$work/written'"
  keys 'quit' Enter
  eventually 20 test -s "$work/status" || fail "crpn did not end"
  tmux_ pipe-pane -t crpn
  paste_mode_left_off "$work/written" || fail "bracketed paste was left on after quit"
  for ending in C-d TERM; do
    start "env LC_ALL=C.UTF-8 $crpn_run"
    wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
    : >"$work/written"
    tmux_ pipe-pane -t crpn -o "cat >> '$work/written'"
    keys '1'
    wait_for '\|> 1\|$'
    if [ "$ending" = C-d ]; then
      keys C-u C-d
    else
      pane_pid=$(tmux_ display -p -t crpn '#{pane_pid}')
      pkill -TERM -P "$pane_pid" || true
    fi
    eventually 20 test -s "$work/status" || fail "crpn did not end on $ending"
    tmux_ pipe-pane -t crpn
    paste_mode_left_off "$work/written" || fail "bracketed paste was left on after $ending"
  done
}

# --- Where the terminal cannot move its cursor (TERM=dumb, or no TERM at
# all), no escape sequence is written: Ctrl-L writes the registers and the
# line again on fresh lines, a resize lays out nothing (and edits after it
# still erase what they take away), and neither does a
# window narrower than the editor's layout at the start of a line.
no_escape_written() {  # what was run
  if grep -q $'\e' "$work/written"; then
    echo "escape sequences written with $1:"
    od -c "$work/written" | head -20
    exit 1
  fi
}

section_dumb_terminals() {
  for term in TERM=dumb -u\ TERM TERM= TERM=vt52 TERM=no-such-terminal; do
    start "env $term LC_ALL=C.UTF-8 $crpn_run"
    wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
    : >"$work/written"
    tmux_ pipe-pane -t crpn -o "cat >> '$work/written'"
    keys '1 2'
    wait_for '\|> 1 2\|$'
    keys C-l
    wait_for "> 1 2\|$(registers 0+0i 0+0i 0+0i 0+0i) 1 2\|\$"
    tmux_ resize-window -t crpn -x 30
    eventually 20 has_columns 30 || fail "the pane did not get 30 columns"
    keys ' 3'
    wait_for '> 1 2 3\|$'
    tmux_ pipe-pane -t crpn
    no_escape_written "env $term"
    if grep -q -i -E 'terminal|warn' "$work/written"; then
      fail "a warning was written with env $term"
    fi
    # Edits after a resize still erase what they take away: the line on
    # screen is the line.
    keys C-u '34' Left
    wait_for '\|> 34\|$'
    tmux_ resize-window -t crpn -x 60
    eventually 20 has_columns 60 || fail "the pane did not get 60 columns"
    keys C-u
    wait_for '\|> 4\|$'
    keys C-k 'abcdef'
    wait_for '\|> abcdef\|$'
    tmux_ resize-window -t crpn -x 50
    eventually 20 has_columns 50 || fail "the pane did not get 50 columns"
    keys BSpace BSpace
    wait_for '\|> abcd\|$'
  done
  # Five columns: each line after the first starts in a window too narrow.
  start "env TERM=dumb LC_ALL=C.UTF-8 $crpn_run" 5
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  : >"$work/written"
  tmux_ pipe-pane -t crpn -o "cat >> '$work/written'"
  keys '1' Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 1+0i)\|\$"
  keys '23'
  wait_for '\|> 23\|$'
  tmux_ pipe-pane -t crpn
  no_escape_written "TERM=dumb in 5 columns"
  # A terminal that lays rows out again (tmux) wraps the row for a
  # narrower window; the next keys leave the line in one row again, below
  # the four registers.
  for length in 117 123; do
    start "env TERM=dumb LC_ALL=C.UTF-8 $crpn_run" 40
    wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
    line=$(seq -s '' 1 70 | cut -c "1-$length")
    keys "$line"
    wait_for "${line: -6}\|\$"
    resize_to 30 50
    keys BSpace BSpace BSpace
    one_row_for_the_line() {
      local rows
      rows=$(pane_rows)
      [[ $rows =~ ^0\+0i\|0\+0i\|0\+0i\|0\+0i\|([^|]+)\|$ ]] &&
        [[ "> ${line:0:length-3}" == *"${BASH_REMATCH[1]}" ]]
    }
    eventually 20 one_row_for_the_line ||
      fail "a $length-character line narrowed to 30 columns is not one row below the registers: $(pane_rows)"
  done
}
# --- What is typed after the line that ends crpn is the shell's: "quit"
# and Ctrl-D with the next command typed at once. A stop from outside,
# which no program can catch, gives the line its editing back at fg. A
# signal while a key's escape sequence waits for its rest is followed, and
# crpn goes on reading keys.
section_type_ahead_and_stops() {
  for ending in "'quit' Enter" "C-d"; do
    start_shell
    keys "$crpn_run" Enter
    wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
    eval "keys $ending 'echo typed-ahead' Enter"
    wait_for '(^|\|)typed-ahead\|\$\|$'
  done
  keys "$crpn_run" Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  find_crpn_pid
  keys '12'
  wait_for '> 12\|$'
  kill -s STOP "$crpn_pid"
  wait_for 'Stopped.*\|\$\|$'
  keys 'fg' Enter
  wait_for '(^|\|)> 12\|$'
  keys C-a '3' Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 312+0i)\|\$"
  # ESC and the first byte of a two-byte character, then a signal, each
  # time: Ctrl-C, a resize, a continue.
  for signal in C-c resize CONT; do
    tmux_ send-keys -t crpn -H 1b c3
    case $signal in
      resize) tmux_ resize-window -t crpn -x 70 ;;
      CONT) kill -s CONT "$crpn_pid" ;;
      *) keys "$signal" ;;
    esac
    sleep 0.2
    tmux_ send-keys -t crpn -H a4
    keys C-u '4 +' Enter
    wait_for "(^|\|)[0-9]+\+0i\|>\|$"
  done
  wait_for "$(registers 0+0i 0+0i 0+0i 324+0i)\|\$"
}

# --- A paste is carried out as the same bytes piped, however fast it comes:
# the terminal driver never edits the bytes that arrive while the
# calculator runs a pasted line (here DEL, its erase character). What is
# pasted shows when it has come.
section_fast_paste() {
  start "env LC_ALL=C.UTF-8 $crpn_run"
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  for _ in $(seq 5000); do printf '9\1778 +\n'; done >"$work/paste"
  mapfile -t piped < <("$crpn" <"$work/paste" | tail -n 5 | head -n 4)
  [ "${piped[3]}" = 45000+40000i ] || fail "piped, the paste gives ${piped[3]}"
  tmux_ load-buffer "$work/paste"
  tmux_ paste-buffer -p -t crpn
  eventually 60 shows "$(registers "${piped[@]}")\|\$" ||
    fail "the paste did not give what it gives piped"
  # What is pasted is drawn when it has come, a line break after it or not.
  keys 'ab' Left
  wait_for '\|> ab\|$'
  printf 'XY' >"$work/paste"
  tmux_ load-buffer "$work/paste"
  tmux_ paste-buffer -p -t crpn
  wait_for '\|> aXYb\|$'
  printf '1\n23' >"$work/paste"
  tmux_ load-buffer "$work/paste"
  tmux_ paste-buffer -p -t crpn
  wait_for '\|> 23\|$'
}
# Each section starts panes of its own, so any one runs alone.
# --- The preview of the registers below the line, marks on tokens that
# would fail, taking lines back, x copied out.
section_preview_and_marks() {
  start "env LC_ALL=C.UTF-8 $crpn_run" 80 24
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '3' Enter '4' Enter
  wait_for "$(registers 0+0i 0+0i 3+0i 4+0i)\|\$"
  keys '+'
  previews() { [ "$(preview_row)" = "$1" ]; }
  eventually 20 previews "= 0+0i  0+0i  0+0i  7+0i" ||
    fail "no preview of 7+0i below \"+\": $(preview_row)"
  # The registers above stay as they are until Enter.
  wait_for "$(registers 0+0i 0+0i 3+0i 4+0i) \+\|\$"
  keys Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 7+0i)\|\$"
  eventually 20 previews "" || fail "the preview stayed after Enter"
  # A name that is no command is marked once the cursor has left it, and
  # the preview stops before it; a beginning of a name is not marked.
  : >"$work/written"
  tmux_ pipe-pane -t crpn -o "cat >> '$work/written'"
  keys '2 sq'
  wait_for '> 2 sq\|$'
  keys 'r '
  eventually 20 previews "= unbekannt: sqr  0+0i  0+0i  7+0i  2+0i" ||
    fail "the preview does not stop at \"sqr\": $(preview_row)"
  tmux_ pipe-pane -t crpn
  grep -a -q $'\e\[4;31ms' "$work/written" || fail "\"sqr \" is not marked"
  if grep -a -q $'\e\[4;31ms\e\[mq\|\e\[4;31msq\e' "$work/written"; then
    fail "\"sq\" was marked while it was typed"
  fi
  # Alt-v turns the preview off and on.
  keys M-v
  eventually 20 previews "" || fail "Alt-v left the preview on"
  keys M-v
  eventually 20 previews "= unbekannt: sqr  0+0i  0+0i  7+0i  2+0i" ||
    fail "Alt-v did not bring the preview back"
  keys C-u
  eventually 20 previews "" || fail "the preview stayed on an empty line"
  # Alt-w copies x, 7+0i, to the terminal's clipboard (tmux keeps it).
  tmux_ set-option -g set-clipboard on
  keys M-w
  copied() { [ "$(tmux_ show-buffer 2>/dev/null)" = "7+0i" ]; }
  eventually 20 copied || fail "Alt-w did not copy x: $(tmux_ show-buffer 2>&1)"
  # Ctrl-C, and a stop in a shell that does job control, take the preview
  # off the screen; fg brings it back.
  keys '5 6'
  eventually 20 previews "= 0+0i  7+0i  5+0i  6+0i" || fail "no preview of \"5 6\""
  keys C-c
  eventually 20 previews "" || fail "the preview stayed after Ctrl-C"
  # Ctrl-L right after keys that changed the line draws the marks and the
  # preview of the line as it is now.
  keys 'foo 3'
  eventually 20 previews "= unbekannt: foo  0+0i  0+0i  0+0i  7+0i" ||
    fail "no preview of \"foo 3\": $(preview_row)"
  keys Home '12 ' C-l
  eventually 20 previews "= unbekannt: foo  0+0i  0+0i  7+0i  12+0i" ||
    fail "Ctrl-L drew the preview of the line before: $(preview_row)"
  marked_foo() {
    tmux_ capture-pane -p -e -t crpn | grep -q $'^> 12 \e\\[4m\e\\[31mfoo\e\\[0m'
  }
  eventually 20 marked_foo ||
    fail "Ctrl-L drew the marks of the line before: $(tmux_ capture-pane -p -e -t crpn | cat -v)"
  # So does Tab's list, on the line it leaves above the names.
  keys C-e C-u 'foo 3'
  eventually 20 previews "= unbekannt: foo  0+0i  0+0i  0+0i  7+0i" ||
    fail "no preview of \"foo 3\": $(preview_row)"
  keys Home '12 ' End ' p' Tab Tab
  marked_above_list() {
    tmux_ capture-pane -p -e -t crpn | grep -B 1 '^pi  *pop' | head -n 1 |
      grep -q $'^> 12 \e\\[4m\e\\[31mfoo\e\\[0m'
  }
  eventually 20 marked_above_list ||
    fail "Tab's list left the marks of the line before: $(tmux_ capture-pane -p -e -t crpn | cat -v)"
  keys C-u

  # Without colour (NO_COLOR) the mark is an underline alone; where the
  # terminal takes no escape sequences there is neither mark nor preview.
  for env in "NO_COLOR=1" "TERM=dumb"; do
    start "env $env LC_ALL=C.UTF-8 $crpn_run" 80 24
    wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
    : >"$work/written"
    tmux_ pipe-pane -t crpn -o "cat >> '$work/written'"
    keys '2 sqr 3'
    wait_for '> 2 sqr 3\|$'
    tmux_ pipe-pane -t crpn
    if [ "$env" = TERM=dumb ]; then
      no_escape_written "$env"
    else
      grep -a -q $'\e\[4ms' "$work/written" || fail "\"sqr\" not underlined with $env"
      if grep -a -q $'\e\[[0-9;]*3[0-9]m' "$work/written"; then
        fail "a colour was written with $env"
      fi
    fi
  done
}

section_take_back() {
  start "env LC_ALL=C.UTF-8 $crpn_run" 80 24
  wait_for "^$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '3' Enter '4' Enter '-' Enter
  wait_for "$(registers 0+0i 0+0i 0+0i -1+0i)\|\$"
  keys C-_
  wait_for "Zurueckgenommen: -\|$(registers 0+0i 0+0i 3+0i 4+0i)\|\$"
  keys C-_
  wait_for "Zurueckgenommen: 4\|$(registers 0+0i 0+0i 0+0i 3+0i)\|\$"
  # Once a key was pressed on the line, undo stays with the line's edits.
  keys '5' Enter '12' C-_ C-_
  wait_for "$(registers 0+0i 0+0i 3+0i 5+0i)\|\$"
  if last_lines 3 | grep -q Zurueckgenommen; then
    fail "undo after typing took a line back"
  fi
  # The root memory comes back with the registers.
  keys '8 3 rt' Enter 'ne' Enter
  wait_for "$(registers 3+0i 3+0i 5+0i -1+1.73205i)\|\$"
  keys C-_
  wait_for "Zurueckgenommen: ne\|$(registers 3+0i 3+0i 5+0i 2+0i)\|\$"
  keys 'ne' Enter
  wait_for "$(registers 3+0i 3+0i 5+0i -1+1.73205i)\|\$"
  # A paste of three lines is one step.
  tmux_ set-buffer -b lines $'1\n2\n3\n'
  tmux_ paste-buffer -p -b lines -t crpn
  wait_for "$(registers -1+1.73205i 1+0i 2+0i 3+0i)\|\$"
  keys C-_
  wait_for "Zurueckgenommen: 1 \(und 2 Zeilen mehr\)\|$(registers 3+0i 3+0i 5+0i -1+1.73205i)\|\$"
  # Ctrl-X Ctrl-U does it too, back to the run's start; then the bell.
  for _ in 1 2 3 4 5 6 7; do keys C-x C-u; done
  wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '1 2 +' Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 3+0i)\|\$"
  # A paste's rest dropped by Ctrl-C is no part of the next line's step.
  tmux_ set-buffer -b lines $'4\n5'
  tmux_ paste-buffer -p -b lines -t crpn
  wait_for "$(registers 0+0i 0+0i 3+0i 4+0i) 5\|\$"
  keys C-c
  keys '6' Enter
  wait_for "$(registers 0+0i 3+0i 4+0i 6+0i)\|\$"
  keys C-_
  wait_for "Zurueckgenommen: 6\|$(registers 0+0i 0+0i 3+0i 4+0i)\|\$"
}

# The preview row across resizes (a 229-character line, as readline's own
# tests use) and a stop: laid out again once, below the line.
section_preview_resizes_and_stop() {
  long=$(seq -s ' ' 100 160 | cut -c 1-229)
  for series in "40 20 100 3 80" "10 80"; do
    type_and_resize "$long" "$series"
    # A resize takes the row below away with the rest below the line; the
    # next key brings it back, laid out for the window as it is now.
    expected=$(below_the_registers "$long")
    laid_out_once() { [ "$(pane_rows_with_preview)" = "$expected" ]; }
    eventually 20 laid_out_once ||
      fail "after resizes to $series columns the line is not shown once, with nothing below it: $(pane_rows_with_preview)"
    keys End
    expected+="= 154+0i  155+0i  156+0i  1+0i|"
    eventually 20 laid_out_once ||
      fail "after resizes to $series columns and End the line and its preview are not shown once: $(pane_rows_with_preview)"
    keys Enter
    wait_for "$(registers 154+0i 155+0i 156+0i 1+0i)\|\$"
    [ "$(tmux_ capture-pane -p -S - -t crpn | grep -c '^= ')" = 0 ] ||
      fail "a preview row stayed after Enter: $(pane_rows_with_preview)"
  done
  start_shell
  keys "$crpn_run" Enter
  wait_for "$(registers 0+0i 0+0i 0+0i 0+0i)\|\$"
  keys '7 8'
  previews() { [ "$(preview_row)" = "$1" ]; }
  eventually 20 previews "= 0+0i  0+0i  7+0i  8+0i" || fail "no preview of \"7 8\""
  keys C-z
  wait_for 'Stopped.*\|\$\|$'
  [ "$(tmux_ capture-pane -p -t crpn | grep -c '^= ')" = 0 ] ||
    fail "the preview stayed at a stop"
  tmux_ resize-window -t crpn -x 50
  eventually 20 has_columns 50 || fail "the pane did not get 50 columns"
  keys 'fg' Enter
  wait_for '> 7 8\|$'
  eventually 20 previews "= 0+0i  0+0i  7+0i  8+0i" || fail "no preview after fg"
  keys Enter
  wait_for "$(registers 0+0i 0+0i 7+0i 8+0i)\|\$"
}
sections=(
  recall-and-editing beyond-ascii stop-and-fg ending-signals
  resize-wrapped-line continue-and-bg narrow-windows nul-and-c1 long-line
  non-blocking history-search kill-keys tab-completion history
  escape-keys tall-line resize-series paste-and-keys dumb-terminals
  type-ahead-and-stops fast-paste preview-and-marks take-back
  preview-resizes-and-stop
)
chosen=("${@:3}")
[ "${#chosen[@]}" -gt 0 ] || chosen=("${sections[@]}")
for name in "${chosen[@]}"; do
  if [[ " ${sections[*]} " != *" $name "* ]]; then
    echo "no section $name; the sections: ${sections[*]}"
    exit 2
  fi
done
for section in "${chosen[@]}"; do
  "section_${section//-/_}"
done
section=none
echo "terminal: ${#chosen[@]} sections passed: ${chosen[*]}"
