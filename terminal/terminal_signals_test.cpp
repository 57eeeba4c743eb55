// SPDX-License-Identifier: MIT
// The handlers as the program sees them: which signals a wait takes, and
// which actions are replaced and put back. The input a wait looks at is a
// pipe; the signals are raised in this process.
#include "terminal/terminal_signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

namespace crpn {

namespace {

// A pipe, whose read end stands for the terminal's input.
class Pipe {
 public:
  Pipe() : ok_(pipe(ends_) == 0) {}
  ~Pipe() {
    if (ok_) {
      close(ends_[0]);
      close(ends_[1]);
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool ok() const { return ok_; }
  int input() const { return ends_[0]; }
  bool type(char byte) const { return write(ends_[1], &byte, 1) == 1; }

 private:
  int ends_[2] = {-1, -1};
  bool ok_;
};

using Handler = void (*)(int);

Handler handlerOf(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

void someoneElsesHandler(int /*signal*/) {}

// Signals that came while the program ran, where they are blocked, and
// input at hand: the waits take all of them before they give the input,
// as the signals came first (a wait that finds input lets no blocked
// signal in by itself). Whether one wait takes them all or each one its
// own is the wait's choice.
TEST(TerminalSignals, WaitsTakeEverySignalThatCameBeforeTheInput) {
  const Pipe typed;
  ASSERT_TRUE(typed.ok());
  const TerminalSignals signals(typed.input());
  ASSERT_EQ(raise(SIGWINCH), 0);
  ASSERT_EQ(raise(SIGCONT), 0);
  ASSERT_TRUE(typed.type('1'));
  unsigned noted = 0;
  while (waitForInputOrSignal(typed.input()) == 1) noted |= takeNotedSignals();
  EXPECT_EQ(noted, kResized | kContinued);
}

// A signal ignored when the program started (nohup) stays ignored, one
// with a handler already (a sanitizer's) keeps it, and at the end each
// has the action it had before.
TEST(TerminalSignals, OnlyDefaultActionsAreReplacedAndAllArePutBack) {
  const Pipe typed;
  ASSERT_TRUE(typed.ok());
  const Handler hangUp = signal(SIGHUP, SIG_IGN);
  const Handler user = signal(SIGUSR1, someoneElsesHandler);
  const Handler terminate = signal(SIGTERM, SIG_DFL);
  {
    const TerminalSignals signals(typed.input());
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGUSR1), someoneElsesHandler);
    EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
  }
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(handlerOf(SIGUSR1), someoneElsesHandler);
  EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
  static_cast<void>(signal(SIGHUP, hangUp));
  static_cast<void>(signal(SIGUSR1, user));
  static_cast<void>(signal(SIGTERM, terminate));
}

}  // namespace

}  // namespace crpn
