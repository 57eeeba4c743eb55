// SPDX-License-Identifier: MIT
#include "terminal/scrolled_row.h"

#include <algorithm>
#include <climits>

#include "terminal/terminal_text.h"

namespace crpn {

ScrolledRow::ScrolledRow(int columns)
    : columns_(std::max(1, columns)), drawnAt_(columns_) {}

void ScrolledRow::start(int written) {
  drawnAt_ = columns_;
  firstShown_ = 0;
  shown_ = written;
  written_ = written;
  cursorColumn_ = written;
}

void ScrolledRow::resize(int columns) { columns_ = std::max(1, columns); }

void ScrolledRow::eraseWrappedRows(std::string& out) {
  // The terminal has wrapped the columns written into rows of the new
  // width, and kept the cursor at its column's place, or at the end of
  // what was written when it stood past it. A backspace at a row's start
  // goes up to the end of the row before only where that row wraps into
  // it (tmux, VTE); elsewhere it stays, so that on a terminal that only cut
  // the row this erases the row's start again and writes nothing into its
  // last column.
  const int width = columns_;
  const int cursorRow =
      cursorColumn_ < written_ ? cursorColumn_ / width : (written_ - 1) / width;
  const auto shownIn = [&](int row) {
    return std::clamp(shown_ - row * width, 0, width);
  };
  out += '\r';
  out.append(static_cast<std::size_t>(std::min(shownIn(cursorRow), width - 1)),
             ' ');
  for (int row = cursorRow - 1; row >= 0; --row) {
    out += "\r\b";
    if (shownIn(row) == width) out += ' ';
    out += '\r';
    out.append(static_cast<std::size_t>(std::min(shownIn(row), width - 1)),
               ' ');
  }
  // Where the terminal only cut the row, its last column is left.
  shown_ = std::min(shown_, width);
}

void ScrolledRow::draw(const LineLayout& layout, std::size_t cursorCell,
                       std::string& out) {
  if (columns_ < drawnAt_ && written_ > columns_ && columns_ > 1) {
    eraseWrappedRows(out);
  }
  drawnAt_ = columns_;
  const int room = columns_ - 1;
  const auto cells = layout.cells();
  const int cursorColumn = layout.start(cursorCell).column;
  const int lastColumn = layout.start(cells.size()).column;
  if (lastColumn <= room) {
    firstShown_ = 0;
  } else if (cursorColumn < firstShown_ || cursorColumn >= firstShown_ + room) {
    firstShown_ = std::max(0, cursorColumn - room / 2);
  }
  const auto firstCell = std::lower_bound(
      cells.begin(), cells.end(), firstShown_,
      [](const Cell& cell, int column) { return cell.place.column < column; });
  const auto first = static_cast<std::size_t>(firstCell - cells.begin());
  const int left =
      first < cells.size() ? cells[first].place.column : lastColumn;
  std::string row = "\r";
  std::string untilCursor = "\r";
  int shown = 0;
  cursorColumn_ = 0;
  char bytes[MB_LEN_MAX];
  for (std::size_t cell = first; cell < cells.size(); ++cell) {
    const int right = cells[cell].place.column + cells[cell].width - left;
    if (right > room) break;
    const std::string_view encoded(
        bytes, encodeCharacter(cells[cell].character, bytes));
    row += encoded;
    if (cell < cursorCell) {
      untilCursor += encoded;
      cursorColumn_ = right;
    }
    shown = right;
  }
  // Only what erases the drawing before, and never past the row's room:
  // what stands there (from a wider window) is erased once the row is wide
  // enough again.
  const int erase = std::min(shown_, room) - shown;
  if (erase > 0) row.append(static_cast<std::size_t>(erase), ' ');
  written_ = std::max(written_, shown + std::max(0, erase));
  shown_ = std::max(shown, shown_ > room ? shown_ : 0);
  out += row;
  out += untilCursor;
}

}  // namespace crpn
