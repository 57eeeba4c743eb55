// The line editor: the line as characters and the cursor in it, the keys
// readline users expect (moves by character and by word, the kill keys
// with cuts that join into a ring that Ctrl-Y and Alt-y take back, undo,
// Alt-. for the last token of the lines before, Tab completion of the
// command names, Up and Down through this run's lines, which keep their
// edits until Enter, and Ctrl-R's incremental search of them), shown as
// frames that a LineRenderer draws. Apart from the terminal itself, so that
// the tests run it on a screen model. The lines are kept in memory only.
#ifndef CRPN_TERMINAL_LINE_EDITOR_H_
#define CRPN_TERMINAL_LINE_EDITOR_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_sequences.h"
#include "terminal/line_keys.h"
#include "terminal/line_renderer.h"

namespace crpn {

class LineEditor {
 public:
  // `prompt` is shown before every line; Tab completes `commandNames`,
  // which must outlive the editor.
  LineEditor(LineRenderer& renderer, std::wstring_view prompt,
             std::span<const std::string_view> commandNames);

  // A fresh line, below the last one; the prompt is on the screen already
  // if `promptShown`.
  void startLine(bool promptShown);

  enum class Outcome {
    kEditing,
    kLine,    // Enter: line() is the line, drawn and left
    kEnd,     // Ctrl-D on an empty line
    kRedraw,  // Ctrl-L: the caller has the screen cleared and drawn again
  };
  // Acts on a key (with its character for kInsert) and draws the result.
  Outcome press(EditKey key, wchar_t character = L'\0');

  std::wstring_view line() const { return line_; }

  // Ctrl-C: the line ends with "^C" and a fresh prompt comes below it.
  void cancelLine();
  // The window's new size.
  void resize(int columns, int rows);

 private:
  // Puts `text` in place of characters [from, to) and the cursor at
  // `cursor`, and draws.
  void replace(std::size_t from, std::size_t to, std::wstring_view text,
               std::size_t cursor);
  void moveCursor(std::size_t cursor);
  void setLine(std::wstring_view text, std::size_t cursor);
  void cut(std::size_t from, std::size_t to);
  void yank(bool previous);
  void insertLastArgument(bool again);
  void undo();
  void complete();
  // Shows history entry `entry` (the line being typed for history_.size()),
  // as last edited.
  void recall(std::size_t entry);
  // Keeps the line shown as its entry's edit.
  void keepEdit();
  void remember(std::wstring_view line);
  // The search: its prompt and line shown for what is sought so far, from
  // the entry `from` back.
  void search(std::size_t from);
  // Ends the search on the line found (or the line before it) for a key
  // that is not the search's own.
  void endSearch();
  void giveUpSearch();
  bool pressWhileSearching(EditKey key, wchar_t character);
  std::wstring_view shownPrompt() const;
  void show(std::size_t changedFrom);

  LineRenderer& renderer_;
  std::wstring prompt_;
  std::span<const std::string_view> commandNames_;
  std::wstring line_;
  std::size_t cursor_ = 0;
  // This run's lines, the oldest first; the one shown is history_[entry_],
  // or the line being typed, `typed_`, when entry_ is history_.size().
  std::vector<std::wstring> history_;
  std::size_t entry_ = 0;
  std::wstring typed_;
  // Edits of recalled lines, by entry, until Enter.
  std::vector<std::pair<std::size_t, std::wstring>> edits_;
  // The cuts, the newest last; what Ctrl-Y or Alt-y inserted last, and
  // which cut it was.
  std::vector<std::wstring> cuts_;
  std::size_t yankedFrom_ = 0;
  std::size_t yankedSize_ = 0;
  std::size_t yankedCut_ = 0;
  // What Alt-. inserted last, and from which entry.
  std::size_t argumentEntry_ = 0;
  // Each change since the line was shown or recalled, to undo: where it
  // was, what it took away, how much it put there and where the cursor
  // was before it. A run of typed characters is one change.
  struct Change {
    std::size_t from;
    std::wstring removed;
    std::size_t inserted;
    std::size_t cursor;
  };
  std::vector<Change> undo_;
  EditKey lastKey_ = EditKey::kNone;
  EditKey key_ = EditKey::kNone;  // the key being acted on
  bool afterPrefix_ = false;
  // Ctrl-R's state: on while `searching_`.
  bool searching_ = false;
  std::wstring sought_;
  std::wstring searchPrompt_;
  std::optional<HistoryMatch> found_;
  std::wstring lineBeforeSearch_;
  std::size_t cursorBeforeSearch_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_EDITOR_H_
