#include "console/terminal_signals.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>

namespace {

struct Noted {
  int signal;
  NotedSignal bit;
};

constexpr Noted kNoted[] = {{SIGINT, kInterrupted},
                            {SIGTSTP, kStopAsked},
                            {SIGCONT, kContinued},
                            {SIGWINCH, kResized}};
constexpr int kEnding[] = {SIGHUP, SIGTERM, SIGQUIT};
constexpr std::size_t kHandled = std::size(kNoted) + std::size(kEnding);

// Changed by the handlers, which block one another, and by the program
// only while they are blocked.
volatile std::sig_atomic_t notedSignals = 0;
int terminal = -1;
termios terminalMode{};
volatile std::sig_atomic_t haveTerminalMode = 0;

struct sigaction previousActions[kHandled];
bool installed[kHandled] = {};

void noteSignal(int signal) {
  for (const Noted& noted : kNoted) {
    if (noted.signal == signal)
      notedSignals = notedSignals | static_cast<std::sig_atomic_t>(noted.bit);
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
  for (const Noted& noted : kNoted) sigaddset(&set, noted.signal);
  for (const int signal : kEnding) sigaddset(&set, signal);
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

void install(std::size_t index, int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handledSignals();
  action.sa_flags = flags;
  struct sigaction& previous = previousActions[index];
  if (sigaction(signal, nullptr, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN) return;
  installed[index] = sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

void installTerminalSignals(int fd) {
  terminal = fd;
  rememberTerminalMode();
  std::size_t index = 0;
  for (const Noted& noted : kNoted)
    install(index++, noted.signal, noteSignal, 0);
  for (const int signal : kEnding) {
    install(index++, signal, restoreTerminalAndEnd, SA_RESETHAND);
  }
}

void removeTerminalSignals() {
  std::size_t index = 0;
  for (const Noted& noted : kNoted) {
    if (installed[index])
      sigaction(noted.signal, &previousActions[index], nullptr);
    installed[index++] = false;
  }
  for (const int signal : kEnding) {
    if (installed[index]) sigaction(signal, &previousActions[index], nullptr);
    installed[index++] = false;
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
  for (const Noted& noted : kNoted) sigdelset(&during, noted.signal);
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
