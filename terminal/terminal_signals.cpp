#include "terminal/terminal_signals.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>

namespace crpn {

namespace {

// The handled signals: those that are only noted, each with its bit, and
// those that end the program (no bit).
struct Handled {
  int signal;
  unsigned bit;
};

constexpr Handled kHandled[] = {
    {SIGINT, kInterrupted}, {SIGTSTP, kStopAsked}, {SIGCONT, kContinued},
    {SIGWINCH, kResized},   {SIGHUP, 0},           {SIGTERM, 0},
    {SIGQUIT, 0},
};
constexpr std::size_t kHandledCount = std::size(kHandled);

// Changed by the handlers, which block one another, and by the program
// only while they are blocked.
volatile std::sig_atomic_t notedSignals = 0;
int terminal = -1;
termios terminalMode{};
volatile std::sig_atomic_t haveTerminalMode = 0;

struct sigaction previousActions[kHandledCount];
bool installed[kHandledCount] = {};

void noteSignal(int signal) {
  for (const Handled& handled : kHandled) {
    if (handled.signal == signal)
      notedSignals = notedSignals | static_cast<std::sig_atomic_t>(handled.bit);
  }
}

void restoreTerminalAndEnd(int signal) {
  const int savedErrno = errno;
  // At once, not after the output drains: a stalled terminal must not
  // keep the program from ending.
  if (haveTerminalMode != 0) tcsetattr(terminal, TCSANOW, &terminalMode);
  // The action is the default again (SA_RESETHAND), and the signal is
  // blocked until this handler returns: then it ends the program.
  static_cast<void>(raise(signal));
  errno = savedErrno;
}

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const Handled& handled : kHandled) sigaddset(&set, handled.signal);
  return set;
}

// Blocks the handled signals for its lifetime.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    const sigset_t all = handledSignals();
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;
  // The mask the program had, which a wait sets while it blocks.
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

}  // namespace

void installTerminalSignals(int fd) {
  terminal = fd;
  rememberTerminalMode();
  for (std::size_t i = 0; i < kHandledCount; ++i) {
    struct sigaction action {};
    const bool noted = kHandled[i].bit != 0;
    action.sa_handler = noted ? noteSignal : restoreTerminalAndEnd;
    action.sa_mask = handledSignals();
    action.sa_flags = noted ? 0 : SA_RESETHAND;
    const int signal = kHandled[i].signal;
    if (sigaction(signal, nullptr, &previousActions[i]) != 0) continue;
    if (previousActions[i].sa_handler == SIG_IGN) continue;
    installed[i] = sigaction(signal, &action, nullptr) == 0;
  }
}

void removeTerminalSignals() {
  for (std::size_t i = 0; i < kHandledCount; ++i) {
    if (installed[i])
      sigaction(kHandled[i].signal, &previousActions[i], nullptr);
    installed[i] = false;
  }
}

void rememberTerminalMode() {
  const SignalsBlocked blocked;
  haveTerminalMode = tcgetattr(terminal, &terminalMode) == 0 ? 1 : 0;
}

unsigned takeNotedSignals() {
  const SignalsBlocked blocked;
  const auto taken = static_cast<unsigned>(notedSignals);
  notedSignals = 0;
  return taken;
}

int waitForInputOrSignal() {
  const SignalsBlocked blocked;
  if (notedSignals != 0) return 1;
  // The signals are let in only during the wait itself, in one step with
  // it, so that none comes between the look at the flags and the wait.
  sigset_t during = blocked.previous();
  for (const Handled& handled : kHandled) {
    if (handled.bit != 0) sigdelset(&during, handled.signal);
  }
  pollfd input{terminal, POLLIN, 0};
  const int ready = ppoll(&input, 1, nullptr, &during);
  if (ready > 0) return 0;
  if (ready < 0 && errno != EINTR) return -1;
  return notedSignals != 0 ? 1 : 0;
}

void stopProgram() {
  struct sigaction ours {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  static_cast<void>(raise(SIGTSTP));
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace crpn
