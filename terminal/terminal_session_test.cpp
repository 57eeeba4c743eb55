// SPDX-License-Identifier: MIT
// The session at a pseudo-terminal in this process: what the reader gets
// for typed bytes, what is left in the terminal for the next program, what
// is drawn from the calculator's own account of itself, and the mode.
#include "terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "terminal/calculator.h"
#include "terminal/raw_mode.h"

namespace crpn {

namespace {

constexpr std::string_view kNames[] = {"sqrt", "push", "pop"};

// A calculator whose display is not what its output wrote, so that a test
// sees which of the two the terminal draws.
class FixedCalculator : public Calculator {
 public:
  std::string_view prompt() const override { return "> "; }
  std::string display() const override { return "t-line\nx-line\n"; }
  std::span<const std::string_view> commandNames() const override {
    return kNames;
  }
  LineOutlook lookAhead(std::string_view, std::size_t) override { return {}; }
  void enterLine(std::string_view line, bool sameStep) override {
    entered.emplace_back(line, sameStep);
  }
  std::optional<std::string> takeBack() override {
    if (steps.empty()) return std::nullopt;
    std::string step = steps.back();
    steps.pop_back();
    return step;
  }
  std::string xText() const override { return "x-line"; }

  // The lines entered, each with whether it joined the step before.
  std::vector<std::pair<std::string, bool>> entered;
  // The steps takeBack gives, the newest last.
  std::vector<std::string> steps;
};

// A pseudo-terminal pair, the session on its terminal end, TERM and the
// locale set as at an ordinary terminal.
class PseudoTerminal : public testing::Test {
 protected:
  void SetUp() override {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    // A machine without /dev/pts (a minimal chroot or container) has none
    // to give: these tests cannot run there, which is no fault of crpn's.
    if (controller_ < 0) {
      GTEST_SKIP() << "no pseudo-terminal can be opened (posix_openpt "
                      "failed; is /dev/pts mounted?)";
    }
    ASSERT_EQ(grantpt(controller_), 0);
    ASSERT_EQ(unlockpt(controller_), 0);
    terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
    const winsize size{24, 80, 0, 0};
    ioctl(terminal_, TIOCSWINSZ, &size);
    setenv("TERM", "xterm", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
  }
  void TearDown() override {
    if (terminal_ >= 0) close(terminal_);
    if (controller_ >= 0) close(controller_);
  }

  // What a user types.
  void type(std::string_view bytes) const {
    ASSERT_EQ(write(controller_, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  // Everything the terminal has been sent so far.
  std::string shown() const {
    std::string bytes;
    pollfd ready{controller_, POLLIN, 0};
    char buffer[4096];
    while (poll(&ready, 1, 100) > 0) {
      const ssize_t n = read(controller_, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  // The next line the calculator would read.
  static std::string lineFrom(TerminalSession& session) {
    std::string line;
    char buffer[256];
    while (!line.ends_with('\n')) {
      const std::size_t n = session.read(buffer, sizeof buffer);
      if (n == 0) break;
      line.append(buffer, n);
    }
    return line;
  }
  // What is still waiting at the terminal, unread.
  int unread() const {
    int count = 0;
    ioctl(terminal_, FIONREAD, &count);
    return count;
  }
  bool inRawMode() const {
    termios mode{};
    tcgetattr(terminal_, &mode);
    return (mode.c_lflag & ICANON) == 0;
  }

  FixedCalculator calculator_;
  int controller_ = -1;
  int terminal_ = -1;
};

TEST_F(PseudoTerminal, ALineIsReadAsTypedAndNothingPastIt) {
  TerminalSession session(calculator_, terminal_, terminal_);
  ASSERT_TRUE(session.write("x-line\n> "));
  type("1 2 +\rquit\recho next\r");
  EXPECT_EQ(lineFrom(session), "1 2 +\n");
  EXPECT_FALSE(inRawMode());
  ASSERT_TRUE(session.write("> "));
  EXPECT_EQ(lineFrom(session), "quit\n");
  // What was typed after the line that ends the run is the next program's.
  EXPECT_EQ(unread(), static_cast<int>(std::string_view("echo next\r").size()));
}

TEST_F(PseudoTerminal, CtrlLDrawsTheCalculatorsDisplayNotItsOutput) {
  TerminalSession session(calculator_, terminal_, terminal_);
  ASSERT_TRUE(session.write("output-line\n> "));
  type("7\f\r");
  EXPECT_EQ(lineFrom(session), "7\n");
  const std::string screen = shown();
  const std::size_t cleared = screen.find("\x1b[2J");
  ASSERT_NE(cleared, std::string::npos) << screen;
  const std::string_view redrawn = std::string_view(screen).substr(cleared);
  EXPECT_TRUE(redrawn.starts_with("\x1b[2Jt-line\r")) << screen;
  EXPECT_NE(redrawn.find("x-line\r"), std::string::npos) << screen;
  EXPECT_EQ(redrawn.find("output-line"), std::string::npos) << screen;
}

TEST_F(PseudoTerminal, RawModeStaysWhileThePasteGoesOn) {
  TerminalSession session(calculator_, terminal_, terminal_);
  ASSERT_TRUE(session.write("> "));
  type("\x1b[200~1 2\r3");
  EXPECT_EQ(lineFrom(session), "1 2\n");
  EXPECT_TRUE(inRawMode());  // the paste's rest has not come yet
  ASSERT_TRUE(session.write("> "));
  type("\x1b[201~\r");
  EXPECT_EQ(lineFrom(session), "3\n");
  EXPECT_FALSE(inRawMode());
}

// The calculator is told of each line entered; the lines of one paste,
// after the first, join its step.
TEST_F(PseudoTerminal, EachLineEnteredIsAStepAndAPasteIsOne) {
  TerminalSession session(calculator_, terminal_, terminal_);
  ASSERT_TRUE(session.write("> "));
  type("1\r\x1b[200~2\r3\r\x1b[201~4\r");
  for (const std::string_view line : {"1\n", "2\n", "3\n", "4\n"}) {
    EXPECT_EQ(lineFrom(session), line);
    ASSERT_TRUE(session.write("> "));
  }
  const std::vector<std::pair<std::string, bool>> expected = {
      {"1", false}, {"2", false}, {"3", true}, {"4", false}};
  EXPECT_EQ(calculator_.entered, expected);
}

// Undo on a fresh line: the step taken back is named, the registers and a
// fresh prompt follow; with none left, the bell. Alt-w puts x on the
// clipboard.
TEST_F(PseudoTerminal, UndoOnAFreshLineTakesBackAndAltWCopiesX) {
  calculator_.steps = {"3 4 -"};
  TerminalSession session(calculator_, terminal_, terminal_);
  ASSERT_TRUE(session.write("x-line\n> "));
  type("\x1f\x1f\x1bw5\r");
  EXPECT_EQ(lineFrom(session), "5\n");
  // (The terminal's driver puts a CR before each LF.)
  std::string screen = shown();
  std::erase(screen, '\r');
  const std::size_t note =
      screen.find("\nZurueckgenommen: 3 4 -\nt-line\nx-line\n");
  EXPECT_NE(note, std::string::npos) << testing::PrintToString(screen);
  // The bell, and the end of the clipboard's sequence.
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\a'), 2);
  EXPECT_NE(screen.find("> 5", note), std::string::npos) << "no fresh prompt";
  EXPECT_NE(screen.find("\x1b]52;c;eC1saW5l\a"), std::string::npos)
      << testing::PrintToString(screen);
}

// A stop that no program can catch (SIGSTOP) leaves the terminal in the
// mode the shell gave it; the mode is then lost, and set again, over the
// one found.
TEST_F(PseudoTerminal, RawModeIsSetAgainWhereAnotherProgramChangedIt) {
  RawMode mode(terminal_, terminal_, false);
  ASSERT_TRUE(mode.enter());
  EXPECT_TRUE(inRawMode());
  EXPECT_FALSE(mode.lost());
  termios shells{};
  ASSERT_EQ(tcgetattr(terminal_, &shells), 0);
  shells.c_lflag |= ICANON | ECHO;
  ASSERT_EQ(tcsetattr(terminal_, TCSANOW, &shells), 0);
  EXPECT_TRUE(mode.lost());
  ASSERT_TRUE(mode.enter());
  EXPECT_TRUE(inRawMode());
  mode.leave();
  EXPECT_FALSE(inRawMode());
}

// Outside a search an ESC that nothing followed at once is no key yet:
// with b typed later it is Alt-b (Escape, then b, as some users type
// Alt).
TEST_F(PseudoTerminal, AnEscapeAloneWaitsForTheKeyItBegins) {
  TerminalSession session(calculator_, terminal_, terminal_);
  ASSERT_TRUE(session.write("> "));
  type("12 34\x1b");
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    type("b5\r");
  });
  EXPECT_EQ(lineFrom(session), "12 534\n");
  later.join();
}

}  // namespace

}  // namespace crpn
