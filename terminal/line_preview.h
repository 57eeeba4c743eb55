// SPDX-License-Identifier: MIT
// What the terminal shows of a line besides the line itself, asked of the
// calculator as the line is edited: the tokens that would give the help
// text, marked (but not a beginning of a command's name while the cursor
// is in it, which typing on may complete), and the registers as the line
// would leave them, for the row below it. The line's bytes are kept as the
// line changes, so that only its changed end is encoded again and the
// calculator is told how much is as before: a key at the end of a long
// line costs what it costs on a short one.
#ifndef CRPN_TERMINAL_LINE_PREVIEW_H_
#define CRPN_TERMINAL_LINE_PREVIEW_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/calculator.h"
#include "terminal/frame.h"

namespace crpn {

class LinePreview {
 public:
  // What the row below begins with, which no register line and no line of
  // the help text does.
  static constexpr std::wstring_view kLead = L"= ";

  // `calculator` must outlive the preview.
  explicit LinePreview(Calculator& calculator) : calculator_(calculator) {}

  // A fresh line: nothing of the one before is as it was.
  void startLine();
  // Looks at `text`, of which characters from `changedFrom` on may differ
  // from the text looked at before, with the cursor before its character
  // `cursor` (text.size() + 1 or more for a cursor outside it: the line
  // entered). The row below is made only `withRegisters`, and only for a
  // line that is not empty.
  void look(std::wstring_view text, std::size_t changedFrom, std::size_t cursor,
            bool withRegisters);

  std::span<const MarkedSpan> marked() const { return marked_; }
  // The row below after kLead; empty for none.
  std::wstring_view below() const { return below_; }

 private:
  Calculator& calculator_;
  // The line's bytes, and where each character's bytes begin (and, last,
  // where they end).
  std::string bytes_;
  std::vector<std::size_t> characterStarts_{0};
  // The failing tokens as last given, and their characters.
  std::vector<FailingToken> failing_;
  std::vector<MarkedSpan> failingSpans_;
  std::vector<MarkedSpan> marked_;
  std::wstring below_;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_PREVIEW_H_
