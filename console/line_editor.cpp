#include "console/line_editor.h"

#include <histedit.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "console/terminal_text.h"

namespace {

constexpr int kHistorySize = 500;
// What the read hands libedit when Ctrl-C was pressed (bound to the
// function that drops the line), and after any other signal that
// interrupted it (bound to redrawing the prompt and the line).
constexpr wchar_t kCancelKey = L'\x03';
constexpr wchar_t kRedisplayKey = L'\x12';

volatile std::sig_atomic_t interruptPending = 0;

void onInterrupt(int /*signal*/) { interruptPending = 1; }

LineEditorInput& ownerOf(EditLine* editor) {
  void* data = nullptr;
  el_get(editor, EL_CLIENTDATA, &data);
  return *static_cast<LineEditorInput*>(data);
}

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
  if (line->buffer == line->lastchar) return CC_EOF;
  if (line->cursor == line->lastchar) return CC_ERROR;
  // Forward one character, then delete the one before it.
  el_push(editor, "\x06\x08");
  return CC_NORM;
}

// Ctrl-C, as shells do it: "^C" after the line, which is then ended and
// thrown away, and a fresh prompt on the next line.
unsigned char cancelTypedLine(EditLine* editor, int /*key*/) {
  ownerOf(editor).cancelLine();
  const LineInfoW* line = el_wline(editor);
  el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
  el_insertstr(editor, "^C");
  el_push(editor, "\n");
  return CC_REFRESH;
}

// The user's character type, for the editor only. The C and POSIX locales
// know no characters beyond ASCII, yet terminals send UTF-8 today, so there
// the editor uses C.UTF-8; bytes that are no UTF-8 still go through as
// they are.
locale_t userCharacterType() {
  locale_t user = newlocale(LC_CTYPE_MASK, "", nullptr);
  if (user != nullptr &&
      std::strcmp(nl_langinfo_l(CODESET, user), "ANSI_X3.4-1968") != 0) {
    return user;
  }
  if (user != nullptr) freelocale(user);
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

LineEditorInput::~LineEditorInput() {
  if (editor_ != nullptr) {
    const ThreadLocale scope(ctype_);
    el_end(editor_);
    static_cast<void>(std::signal(SIGINT, SIG_DFL));
  }
  if (history_ != nullptr) history_wend(history_);
  if (ctype_ != nullptr) freelocale(ctype_);
}

void LineEditorInput::start() {
  ctype_ = userCharacterType();
  const ThreadLocale scope(ctype_);
  editor_ = el_init("crpn", stdin, stdout, stderr);
  if (editor_ == nullptr) return;
  HistEventW event;
  history_ = history_winit();
  if (history_ != nullptr) {
    history_w(history_, &event, H_SETSIZE, kHistorySize);
    el_wset(editor_, EL_HIST, history_w, history_);
  }
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_PROMPT, promptOf);
  el_set(editor_, EL_GETCFN, readCharacter);
  el_set(editor_, EL_EDITOR, "emacs");
  // Tab separates tokens, as it does when the terminal is read directly,
  // instead of asking for a completion.
  el_set(editor_, EL_BIND, "^I", "ed-insert", nullptr);
  el_set(editor_, EL_ADDFN, "crpn-end-or-delete",
         "end of input on an empty line, else delete", endOfInputOrDelete);
  el_set(editor_, EL_BIND, "^D", "crpn-end-or-delete", nullptr);
  el_set(editor_, EL_ADDFN, "crpn-cancel-line", "drop the line being typed",
         cancelTypedLine);
  el_set(editor_, EL_BIND, "^C", "crpn-cancel-line", nullptr);
  el_set(editor_, EL_BIND, "^R", "ed-redisplay", nullptr);
  // libedit restores the terminal if a signal ends the program mid-line,
  // and stops and resumes with the job at Ctrl-Z.
  el_set(editor_, EL_SIGNAL, 1);
  // Ctrl-C interrupts the read and is handed to libedit as kCancelKey.
  // Installed before the first line, so that libedit passes it on.
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  // No el_source(): no editrc or other file is read.
}

int LineEditorInput::nextCharacter(wchar_t& character) {
  // At the end of input a partial character is given back byte by byte.
  bool atEnd = false;
  for (;;) {
    if (interruptPending != 0) {
      interruptPending = 0;
      character = kCancelKey;
      return 1;
    }
    const std::size_t used =
        decodeCharacter({typed_, typedSize_}, atEnd, character);
    if (used > 0) {
      typedSize_ -= used;
      std::memmove(typed_, typed_ + used, typedSize_);
      return 1;
    }
    if (atEnd) return 0;
    char byte = 0;
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) {
      typed_[typedSize_++] = byte;
    } else if (n == 0) {
      atEnd = true;
    } else if (errno == EINTR) {
      // Ctrl-C, a Ctrl-Z that could not stop an orphaned program, the
      // return from a stop, a resized window: editing goes on. libedit's
      // handler may have put the terminal back into its normal mode.
      el_set(editor_, EL_PREP_TERM, 1);
      if (interruptPending == 0) {
        character = kRedisplayKey;
        return 1;
      }
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitUntilReady(STDIN_FILENO, POLLIN)) return -1;
    } else {
      return -1;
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
    if (cancelled_) {
      copyPrompt(freshPrompt_, prompt_, kPromptCapacity);
      continue;
    }
    if (line == nullptr || count <= 0) return false;
    if (history_ != nullptr && line[0] != L'\n') {
      HistEventW event;
      history_w(history_, &event, H_ENTER, line);
    }
    rest_ = line;
    end_ = line + count;
    return true;
  }
}

std::size_t LineEditorInput::read(char* buffer, std::size_t capacity,
                                  std::string_view prompt) {
  if (!started_) {
    started_ = true;
    start();
  }
  if (editor_ == nullptr) return 0;
  const ThreadLocale scope(ctype_);
  if (encodedSent_ == encodedSize_ && rest_ == end_) {
    copyPrompt(prompt, prompt_, kPromptCapacity);
    if (!prompt.empty()) copyPrompt(prompt, freshPrompt_, kPromptCapacity);
    if (!readLine()) return 0;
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
