#include "console/line_editor.h"

#include <histedit.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kHistorySize = 500;

char* promptOf(EditLine* editor) {
  void* data = nullptr;
  el_get(editor, EL_CLIENTDATA, &data);
  // libedit takes the prompt as a mutable string but does not change it.
  return const_cast<char*>(
      static_cast<LineEditorInput*>(data)->currentPrompt());
}

// Ctrl-D: on an empty line the end of input, without libedit's "^D" echo,
// so the screen looks as when a terminal is read directly; elsewhere it
// deletes the character under the cursor, as in emacs mode.
unsigned char endOfInputOrDelete(EditLine* editor, int /*key*/) {
  const LineInfo* line = el_line(editor);
  if (line->buffer == line->lastchar) return CC_EOF;
  if (line->cursor == line->lastchar) return CC_ERROR;
  // Forward one character, then delete the one before it.
  el_push(editor, "\x06\x08");
  return CC_NORM;
}

}  // namespace

LineEditorInput::~LineEditorInput() {
  if (editor_ != nullptr) el_end(editor_);
  if (history_ != nullptr) history_end(history_);
}

void LineEditorInput::start() {
  editor_ = el_init("crpn", stdin, stdout, stderr);
  if (editor_ == nullptr) return;
  HistEvent event;
  history_ = history_init();
  if (history_ != nullptr) {
    history(history_, &event, H_SETSIZE, kHistorySize);
    el_set(editor_, EL_HIST, history, history_);
  }
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_PROMPT, promptOf);
  el_set(editor_, EL_EDITOR, "emacs");
  // Tab separates tokens, as it does when the terminal is read directly,
  // instead of asking for a completion.
  el_set(editor_, EL_BIND, "^I", "ed-insert", nullptr);
  el_set(editor_, EL_ADDFN, "crpn-end-or-delete",
         "end of input on an empty line, else delete", endOfInputOrDelete);
  el_set(editor_, EL_BIND, "^D", "crpn-end-or-delete", nullptr);
  // Restore the terminal if a signal ends the program mid-line.
  el_set(editor_, EL_SIGNAL, 1);
  // No el_source(): no editrc or other file is read.
}

std::size_t LineEditorInput::read(char* buffer, std::size_t capacity,
                                  std::string_view prompt) {
  if (restSize_ == 0) {
    if (editor_ == nullptr) start();
    if (editor_ == nullptr) return 0;
    // copy() rather than memcpy: a continuation read passes an empty prompt
    // that may carry no pointer at all.
    const std::size_t shown = prompt.copy(prompt_, kPromptCapacity - 1);
    prompt_[shown] = '\0';
    int count = 0;
    const char* line = el_gets(editor_, &count);
    // NULL or nothing read: Ctrl-D on an empty line, or the terminal is gone.
    if (line == nullptr || count <= 0) return 0;
    rest_ = line;
    restSize_ = static_cast<std::size_t>(count);
    if (history_ != nullptr && line[0] != '\n') {
      HistEvent event;
      history(history_, &event, H_ENTER, line);
    }
  }
  const std::size_t n = std::min(capacity, restSize_);
  std::memcpy(buffer, rest_, n);
  rest_ += n;
  restSize_ -= n;
  return n;
}
