// SPDX-License-Identifier: MIT
// What the screen should show of the line being edited, as the editor gives
// it to the drawing: the editor decides what is shown, the drawing alone
// how it gets onto the terminal. Views into the editor's own strings, valid
// until its next key.
#ifndef CRPN_TERMINAL_FRAME_H_
#define CRPN_TERMINAL_FRAME_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace crpn {

// The terminal window's size in character cells; at least 1 by 1.
struct WindowSize {
  int columns = 80;
  int rows = 24;
};

// Characters [from, to) of the line, shown marked.
struct MarkedSpan {
  std::size_t from = 0;
  std::size_t to = 0;
  friend bool operator==(const MarkedSpan&, const MarkedSpan&) = default;
};

struct Frame {
  // The prompt shown before the line: the calculator's, or the search's.
  std::wstring_view prompt;
  // The line, and the cursor before its character `cursor`.
  std::wstring_view text;
  std::size_t cursor = 0;
  // The first character of `text` that may differ from the frame given
  // before (text.size() when only the cursor moved); the prompt is compared
  // by the drawing itself.
  std::size_t changedFrom = 0;
  // Rows listed once below the line as it stands (Tab's list of names),
  // after which the prompt and the line are drawn again below them.
  std::span<const std::string> listed;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_FRAME_H_
