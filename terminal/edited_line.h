// SPDX-License-Identifier: MIT
// The line being edited: its characters, the cursor among them, and the
// changes to it that undo takes back, apart from the keys that make them.
// It also notes the first character that changed since it was last asked,
// which is where the drawing starts again.
#ifndef CRPN_TERMINAL_EDITED_LINE_H_
#define CRPN_TERMINAL_EDITED_LINE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace crpn {

// Where text went into the line: its first character, and how many.
struct InsertedSpan {
  std::size_t from = 0;
  std::size_t size = 0;
};

class EditedLine {
 public:
  std::wstring_view text() const { return text_; }
  // The cursor stands before the character of this index, never between
  // a letter and its combining marks.
  std::size_t cursor() const { return cursor_; }

  // Puts `text` in place of characters [from, to) and the cursor at
  // `cursor`, as one change to undo; gives back where `text` went.
  InsertedSpan replace(std::size_t from, std::size_t to, std::wstring_view text,
                       std::size_t cursor);
  // Puts `text` in place of the whole line and the cursor at `cursor`, as
  // one change to undo, of only the characters that differ.
  void replaceAll(std::wstring_view text, std::size_t cursor);
  // Types `character` at the cursor. With `continuesRun` (the key before
  // typed too) it joins the typed run before it, which undo takes back as
  // one change.
  void type(wchar_t character, bool continuesRun);
  void moveCursor(std::size_t cursor);
  // Shows `text` in place of the line, the cursor at `cursor`: another
  // line (recalled, found), which is no change to undo.
  void show(std::wstring_view text, std::size_t cursor);
  // Nothing before this is undone: the line shown starts afresh.
  void forgetUndo();
  // Takes back the newest change and puts the cursor where it stood
  // before it; nothing when there is none.
  void undo();

  // The first character that may differ from the line as it stood at the
  // last call (the line's size when none does).
  std::size_t takeChangedFrom();

 private:
  void noteChange(std::size_t from);

  std::wstring text_;
  std::size_t cursor_ = 0;
  // Each change, to undo: where it was, what it took away, how much it put
  // there, and where the cursor stood before it.
  struct Change {
    std::size_t from;
    std::wstring removed;
    std::size_t inserted;
    std::size_t cursor;
  };
  std::vector<Change> changes_;
  static constexpr std::size_t kUnchanged = static_cast<std::size_t>(-1);
  std::size_t changedFrom_ = kUnchanged;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_EDITED_LINE_H_
