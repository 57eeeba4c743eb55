// SPDX-License-Identifier: MIT
// Ctrl-R's incremental search back through this run's lines: what is
// sought, the line found, the prompt that shows both, and the line as it
// was before the search, which Ctrl-G gives back.
#ifndef CRPN_TERMINAL_HISTORY_SEARCH_H_
#define CRPN_TERMINAL_HISTORY_SEARCH_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "terminal/line_keys.h"

namespace crpn {

class HistorySearch {
 public:
  // A search from the newest line back, started on `line` with the cursor
  // at `cursor`. The lines handed to each step are the same all along.
  HistorySearch(std::wstring_view line, std::size_t cursor);

  // A character typed: the line found so far may still have what is
  // sought, else an older one.
  void add(wchar_t character, std::span<const std::wstring> lines);
  // Backspace: the last character sought goes, and the search starts from
  // the newest line again.
  void takeBack(std::span<const std::wstring> lines);
  // Ctrl-R again: the next older line that has it. With nothing sought,
  // as in readline, `soughtBefore` (what the search before sought) is
  // sought, from the newest line.
  void findOlder(std::span<const std::wstring> lines,
                 std::wstring_view soughtBefore);

  std::wstring_view prompt() const { return prompt_; }
  std::wstring_view sought() const { return sought_; }
  // The line found and where; none while nothing is sought. A character
  // that no line has leaves the line found before it.
  const std::optional<HistoryMatch>& found() const { return found_; }
  std::wstring_view lineBefore() const { return lineBefore_; }
  std::size_t cursorBefore() const { return cursorBefore_; }

 private:
  // Seeks from the line `before` back.
  void seek(std::size_t before, std::span<const std::wstring> lines);

  std::wstring sought_;
  std::optional<HistoryMatch> found_;
  std::wstring prompt_;
  std::wstring lineBefore_;
  std::size_t cursorBefore_;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_HISTORY_SEARCH_H_
