// SPDX-License-Identifier: MIT
#include "terminal/raw_mode.h"

#include <termios.h>

#include <string_view>

#include "io/io.h"
#include "terminal/terminal_signals.h"

namespace crpn {

namespace {

constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr char kPasteOff[] = "\x1b[?2004l";

// The flags that make the mode, compared by lost(): only these, since the
// terminal driver may report others differently from how they were set.
constexpr tcflag_t kLocalOff = ICANON | ECHO | IEXTEN;
constexpr tcflag_t kInputOff = ICRNL | INLCR | IGNCR | ISTRIP;

}  // namespace

bool RawMode::enter() {
  // Set again where it was lost, as the terminal is now.
  if (entered_ && !lost()) return true;
  entered_ = false;
  // The mode as the shell left it is the one to put back; it may have
  // changed while the calculator ran.
  if (tcgetattr(input_, &before_) != 0) return false;
  rememberTerminalMode();
  raw_ = before_;
  // CR stays CR: Enter is taken in both forms.
  raw_.c_lflag &= ~kLocalOff;
  raw_.c_iflag &= ~kInputOff;
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  entered_ = tcsetattr(input_, TCSANOW, &raw_) == 0;
  if (entered_ && bracketedPaste_) {
    static_cast<void>(writeAll(output_, kPasteOn));
    setBytesBeforeEnd(kPasteOff);
  }
  return entered_;
}

void RawMode::leave() {
  if (!entered_) return;
  if (bracketedPaste_) {
    static_cast<void>(writeAll(output_, kPasteOff));
    setBytesBeforeEnd("");
  }
  tcsetattr(input_, TCSANOW, &before_);
  entered_ = false;
}

bool RawMode::lost() const {
  termios now{};
  if (!entered_ || tcgetattr(input_, &now) != 0) return false;
  return (now.c_lflag & kLocalOff) != 0 || (now.c_iflag & kInputOff) != 0 ||
         now.c_cc[VMIN] != raw_.c_cc[VMIN] ||
         now.c_cc[VTIME] != raw_.c_cc[VTIME];
}

}  // namespace crpn
