// SPDX-License-Identifier: MIT
// This run's lines (the last 500, in memory only) and which of them Up and
// Down show, each as last edited: a recalled line keeps its edit, and the
// line being typed is kept while others are shown, until the next line
// starts.
#ifndef CRPN_TERMINAL_LINE_HISTORY_H_
#define CRPN_TERMINAL_LINE_HISTORY_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crpn {

class LineHistory {
 public:
  // The oldest first.
  std::span<const std::wstring> lines() const { return lines_; }
  // The entry shown: an index into lines(), or lines().size() for the line
  // being typed.
  std::size_t shown() const { return shown_; }

  // The entry shown as it was entered: empty for the line being typed.
  std::wstring_view entered() const;

  // A fresh line to type: it is shown, and no edit is kept.
  void startLine();
  // Enter: `line` is the newest, unless it is blank or the newest already,
  // and the edits are dropped, as for a fresh line.
  void remember(std::wstring_view line);
  // Keeps `edited` as the shown entry's text.
  void keep(std::wstring_view edited);
  // Up and Down: keeps `edited` as the shown entry's text, and shows
  // `entry`, whose text as last edited it gives back.
  std::wstring_view recall(std::size_t entry, std::wstring_view edited);
  // The search found `entry` and showed it as it was entered; Up and Down
  // go on from it.
  void showFound(std::size_t entry) { shown_ = entry; }

 private:
  std::vector<std::wstring> lines_;
  std::size_t shown_ = 0;
  // The entries' texts as edited, by entry, where they differ from the
  // lines (the line being typed under lines_.size()); as long as the last
  // entry with one. (A vector rather than a map, which would cost the
  // program's start-up the binding of the tree's functions.)
  std::vector<std::optional<std::wstring>> edits_;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_HISTORY_H_
