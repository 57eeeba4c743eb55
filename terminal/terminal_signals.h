// SPDX-License-Identifier: MIT
// The signals that reach a program editing a line at a terminal. Their
// handlers only note which came; the line editor's reader acts on them
// between reads (Ctrl-C, Ctrl-Z, the return from a stop, a resize), so
// that each is followed every time it comes. Every signal whose default
// action ends the program (SIGHUP, SIGTERM, SIGQUIT, SIGUSR1, SIGALRM, the
// faults such as SIGSEGV, the real-time signals...) puts the terminal back
// into its remembered mode first, which is safe inside a handler, and then
// ends it as it would; from the background it leaves the mode alone.
#ifndef CRPN_TERMINAL_TERMINAL_SIGNALS_H_
#define CRPN_TERMINAL_TERMINAL_SIGNALS_H_

namespace crpn {

enum NotedSignal : unsigned {
  kInterrupted = 1,  // SIGINT, Ctrl-C
  kStopAsked = 2,    // SIGTSTP, Ctrl-Z
  kContinued = 4,    // SIGCONT, the return from a stop
  kResized = 8,      // SIGWINCH
};

// The handlers for the terminal `fd`, installed for the object's
// lifetime; one at a time. A signal that was ignored when the program
// started stays ignored, and one that already had a handler (a
// sanitizer's or a profiler's) keeps it. The noted signals are blocked
// while it lives and let in only while waitForInputOrSignal waits, so that
// taking them needs no change of the mask. On destruction the actions the
// signals had before, and the mask, are put back.
class TerminalSignals {
 public:
  explicit TerminalSignals(int fd);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;
};

// Remembers the terminal's present mode as the one to restore when a
// signal ends the program.
void rememberTerminalMode();

// Bytes to write to the terminal, before its mode is restored, when a
// signal ends the program (turning off a mode asked of the terminal, such
// as bracketed paste); empty for none. At most 15 bytes are kept.
void setBytesBeforeEnd(const char* bytes);

// The signals noted since the last call (NotedSignal bits), now forgotten.
unsigned takeNotedSignals();

// Waits until `fd` has input, or a signal is noted that has not been taken
// yet: 1 if one is, 0 for input, -1 on an error. A signal that comes just
// before the wait ends it too.
int waitForInputOrSignal(int fd);

// Stops the program as Ctrl-Z does by default, and returns once it goes on.
// Returns at once if the program cannot be stopped (its process group has
// no job-control shell above it); kContinued tells the two apart.
void stopProgram();

// Whether the program's process group has the terminal (is the job in the
// foreground).
bool inForeground();

// Stops the program as a background job that touches the terminal is
// stopped, and returns once it goes on (or at once where it cannot stop).
void stopUntilForeground();

}  // namespace crpn

#endif  // CRPN_TERMINAL_TERMINAL_SIGNALS_H_
