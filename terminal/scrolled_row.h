// SPDX-License-Identifier: MIT
// The line on a terminal that takes no escape sequences: one row, at most
// the window's width less one column wide (so that the terminal never
// fills its last column and waits to wrap), drawn again from a carriage
// return and scrolled sideways to keep the cursor in it. Nothing is
// written past the line's end but the spaces that erase what the drawing
// before left there.
#ifndef CRPN_TERMINAL_SCROLLED_ROW_H_
#define CRPN_TERMINAL_SCROLLED_ROW_H_

#include <cstddef>
#include <string>

#include "terminal/line_layout.h"

namespace crpn {

class ScrolledRow {
 public:
  explicit ScrolledRow(int columns);

  // A fresh row, the cursor after its first `written` columns (the prompt
  // that the calculator's output wrote there).
  void start(int written = 0);
  // The window's new width; nothing is drawn until the next draw().
  void resize(int columns);
  // Appends to `out` what draws `layout` (laid out in one row without end)
  // with the cursor before cell `cursorCell`.
  void draw(const LineLayout& layout, std::size_t cursorCell, std::string& out);

 private:
  // A terminal that lays rows out again has wrapped the row for a narrower
  // window: its rows are erased, from the cursor's up to the first.
  void eraseWrappedRows(std::string& out);

  int columns_;
  // The width at the last drawing.
  int drawnAt_;
  // The first column of the line shown; the columns from the row's start
  // that may show something drawn (past the room, what a wider window
  // showed); how many the row has had written since it began (spaces that
  // erase included); and the cursor's column in the row.
  int firstShown_ = 0;
  int shown_ = 0;
  int written_ = 0;
  int cursorColumn_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_SCROLLED_ROW_H_
