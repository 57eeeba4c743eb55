// SPDX-License-Identifier: MIT
// The terminal's mode while a line is edited: each key as it is typed and
// no echo, but the signal keys stay signals (Ctrl-C, Ctrl-Z) and Ctrl-S and
// Ctrl-Q hold the output as the user has them set; on a terminal that takes
// escape sequences, bracketed paste too, so that pasted keys are text. The
// mode as it was before is the one put back, by leave() or the destructor,
// and by a signal that ends the program (terminal_signals.h).
#ifndef CRPN_TERMINAL_RAW_MODE_H_
#define CRPN_TERMINAL_RAW_MODE_H_

#include <termios.h>

namespace crpn {

class RawMode {
 public:
  // `input` is the terminal whose mode is set, `output` the one the
  // bracketed paste's switches are written to.
  RawMode(int input, int output, bool bracketedPaste)
      : input_(input), output_(output), bracketedPaste_(bracketedPaste) {}
  ~RawMode() { leave(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Sets the mode, unless the terminal is in it already; false where the
  // terminal takes none.
  bool enter();
  // Puts back the mode as it was, unless it is not set.
  void leave();
  bool entered() const { return entered_; }
  // Whether the mode was set, but the terminal is no longer in it: after a
  // stop that no program can catch (SIGSTOP), the shell that continues it
  // leaves the terminal in its own mode.
  bool lost() const;

 private:
  int input_;
  int output_;
  bool bracketedPaste_;
  bool entered_ = false;
  termios before_{};
  termios raw_{};
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_RAW_MODE_H_
