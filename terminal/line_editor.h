// SPDX-License-Identifier: MIT
// The line editor: the keys readline users expect (moves by character, by
// word and to a character, the kill keys with cuts that join into a ring
// that Ctrl-Y and Alt-y take back, undo and revert, Alt-. for the last
// token of the lines before, the swaps of characters and words, a word's
// case, Tab completion of the command names, Up and Down through this
// run's lines, which keep their edits until Enter, and Ctrl-R's
// incremental search of them), acting on the line. Apart from the terminal
// and from any drawing: it takes keys and the window's size, and gives
// back what came of each key and what the screen should show, as a Frame.
#ifndef CRPN_TERMINAL_LINE_EDITOR_H_
#define CRPN_TERMINAL_LINE_EDITOR_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/cut_ring.h"
#include "terminal/edited_line.h"
#include "terminal/frame.h"
#include "terminal/history_search.h"
#include "terminal/key_sequences.h"
#include "terminal/line_history.h"
#include "terminal/line_rewrites.h"

namespace crpn {

class LineEditor {
 public:
  // `prompt` is shown before every line; Tab completes `commandNames`,
  // which must outlive the editor.
  LineEditor(std::wstring_view prompt,
             std::span<const std::string_view> commandNames);

  enum class Outcome {
    kEditing,
    kLine,    // Enter: line() is the line, shown to its end
    kEnd,     // Ctrl-D on an empty line
    kRedraw,  // Ctrl-L: the caller clears the screen and draws frame()
    // Undo on a fresh line, before any key but Ctrl-X, Ctrl-L, Alt-v and
    // Alt-w (which change nothing of it): the caller takes back the last
    // line entered, then starts a line. The frame is as it was.
    kTakeBack,
    kTogglePreview,  // Alt-v: the caller shows or hides the preview
    kCopy,           // Alt-w: the caller copies x to the clipboard
  };
  struct Result {
    Outcome outcome;
    Frame frame;
  };

  // A fresh, empty line; its frame has changedFrom 0. After Ctrl-C the
  // line is empty but not fresh: no undo on it takes a line back.
  Frame startLine();
  // Acts on a key in a window of `size` (Tab's list is laid out in
  // columns for its width).
  Result press(const Key& key, WindowSize size);
  // The frame as it stands (for a redraw), changedFrom 0.
  Frame frame() const;
  // Ctrl-C: the frame of the line ending with its mark "^C", after which
  // the caller starts a fresh line.
  Frame cancelLine();

  std::wstring_view line() const { return line_.text(); }
  bool searching() const { return search_.has_value(); }

 private:
  // The key's action after `awaiting`, the key before if the key before
  // waited for it: Ctrl-X before Ctrl-U is undo, before any other key
  // nothing; Alt-y only right after Ctrl-Y or Alt-y.
  EditKey actionAfterLastKey(EditKey awaiting, EditKey key);
  Outcome act(EditKey key, wchar_t character, WindowSize size);
  void cut(std::size_t from, std::size_t to);
  // Ctrl-] or Alt-Ctrl-] (`search`) and the character typed after it.
  void findCharacter(EditKey search, wchar_t character);
  void rewrite(const std::optional<Rewrite>& rewrite);
  void revertLine();
  // Puts `text` in place of `replaced`, the cursor after it.
  InsertedSpan insertInPlace(InsertedSpan replaced, std::wstring_view text);
  void yank(std::optional<std::wstring_view> cut, InsertedSpan replaced);
  void insertLastArgument(bool again);
  void complete(WindowSize size);
  // Shows history entry `entry` as last edited.
  void recall(std::size_t entry);
  void startSearch();
  // True for a key that the search takes; any other ends it first.
  bool pressWhileSearching(EditKey key, wchar_t character);
  void showSearch();
  // Ends the search on the line shown.
  void endSearch();
  void giveUpSearch();

  std::wstring prompt_;
  std::span<const std::string_view> commandNames_;
  EditedLine line_;
  CutRing cuts_;
  LineHistory history_;
  std::optional<HistorySearch> search_;
  EditKey lastKey_ = EditKey::kNone;
  // Ctrl-X, Ctrl-] or Alt-Ctrl-] pressed last, which the next key
  // completes; else kNone.
  EditKey awaiting_ = EditKey::kNone;
  // No key but those that change nothing of the line pressed since
  // startLine(); the next line's after Ctrl-C.
  bool lineFresh_ = true;
  bool nextLineFresh_ = true;
  // What the last search that ended on a line sought, which Ctrl-R on an
  // empty search seeks again.
  std::wstring soughtBefore_;
  // What Ctrl-Y or Alt-y inserted last, which the Alt-y right after it
  // replaces.
  InsertedSpan yanked_;
  // What Alt-. inserted last and the entry it came from, which the Alt-.
  // right after it replaces with the token of the entry before.
  struct LastArgument {
    InsertedSpan inserted;
    std::size_t entry = 0;
  };
  LastArgument lastArgument_;
  // What frames show besides the line: a second Tab's list, and the line
  // with Ctrl-C's mark.
  std::vector<std::string> listed_;
  std::wstring cancelled_;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_EDITOR_H_
