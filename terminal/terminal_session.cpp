#include "terminal/terminal_session.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "terminal/key_sequences.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_text.h"
#include "terminal/terminal_type.h"

namespace crpn {

namespace {

constexpr wchar_t kEscape = L'\x1b';
// Bracketed paste on and off: the terminal marks pasted text, so that keys
// in it are text.
constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr char kPasteOff[] = "\x1b[?2004l";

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

std::wstring widened(std::string_view text) {
  std::wstring wide;
  while (!text.empty()) {
    wchar_t c = 0;
    text.remove_prefix(decodeCharacter(text, true, c));
    wide += c;
  }
  return wide;
}

}  // namespace

TerminalSession::TerminalSession(std::string_view prompt,
                                 std::span<const std::string_view> commandNames,
                                 std::size_t displayLines)
    : prompt_(prompt),
      commandNames_(commandNames),
      displayLines_(displayLines) {}

TerminalSession::~TerminalSession() {
  if (editing_) {
    leaveRawMode();
    removeTerminalSignals();
  }
  // Output that nothing came after (tokens before "quit" on a line) ends
  // its line, so that the shell's prompt stands on a line of its own.
  if (!atLineStart_) static_cast<void>(writeAll(STDOUT_FILENO, "\n"));
  if (ctype_ != nullptr) freelocale(ctype_);
}

bool TerminalSession::write(std::string_view bytes) {
  if (bytes.empty()) return true;
  keepRecentOutput(bytes);
  atLineStart_ = bytes.back() == '\n';
  promptShown_ = recentOutput_.ends_with(prompt_);
  return writeAll(STDOUT_FILENO, bytes) == bytes.size();
}

void TerminalSession::keepRecentOutput(std::string_view bytes) {
  // The display's lines and the prompt's: what follows the last
  // displayLines_ + 1 line breaks.
  const auto cut = [this](std::string_view text) {
    std::size_t breaks = 0;
    std::size_t from = text.size();
    while (from > 0) {
      if (text[from - 1] == '\n' && ++breaks > displayLines_) break;
      --from;
    }
    return from;
  };
  const std::size_t from = cut(bytes);
  if (from > 0) {
    recentOutput_.assign(bytes.substr(from));
  } else {
    recentOutput_ += bytes;
    recentOutput_.erase(0, cut(recentOutput_));
  }
}

std::string TerminalSession::displayAbovePrompt() const {
  // The lines before the prompt. A line begins where a prompt before it
  // ends: tokens typed together have their prompts and displays in a row.
  std::string display;
  std::string_view rest(recentOutput_.data(), recentOutput_.rfind('\n') + 1);
  while (!rest.empty()) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(line.size() + 1);
    const std::size_t prompt = line.rfind(prompt_);
    if (prompt != std::string_view::npos)
      line.remove_prefix(prompt + prompt_.size());
    display += line;
    display += '\n';
  }
  return display;
}

void TerminalSession::flush() {
  if (drawn_.empty()) return;
  static_cast<void>(writeAll(STDOUT_FILENO, drawn_));
  drawn_.clear();
}

namespace {

// The window's size, or 80 by 24 where the terminal does not say.
void takeWindowSize(int& columns, int& rows) {
  winsize size{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0;
  columns = known && size.ws_col > 0 ? size.ws_col : 80;
  rows = known && size.ws_row > 0 ? size.ws_row : 24;
}

}  // namespace

bool TerminalSession::start() {
  if (tcgetattr(STDIN_FILENO, &normalMode_) != 0) return false;
  ctype_ = userCharacterType();
  const ThreadLocale scope(ctype_);
  int columns = 0;
  int rows = 0;
  takeWindowSize(columns, rows);
  escapes_ = takesEscapeSequences(std::getenv("TERM"));
  renderer_ = std::make_unique<LineRenderer>(drawn_, escapes_,
                                             WindowSize{columns, rows});
  editor_ =
      std::make_unique<LineEditor>(*renderer_, widened(prompt_), commandNames_);
  // The handlers before any change of the mode, so that a signal always
  // finds the mode to put back.
  installTerminalSignals(STDIN_FILENO);
  return true;
}

bool TerminalSession::enterRawMode() {
  // The mode as the shell left it is the one to put back; it may have
  // changed while the calculator ran.
  if (tcgetattr(STDIN_FILENO, &normalMode_) != 0) return false;
  rememberTerminalMode();
  termios raw = normalMode_;
  // Each key as it is typed and no echo, but the signal keys stay signals
  // (Ctrl-C, Ctrl-Z), and Ctrl-S and Ctrl-Q hold the output as the user has
  // them set. CR stays CR: Enter is taken in both forms.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  if (raw_ && escapes_) {
    drawn_ += kPasteOn;
    setBytesBeforeEnd(kPasteOff);
  }
  return raw_;
}

void TerminalSession::leaveRawMode() {
  if (!raw_) return;
  if (escapes_) {
    drawn_ += kPasteOff;
    setBytesBeforeEnd("");
  }
  flush();
  tcsetattr(STDIN_FILENO, TCSANOW, &normalMode_);
  raw_ = false;
}

std::size_t TerminalSession::read(char* buffer, std::size_t capacity) {
  if (!started_) {
    started_ = true;
    editing_ = start();
  }
  if (!editing_) return FdInput(STDIN_FILENO).read(buffer, capacity);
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

bool TerminalSession::nextKey(EditKey& key, wchar_t& character) {
  for (;;) {
    const unsigned signals = takeNotedSignals();
    if (signals != 0) {
      if (followSignals(signals)) {
        editor_->cancelLine();
        flush();
      }
      continue;
    }
    // What was drawn goes out before a wait, not after every key of a
    // paste.
    if (!typed_.hasReadAhead()) flush();
    switch (typed_.next(character)) {
      case TypedCharacters::Next::kCharacter: break;
      case TypedCharacters::Next::kSignal: continue;
      case TypedCharacters::Next::kEnd:
      case TypedCharacters::Next::kError: return false;
    }
    if (typed_.pasted()) {
      // Pasted, every character is text, as it would be piped, and each
      // line is carried out as it comes.
      key = character == L'\r' || character == L'\n' ? EditKey::kEnter
                                                     : EditKey::kInsert;
      return true;
    }
    if (character != kEscape) {
      key = keyOfCharacter(character);
      return true;
    }
    // A key's escape sequence, read to the key's end as the key filter
    // reads it; a character beyond ASCII ends a sequence as DEL does.
    std::string bytes(1, '\x1b');
    while (!isWholeKey(bytes)) {
      wchar_t next = 0;
      const TypedCharacters::Next got = typed_.next(next);
      if (got == TypedCharacters::Next::kSignal) continue;
      if (got != TypedCharacters::Next::kCharacter) return false;
      bytes += static_cast<unsigned long>(next) < 0x80 ? static_cast<char>(next)
                                                       : '\x80';
    }
    key = keyOfSequence(bytes);
    return true;
  }
}

bool TerminalSession::editLine() {
  const ThreadLocale scope(ctype_);
  if (!enterRawMode()) return false;
  editor_->startLine(promptShown_);
  promptShown_ = false;
  flush();
  for (;;) {
    EditKey key = EditKey::kNone;
    wchar_t character = 0;
    if (!nextKey(key, character)) {
      leaveRawMode();
      return false;
    }
    const LineEditor::Outcome outcome = editor_->press(key, character);
    switch (outcome) {
      case LineEditor::Outcome::kEditing: break;
      case LineEditor::Outcome::kRedraw:
        renderer_->redrawAll(displayAbovePrompt());
        break;
      case LineEditor::Outcome::kEnd: leaveRawMode(); return false;
      case LineEditor::Outcome::kLine: {
        char bytes[MB_LEN_MAX];
        for (const wchar_t c : editor_->line()) {
          pending_.append(bytes, encodeCharacter(c, bytes));
        }
        pending_ += '\n';
        atLineStart_ = true;
        leaveRawMode();
        return true;
      }
    }
  }
}

bool TerminalSession::followSignals(unsigned signals) {
  if ((signals & kStopAsked) != 0) {
    // Stopped in the terminal's normal mode, as the shell expects it.
    leaveRawMode();
    stopProgram();
    signals |= takeNotedSignals();
    // Not stopped after all (no job-control shell): editing goes on, with
    // the line as it stands on the screen.
    if ((signals & kContinued) == 0) {
      enterRawMode();
    } else {
      backFromStop_ = true;
    }
  }
  // Only a continue after crpn's own stop draws the line again: one that
  // comes without a stop (kill -CONT) leaves the screen as it is.
  if ((signals & kContinued) != 0 && backFromStop_) {
    followReturn();
  } else if ((signals & kResized) != 0 && !backFromStop_) {
    int columns = 0;
    int rows = 0;
    takeWindowSize(columns, rows);
    editor_->resize(columns, rows);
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
    stopUntilForeground();
    return;
  }
  // Back in the foreground: the shell had the terminal and has left the
  // cursor on a line of its own, where the prompt and the line come again.
  backFromStop_ = false;
  enterRawMode();
  int columns = 0;
  int rows = 0;
  takeWindowSize(columns, rows);
  renderer_->redrawLine({columns, rows});
  flush();
}

}  // namespace crpn
