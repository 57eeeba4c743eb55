#include "terminal/line_editor.h"

#include <histedit.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "terminal/line_editor_access.h"
#include "terminal/line_keys.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_text.h"
#include "terminal/typed_characters.h"
#include "terminal/waiting_stream.h"

namespace crpn {

namespace {

constexpr int kHistorySize = 500;
// The fewest columns libedit is told the window has. It cannot lay out a
// character wider than the row (a byte that is no character shows as the
// seven columns of \U+DCxx, one past U+FFFF as eight): moving the cursor
// over it puts its idea of the cursor's row behind, and the next character
// is drawn into a row past the last one it keeps. Told it has eight, it
// lays the line out a little roughly in a narrower window, but safely: the
// terminal wraps the rows, and crpn counts them by the window's width.
constexpr int kNarrowestLayout = 8;
// What the read hands libedit when Ctrl-C was pressed, bound to the
// function that drops the line.
constexpr wchar_t kCancelKey = L'\x03';
// A typed NUL goes to libedit as the escaped byte 0, which goes back out
// as that byte: libedit takes NUL itself as a key and inserts none.
constexpr wchar_t kTypedNul = 0xDC00;

char* promptOf(EditLine* editor) {
  // libedit takes the prompt as a mutable string but does not change it.
  return const_cast<char*>(ownerOf(editor).currentPrompt());
}

int readCharacter(EditLine* editor, wchar_t* character) {
  return ownerOf(editor).nextCharacter(*character);
}

// Ctrl-D: on an empty line the end of input, without libedit's "^D" echo,
// so the screen looks as when a terminal is read directly; elsewhere it
// deletes the character under the cursor, as in emacs mode.
unsigned char endOfInputOrDelete(EditLine* editor, int /*key*/) {
  const LineInfoW* line = el_wline(editor);
  const std::wstring_view text = textOf(line);
  if (text.empty()) return CC_EOF;
  if (cursorOf(line) == text.size()) return CC_ERROR;
  el_cursor(editor, 1);
  el_wdeletestr(editor, 1);
  return CC_REFRESH;
}

// Ctrl-C, as shells do it: "^C" after the line, which is then ended and
// thrown away, and a fresh prompt on the next line.
unsigned char cancelTypedLine(EditLine* editor, int /*key*/) {
  ownerOf(editor).cancelLine();
  const LineInfoW* line = el_wline(editor);
  el_cursor(editor, static_cast<int>(textOf(line).size() - cursorOf(line)));
  el_insertstr(editor, "^C");
  // A key, not an edit: only libedit's own Enter ends el_wgets with the
  // line drawn and the cursor below it (a function returning CC_NEWLINE
  // ends it without either).
  el_push(editor, "\n");
  return CC_REFRESH;
}

// Ctrl-L. The screen is drawn here and libedit only told to draw the
// prompt and the line again after it (CC_REDISPLAY would clear rows
// upwards from the line, and on a wrapped line the registers with them).
unsigned char clearAndRedraw(EditLine* editor, int /*key*/) {
  ownerOf(editor).redrawScreen();
  return CC_NORM;
}

int terminalValue(EditLine* editor, const char* name) {
  int value = 0;
  el_get(editor, EL_GETTC, name, &value);
  return value;
}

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

// Makes `ctype` the calling thread's locale for its lifetime.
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

void copyPrompt(std::string_view prompt, char* destination,
                std::size_t capacity) {
  // copy() rather than memcpy: an empty prompt may carry no pointer at all.
  destination[prompt.copy(destination, capacity - 1)] = '\0';
}

}  // namespace

LineEditorInput::LineEditorInput(std::string_view prompt,
                                 std::span<const std::string_view> commandNames)
    : commandNames_(commandNames) {
  copyPrompt(prompt, prompt_, kPromptCapacity);
}

LineEditorInput::~LineEditorInput() {
  if (editor_ != nullptr) {
    const ThreadLocale scope(ctype_);
    el_end(editor_);
    removeTerminalSignals();
  }
  // A prompt shown for the rest of a long line that nothing came after
  // ("quit" right after it) ends its line, as libedit's do with Enter.
  if (promptEndsOutput_) writeToTerminal("\n");
  if (output_ != nullptr) {
    static_cast<void>(std::fclose(output_));
  }
  if (history_ != nullptr) history_wend(history_);
  if (ctype_ != nullptr) freelocale(ctype_);
}

std::FILE* LineEditorInput::editorStream() const {
  return output_ != nullptr ? output_ : stdout;
}

void LineEditorInput::writeToTerminal(std::string_view bytes) const {
  // Through the stream libedit writes to, so that the order is kept.
  static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), editorStream()));
}

void LineEditorInput::start() {
  ctype_ = userCharacterType();
  const ThreadLocale scope(ctype_);
  // The editor's output goes through a stream of crpn's own where libedit
  // can be given one, so that it waits on a non-blocking terminal as
  // crpn's own output does (stdio drops the bytes), and on a write that a
  // signal interrupts.
#ifdef CRPN_HAVE_EL_INIT_FD
  output_ = openWaitingStream(STDOUT_FILENO);
#endif
  if (output_ != nullptr) {
    editor_ = el_init_fd("crpn", stdin, output_, stderr, STDIN_FILENO,
                         STDOUT_FILENO, STDERR_FILENO);
  } else {
    editor_ = el_init("crpn", stdin, stdout, stderr);
  }
  if (editor_ == nullptr) return;
  HistEventW event;
  history_ = history_winit();
  if (history_ != nullptr) {
    history_w(history_, &event, H_SETSIZE, kHistorySize);
    // A line typed again right after itself is kept once.
    history_w(history_, &event, H_SETUNIQUE, 1);
    el_wset(editor_, EL_HIST, history_w, history_);
  }
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_PROMPT, promptOf);
  el_set(editor_, EL_GETCFN, readCharacter);
  el_set(editor_, EL_EDITOR, "emacs");
  el_set(editor_, EL_ADDFN, "crpn-end-or-delete",
         "end of input on an empty line, else delete", endOfInputOrDelete);
  el_set(editor_, EL_BIND, "^D", "crpn-end-or-delete", nullptr);
  el_set(editor_, EL_ADDFN, "crpn-cancel-line", "drop the line being typed",
         cancelTypedLine);
  el_set(editor_, EL_BIND, "^C", "crpn-cancel-line", nullptr);
  el_set(editor_, EL_ADDFN, "crpn-redraw-screen",
         "clear the screen, show the registers and the line", clearAndRedraw);
  el_set(editor_, EL_BIND, "^L", "crpn-redraw-screen", nullptr);
  // The C1 characters U+0080..U+009F are characters of the line, as they
  // are piped; libedit's map gives them the slots of the Alt+Ctrl keys.
  for (wchar_t c = 0x80; c <= 0x9f; ++c) {
    const wchar_t key[] = {c, L'\0'};
    el_wset(editor_, EL_BIND, key, L"ed-insert", nullptr);
  }
  for (const KeyBinding& key : boundKeySequences()) {
    el_set(editor_, EL_BIND, std::string(key.sequence).c_str(), key.function,
           nullptr);
  }
  bindEditingKeys();
  // Signals are followed here, not by libedit: its handlers act once and
  // are set again only by its own character reader, which crpn replaces.
  el_set(editor_, EL_SIGNAL, 0);
  columns_ = terminalValue(editor_, "co");
  installTerminalSignals(STDIN_FILENO);
  // No el_source(): no editrc or other file is read.
}

bool LineEditorInput::followSignals(unsigned signals) {
  if ((signals & kStopAsked) != 0) {
    // Stopped in the terminal's normal mode, as the shell expects it.
    el_set(editor_, EL_PREP_TERM, 0);
    stopProgram();
    signals |= takeNotedSignals();
    // Not stopped after all (no job-control shell): editing goes on, with
    // the line as it stands on the screen.
    if ((signals & kContinued) == 0) {
      el_set(editor_, EL_PREP_TERM, 1);
    } else {
      backFromStop_ = true;
    }
  }
  // Only a continue after crpn's own stop draws the line again: one that
  // comes without a stop (kill -CONT) leaves the screen as it is.
  if ((signals & kContinued) != 0 && backFromStop_) {
    followReturn();
  } else if ((signals & kResized) != 0 && !backFromStop_) {
    followResize();
  }
  return (signals & kInterrupted) != 0;
}

void LineEditorInput::followReturn() {
  // Continued in the background (bg): the terminal is not crpn's, and
  // taking it would stop crpn at an unknown point. It stops now, as a
  // background job that needs the terminal, and the next continue comes
  // here again.
  if (!inForeground()) {
    stopUntilForeground();
    return;
  }
  // Back in the foreground: the shell had the terminal, may have changed
  // its mode and has left the cursor on a line of its own. That mode is
  // the one to restore at the end; the prompt and the line come again
  // below the shell's lines.
  backFromStop_ = false;
  rememberTerminalMode();
  el_set(editor_, EL_PREP_TERM, 1);
  takeWindowSize();
  el_set(editor_, EL_REFRESH);
}

void LineEditorInput::followResize() {
  // Where the cursor cannot move, nothing is laid out again, and libedit
  // is not told of the new size until the next line: told now, it would
  // take the line on screen to be laid out for that size, and its edits
  // would no longer erase what they take away.
  if (!cursorMoves_ || !takeWindowSize()) return;
  // libedit now knows nothing of what is on the screen and draws the line
  // again from the cursor, so the cursor goes back to where the prompt
  // starts.
  redrawLine(cursorRowsBelowPrompt());
}

bool LineEditorInput::takeWindowSize() {
  const int oldColumns = columns_;
  const int oldLines = terminalValue(editor_, "li");
  el_resize(editor_);
  columns_ = terminalValue(editor_, "co");
  const bool widened = widenNarrowLayout();
  return widened || columns_ != oldColumns ||
         terminalValue(editor_, "li") != oldLines;
}

bool LineEditorInput::widenNarrowLayout() {
  if (terminalValue(editor_, "co") >= kNarrowestLayout) return false;
  el_set(editor_, EL_SETTC, "co", std::to_string(kNarrowestLayout).c_str(),
         nullptr);
  return true;
}

void LineEditorInput::redrawScreen() {
  // Home and clear the screen; where the cursor cannot move, a fresh line.
  std::string screen = cursorMoves_ ? "\x1b[H\x1b[2J" : "\r\n";
  for (const char c : display_) {
    if (c == '\n') screen += '\r';
    screen += c;
  }
  writeToTerminal(screen);
  el_set(editor_, EL_REFRESH);
}

int LineEditorInput::nextCharacter(wchar_t& character) {
  // libedit takes the window's size at the start of every line, and has
  // drawn the prompt for it.
  if (terminalValue(editor_, "co") < kNarrowestLayout) {
    columns_ = terminalValue(editor_, "co");
    widenNarrowLayout();
    // Where the cursor cannot move, libedit goes on from where it is.
    if (cursorMoves_) redrawLine(cursorRowsBelowPrompt());
  }
  for (;;) {
    const unsigned signals = takeNotedSignals();
    if (signals != 0) {
      if (followSignals(signals)) {
        character = kCancelKey;
        return 1;
      }
      continue;
    }
    switch (typed_.next(character)) {
      case TypedCharacters::Next::kCharacter:
        if (character == L'\0') character = kTypedNul;
        return 1;
      case TypedCharacters::Next::kSignal: continue;
      case TypedCharacters::Next::kEnd: return 0;
      case TypedCharacters::Next::kError: return -1;
    }
  }
}

bool LineEditorInput::readLine() {
  for (;;) {
    cancelled_ = false;
    int count = 0;
    const wchar_t* line = el_wgets(editor_, &count);
    // Set by the Ctrl-C binding, which el_wgets calls.
    // cppcheck-suppress knownConditionTrueFalse
    if (cancelled_) continue;
    if (line == nullptr || count <= 0) return false;
    if (history_ != nullptr &&
        !isBlankLine({line, static_cast<std::size_t>(count)})) {
      HistEventW event;
      history_w(history_, &event, H_ENTER, line);
    }
    rest_ = line;
    end_ = line + count;
    return true;
  }
}

std::size_t LineEditorInput::readPlainly(char* buffer, std::size_t capacity) {
  FdOutput(STDOUT_FILENO).write(prompt_);
  return FdInput(STDIN_FILENO).read(buffer, capacity);
}

std::size_t LineEditorInput::read(char* buffer, std::size_t capacity) {
  if (!started_) {
    started_ = true;
    start();
  }
  if (editor_ == nullptr) return readPlainly(buffer, capacity);
  const ThreadLocale scope(ctype_);
  const bool promptOwed = promptOwed_;
  promptOwed_ = false;
  if (encodedSent_ == encodedSize_ && rest_ == end_) {
    if (!readLine()) return 0;
  } else if (promptOwed) {
    // The rest of a long line goes on without a wait, but the prompt is
    // the one that would have come with the display before it.
    writeToTerminal(prompt_);
    static_cast<void>(std::fflush(editorStream()));
    promptEndsOutput_ = true;
  }
  std::size_t n = 0;
  while (n < capacity) {
    if (encodedSent_ == encodedSize_) {
      if (rest_ == end_) break;
      encodedSize_ = encodeCharacter(*rest_++, encoded_);
      encodedSent_ = 0;
      continue;
    }
    const std::size_t part =
        std::min(capacity - n, encodedSize_ - encodedSent_);
    std::memcpy(buffer + n, encoded_ + encodedSent_, part);
    encodedSent_ += part;
    n += part;
  }
  return n;
}

}  // namespace crpn
