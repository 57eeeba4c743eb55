// SPDX-License-Identifier: MIT
#include "terminal/terminal_signals.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

namespace crpn {

namespace {

// The handled signals: those that are only noted, each with its bit, and
// those whose default action ends the program, the faults among them (the
// real-time signals, which end it too, are added in forEachHandled).
struct Noted {
  int signal;
  unsigned bit;
};

constexpr Noted kNoted[] = {
    {SIGINT, kInterrupted},
    {SIGTSTP, kStopAsked},
    {SIGCONT, kContinued},
    {SIGWINCH, kResized},
};

constexpr int kEnding[] = {
    SIGHUP,    SIGTERM, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGSYS,
    SIGTRAP,   SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,
};

// Ending signals that only some systems have (0 ends the list).
constexpr int kSystemsEnding[] = {
#ifdef SIGPOLL  // SIGIO on Linux; the BSDs, where SIGIO is ignored, lack it
    SIGPOLL,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef __linux__
    SIGSTKFLT, SIGPWR,
#endif
    0,
};

// The actions before installation, by signal number.
#ifdef NSIG
constexpr int kSignalLimit = NSIG;
#else
constexpr int kSignalLimit = 65;
#endif

// Calls `visit(signal, bit)` for every handled signal.
template <typename Visit>
void forEachHandled(Visit visit) {
  for (const Noted& noted : kNoted) visit(noted.signal, noted.bit);
  for (const int signal : kEnding) visit(signal, 0u);
  for (const int signal : kSystemsEnding) {
    if (signal != 0) visit(signal, 0u);
  }
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal, 0u);
#endif
}

// Changed by the handlers, which block one another, and by the program
// only while they are blocked.
volatile std::sig_atomic_t notedSignals = 0;
int terminal = -1;
termios terminalMode{};
volatile std::sig_atomic_t haveTerminalMode = 0;
char bytesBeforeEnd[16] = {};
volatile std::sig_atomic_t bytesBeforeEndSize = 0;

struct sigaction previousActions[kSignalLimit];
bool installed[kSignalLimit] = {};
// The mask before installation, and the one a wait sets: the same without
// the noted signals.
sigset_t programMask;
sigset_t waitMask;
bool notedBlocked = false;

void noteSignal(int signal) {
  for (const Noted& noted : kNoted) {
    if (noted.signal == signal)
      notedSignals = notedSignals | static_cast<std::sig_atomic_t>(noted.bit);
  }
}

void restoreTerminalAndEnd(int signal) {
  const int savedErrno = errno;
  // At once, not after the output drains: a stalled terminal must not
  // keep the program from ending. Only from the foreground: the job that
  // has the terminal owns its mode, and a background write to it would
  // stop the program here (SIGTTOU) instead of ending it, as after Ctrl-Z
  // and "kill %1". SIGTTOU stays blocked in case the terminal is taken
  // away between the look and the write.
  if (haveTerminalMode != 0 && tcgetpgrp(terminal) == getpgrp()) {
    sigset_t ttou;
    sigset_t previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &previous);
    // A write that fails leaves nothing better to do on the way out.
    if (bytesBeforeEndSize > 0 &&
        write(terminal, bytesBeforeEnd,
              static_cast<std::size_t>(bytesBeforeEndSize)) < 0) {
      errno = savedErrno;
    }
    tcsetattr(terminal, TCSANOW, &terminalMode);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  // The action is the default again (SA_RESETHAND), and the signal is
  // blocked until this handler returns: then it ends the program.
  static_cast<void>(raise(signal));
  errno = savedErrno;
}

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  forEachHandled([&set](int signal, unsigned) { sigaddset(&set, signal); });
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

 private:
  sigset_t previous_;
};

sigset_t notedSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const Noted& noted : kNoted) sigaddset(&set, noted.signal);
  return set;
}

// Notes the noted signals that are pending, taking them without changing
// the mask: one look (sigpending) when none is.
void takePendingNotedSignals() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return;
  for (const Noted& noted : kNoted) {
    if (sigismember(&pending, noted.signal) != 1) continue;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, noted.signal);
    int signal = 0;
    if (sigwait(&one, &signal) == 0) noteSignal(signal);
  }
}

}  // namespace

TerminalSignals::TerminalSignals(int fd) {
  terminal = fd;
  rememberTerminalMode();
  // Blocked once, here, rather than around every look at the flags: a
  // typed byte then costs no change of the mask at all.
  const sigset_t noted = notedSignalSet();
  notedBlocked = sigprocmask(SIG_BLOCK, &noted, &programMask) == 0;
  if (notedBlocked) {
    waitMask = programMask;
    for (const Noted& each : kNoted) sigdelset(&waitMask, each.signal);
  }
  const sigset_t mask = handledSignals();
  forEachHandled([&mask](int signal, unsigned bit) {
    if (signal <= 0 || signal >= kSignalLimit) return;
    struct sigaction action {};
    action.sa_handler = bit != 0 ? noteSignal : restoreTerminalAndEnd;
    action.sa_mask = mask;
    action.sa_flags = bit != 0 ? 0 : SA_RESETHAND;
    struct sigaction& previous = previousActions[signal];
    if (sigaction(signal, nullptr, &previous) != 0) return;
    // Only a default action is replaced: an ignored signal stays ignored,
    // and a handler that was there before main (a sanitizer's, which
    // reports the fault, or a profiler's) stays in place.
    if ((previous.sa_flags & SA_SIGINFO) != 0 ||
        previous.sa_handler != SIG_DFL) {
      return;
    }
    installed[signal] = sigaction(signal, &action, nullptr) == 0;
  });
}

TerminalSignals::~TerminalSignals() {
  // The mask first, while the handlers are still in place, so that a noted
  // signal still pending is only noted.
  if (notedBlocked) sigprocmask(SIG_SETMASK, &programMask, nullptr);
  notedBlocked = false;
  for (int signal = 1; signal < kSignalLimit; ++signal) {
    if (installed[signal]) sigaction(signal, &previousActions[signal], nullptr);
    installed[signal] = false;
  }
}

void rememberTerminalMode() {
  const SignalsBlocked blocked;
  haveTerminalMode = tcgetattr(terminal, &terminalMode) == 0 ? 1 : 0;
}

void setBytesBeforeEnd(const char* bytes) {
  const SignalsBlocked blocked;
  std::size_t size = 0;
  while (bytes[size] != '\0' && size + 1 < sizeof bytesBeforeEnd) {
    bytesBeforeEnd[size] = bytes[size];
    ++size;
  }
  bytesBeforeEndSize = static_cast<std::sig_atomic_t>(size);
}

unsigned takeNotedSignals() {
  // The noted signals are blocked outside the wait, so no handler changes
  // the flags between the look and the clearing.
  const auto taken = static_cast<unsigned>(notedSignals);
  notedSignals = 0;
  return taken;
}

int waitForInputOrSignal(int fd) {
  if (notedSignals != 0) return 1;
  // The signals are let in only during the wait itself, in one step with
  // it, so that none comes between the look at the flags and the wait.
  // (Before installation nothing is noted and the mask stays as it is.)
  pollfd input{fd, POLLIN, 0};
  const int ready =
      ppoll(&input, 1, nullptr, notedBlocked ? &waitMask : nullptr);
  if (ready > 0) {
    // Input and a signal at once (Ctrl-C and the next key written
    // together): ppoll then puts the mask back without letting the signal
    // in. It is taken here, so that it is followed before the input, as
    // it came.
    if (notedBlocked) takePendingNotedSignals();
    return notedSignals != 0 ? 1 : 0;
  }
  if (ready < 0 && errno != EINTR) return -1;
  return notedSignals != 0 ? 1 : 0;
}

void stopProgram() {
  struct sigaction ours {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  // SIGTSTP let in to stop the program, and SIGCONT so that the continue
  // is noted before this returns.
  sigset_t stopAndContinue;
  sigset_t blocked;
  sigemptyset(&stopAndContinue);
  sigaddset(&stopAndContinue, SIGTSTP);
  sigaddset(&stopAndContinue, SIGCONT);
  sigprocmask(SIG_UNBLOCK, &stopAndContinue, &blocked);
  static_cast<void>(raise(SIGTSTP));
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

bool inForeground() { return tcgetpgrp(terminal) == getpgrp(); }

void stopUntilForeground() {
  // SIGTTOU's default action stops the program, as a write to the terminal
  // from the background would; it does nothing where it is ignored or the
  // process group has no job-control shell above it.
  struct sigaction byDefault {};
  struct sigaction before {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTTOU, nullptr, &before);
  if (before.sa_handler == SIG_IGN) return;
  sigaction(SIGTTOU, &byDefault, nullptr);
  static_cast<void>(raise(SIGTTOU));
  sigaction(SIGTTOU, &before, nullptr);
}

}  // namespace crpn
