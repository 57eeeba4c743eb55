// SPDX-License-Identifier: MIT
#include "terminal/terminal_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "terminal/clipboard.h"
#include "terminal/key_sequences.h"
#include "terminal/take_back_note.h"
#include "terminal/terminal_text.h"
#include "terminal/terminal_type.h"

namespace crpn {

namespace {

// The user's character type, for the editor only. The C and POSIX locales
// know no characters beyond ASCII, yet terminals send UTF-8 today, so there
// the editor uses C.UTF-8; bytes that are no UTF-8 still go through as
// they are.
locale_t userCharacterType() {
  if (!namesTheCLocale(userCharacterTypeName())) {
    if (locale_t user = newlocale(LC_CTYPE_MASK, "", nullptr)) return user;
  }
  return newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
}

// Makes `ctype` the calling thread's locale for its lifetime, while the
// rest of the program stays in the C locale.
class ThreadLocale {
 public:
  explicit ThreadLocale(locale_t ctype)
      : previous_(ctype != nullptr ? uselocale(ctype) : nullptr) {}
  ~ThreadLocale() {
    if (previous_ != nullptr) uselocale(previous_);
  }
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

 private:
  locale_t previous_;
};

// The window's size, or 80 by 24 where the terminal does not say.
WindowSize windowSize(int fd) {
  winsize size{};
  const bool known = ioctl(fd, TIOCGWINSZ, &size) == 0;
  return {.columns = known && size.ws_col > 0 ? size.ws_col : 80,
          .rows = known && size.ws_row > 0 ? size.ws_row : 24};
}

}  // namespace

TerminalSession::TerminalSession(Calculator& calculator, int input, int output)
    : calculator_(calculator),
      input_(input),
      output_(output),
      preview_(calculator) {}

TerminalSession::~TerminalSession() {
  flush();
  rawMode_.reset();
  signals_.reset();
  // Output that nothing came after (tokens before "quit" on a line) ends
  // its line, so that the shell's prompt stands on a line of its own.
  if (!atLineStart_) static_cast<void>(writeAll(output_, "\n"));
  if (ctype_ != nullptr) freelocale(ctype_);
}

bool TerminalSession::write(std::string_view bytes) {
  if (bytes.empty()) return true;
  atLineStart_ = bytes.back() == '\n';
  wroteSinceLine_ = true;
  return writeAll(output_, bytes) == bytes.size();
}

void TerminalSession::flush() {
  if (framesToDraw_) {
    // Once for a run of keys: a paste is looked at when it has come.
    lookAgain(false);
    renderer_->draw();
    framesToDraw_ = false;
  }
  if (drawn_.empty()) return;
  static_cast<void>(writeAll(output_, drawn_));
  drawn_.clear();
}

bool TerminalSession::start() {
  termios mode{};
  if (tcgetattr(input_, &mode) != 0) return false;
  ctype_ = userCharacterType();
  const ThreadLocale scope(ctype_);
  // Whether the terminal takes escape sequences, by TERM.
  escapes_ = takesEscapeSequences(std::getenv("TERM"));
  // NO_COLOR, set and not empty, asks for no colour.
  const char* noColour = std::getenv("NO_COLOR");
  const bool colour = noColour == nullptr || *noColour == '\0';
  renderer_ = std::make_unique<LineRenderer>(drawn_, escapes_,
                                             windowSize(output_), colour);
  editor_ = std::make_unique<LineEditor>(decodedText(calculator_.prompt()),
                                         calculator_.commandNames());
  signals_.emplace(input_);
  rawMode_.emplace(input_, output_, escapes_);
  return true;
}

std::size_t TerminalSession::read(char* buffer, std::size_t capacity) {
  if (!started_) {
    started_ = true;
    editing_ = start();
  }
  if (!editing_) return FdInput(input_).read(buffer, capacity);
  if (handedOut_ == pending_.size()) {
    pending_.clear();
    handedOut_ = 0;
    if (!editLine()) return 0;
  }
  const std::size_t n = std::min(capacity, pending_.size() - handedOut_);
  std::memcpy(buffer, pending_.data() + handedOut_, n);
  handedOut_ += n;
  return n;
}

bool TerminalSession::nextKey(Key& key) {
  for (;;) {
    const unsigned signals = takeNotedSignals();
    if (signals != 0) {
      if (followSignals(signals)) {
        dropTyped();
        // The paste's rest goes with the line: the next line is one of
        // its own.
        lineEndedInPaste_ = false;
        showToEnd(editor_->cancelLine(), false);
        showAfresh(editor_->startLine(), false);
        flush();
      }
      continue;
    }
    if (nextKey_ < keys_.size()) {
      key = keys_[nextKey_++];
      return true;
    }
    keys_.clear();
    nextKey_ = 0;
    if (inputEnded_) return false;
    pollfd typed{input_, POLLIN, 0};
    if (poll(&typed, 1, 0) <= 0) {
      // Nothing more at hand: an ESC held alone ends a search, as Escape;
      // otherwise it waits on for the key it begins (Alt-b typed as
      // Escape, then b).
      keyReader_.pause(editor_->searching(), keys_);
      if (!keys_.empty()) continue;
      // What was drawn goes out before a wait, not after every key of a
      // paste, and all of it: a paste is drawn when it has come.
      flush();
      const int waited = waitForInputOrSignal(input_);
      if (waited < 0) return false;
      if (waited > 0) continue;
    }
    if (!readTyped()) return false;
  }
}

bool TerminalSession::readTyped() {
  char bytes[4096];
  const ssize_t n =
      ::read(input_, bytes, keyReader_.inPaste() ? sizeof bytes : 1);
  if (n > 0) {
    keyReader_.feed({bytes, static_cast<std::size_t>(n)}, keys_);
  } else if (n == 0) {
    keyReader_.end(keys_);
    inputEnded_ = true;
  } else if (errno != EINTR && !wouldBlock(errno)) {
    return false;
  }
  return true;
}

void TerminalSession::dropTyped() {
  keyReader_.endPaste();
  keys_.clear();
  nextKey_ = 0;
}

bool TerminalSession::editLine() {
  const ThreadLocale scope(ctype_);
  if (!rawMode_->enter()) return false;
  // Output since the last line ends with the prompt; without any, the
  // prompt is the editor's to write.
  showAfresh(editor_->startLine(), wroteSinceLine_);
  wroteSinceLine_ = false;
  flush();
  for (;;) {
    Key key;
    if (!nextKey(key)) {
      // The input's end (a hang-up) within a line.
      flushWithoutBelow();
      rawMode_->leave();
      return false;
    }
    const LineEditor::Result result = editor_->press(key, renderer_->size());
    if (result.outcome == LineEditor::Outcome::kLine) {
      showToEnd(result.frame, true);
    } else {
      show(result.frame);
    }
    switch (result.outcome) {
      case LineEditor::Outcome::kEditing: break;
      case LineEditor::Outcome::kTakeBack: takeBack(); break;
      case LineEditor::Outcome::kTogglePreview: previewOn_ = !previewOn_; break;
      case LineEditor::Outcome::kCopy:
        if (escapes_) drawn_ += clipboardSequence(calculator_.xText());
        break;
      case LineEditor::Outcome::kRedraw:
        // The screen cleared, then the registers as the calculator has
        // them, the prompt and the line, with the marks and the row below
        // of the line as it is now (keys before Ctrl-L may not have been
        // looked at yet).
        lookAgain(false);
        renderer_->redrawAll(calculator_.display());
        framesToDraw_ = false;
        break;
      case LineEditor::Outcome::kEnd:
        flush();
        rawMode_->leave();
        return false;
      case LineEditor::Outcome::kLine: {
        char bytes[MB_LEN_MAX];
        for (const wchar_t c : editor_->line()) {
          pending_.append(bytes, encodeCharacter(c, bytes));
        }
        calculator_.enterLine(pending_, lineEndedInPaste_);
        // The paste goes on: keys of it are still to be taken, or still
        // to come.
        lineEndedInPaste_ =
            key.pasted &&
            ((nextKey_ < keys_.size() && keys_[nextKey_].pasted) ||
             keyReader_.inPaste());
        pending_ += '\n';
        atLineStart_ = true;
        flush();
        // While the rest of a paste is to come, the terminal stays as it
        // is: in its normal mode the driver would echo and edit the pasted
        // bytes that arrive while the calculator runs the line.
        if (!keyReader_.inPaste()) rawMode_->leave();
        return true;
      }
    }
  }
}

bool TerminalSession::followSignals(unsigned signals) {
  if ((signals & kStopAsked) != 0) {
    // Stopped in the terminal's normal mode, as the shell expects it. The
    // terminal drops its input at the stop.
    dropTyped();
    flushWithoutBelow();
    rawMode_->leave();
    stopProgram();
    signals |= takeNotedSignals();
    // Not stopped after all (no job-control shell): editing goes on, with
    // the line as it stands on the screen.
    if ((signals & kContinued) == 0) {
      rawMode_->enter();
    } else {
      backFromStop_ = true;
    }
  }
  // A continue after crpn's own stop, or after a stop from outside that
  // left the terminal in the shell's mode, draws the line again; one that
  // comes without a stop (kill -CONT) leaves the screen as it is.
  if ((signals & kContinued) != 0 && (backFromStop_ || rawMode_->lost())) {
    followReturn();
  } else if ((signals & kResized) != 0 && !backFromStop_) {
    renderer_->resize(windowSize(output_));
    flush();
  }
  return (signals & kInterrupted) != 0;
}

void TerminalSession::followReturn() {
  // Continued in the background (bg): the terminal is not crpn's, and
  // taking it would stop crpn at an unknown point. It stops now, as a
  // background job that needs the terminal, and the next continue comes
  // here again.
  if (!inForeground()) {
    backFromStop_ = true;
    stopUntilForeground();
    return;
  }
  // Back in the foreground: the shell had the terminal and has left the
  // cursor on a line of its own, where the registers, the prompt and the
  // line come again.
  backFromStop_ = false;
  rawMode_->enter();
  renderer_->redrawLine(windowSize(output_), calculator_.display());
  framesToDraw_ = false;
  flush();
}

void TerminalSession::flushWithoutBelow() {
  flush();
  renderer_->hideBelow();
  flush();
}

void TerminalSession::show(const Frame& frame) {
  lookFrom_ = std::min(lookFrom_, frame.changedFrom);
  if (!frame.listed.empty()) {
    // Tab's list finishes the line above it: with the marks of the line
    // as it is now, which keys before the Tab may have changed.
    Frame line = frame;
    line.listed = {};
    renderer_->update(line);
    lookAgain(false);
  }
  renderer_->update(frame);
  framesToDraw_ = true;
}

void TerminalSession::showToEnd(const Frame& frame, bool entered) {
  renderer_->update(frame);
  lookFrom_ = std::min(lookFrom_, frame.changedFrom);
  if (entered) lookAgain(true);
  renderer_->finish();
  framesToDraw_ = false;
}

void TerminalSession::showAfresh(const Frame& frame, bool promptShown) {
  renderer_->start(promptShown);
  preview_.startLine();
  lookFrom_ = 0;
  show(frame);
}

void TerminalSession::lookAgain(bool entered) {
  if (!escapes_) return;
  const Frame frame = editor_->frame();
  preview_.look(frame.text, lookFrom_,
                entered ? frame.text.size() + 1 : frame.cursor,
                previewOn_ && !entered);
  lookFrom_ = frame.text.size();
  renderer_->setOutlook(preview_.marked(), LinePreview::kLead,
                        preview_.below());
}

void TerminalSession::takeBack() {
  const std::optional<std::string> lines = calculator_.takeBack();
  if (!lines) {
    // Nothing left to take back: the bell, as for undo with no change.
    drawn_ += '\a';
    return;
  }
  showToEnd(editor_->frame(), false);
  renderer_->writeLines(takeBackNote(*lines, renderer_->size().columns));
  renderer_->writeLines(calculator_.display());
  showAfresh(editor_->startLine(), false);
}

}  // namespace crpn
