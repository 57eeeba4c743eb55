// SPDX-License-Identifier: MIT
// The prompt and the line laid out as a terminal lays out what is written
// to it, worked out without writing anything: each character in the cells
// it takes (a wide one that does not fit at a row's end goes whole to the
// next row, a combining one joins the cell before, one that cannot be shown
// appears as ^X or as its code), in rows of the window's width or, where
// nothing may wrap, in one row without end. Laid out again only from the
// first changed character on, so that a key at the end of a long line
// costs what it costs on a short one.
#ifndef CRPN_TERMINAL_LINE_LAYOUT_H_
#define CRPN_TERMINAL_LINE_LAYOUT_H_

#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crpn {

// A place in the line's rows, counted from the prompt's row and column 0;
// column == the width is the place after a row's last column.
struct Place {
  int row = 0;
  int column = 0;
  friend bool operator==(const Place&, const Place&) = default;
  // In reading order, row by row.
  friend std::strong_ordering operator<=>(const Place& a, const Place& b) {
    const std::strong_ordering rows = a.row <=> b.row;
    return std::is_neq(rows) ? rows : a.column <=> b.column;
  }
};

// One cell's worth of what is written: a character, the columns it takes
// (0 for one that joins the cell before) and where it starts.
struct Cell {
  wchar_t character;
  int width;
  Place place;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class LineLayout {
 public:
  // Rows `columns` wide; with `wraps` false one row without end, where a
  // character wider than `columns` still appears as its code. The text is
  // shown in the current thread's locale.
  LineLayout(int columns, bool wraps);

  // The text cut after its first `from` characters and `tail` put after
  // them, laid out from there on.
  void replaceFrom(std::size_t from, std::wstring_view tail);
  // All of it laid out again for rows `columns` wide.
  void setColumns(int columns);

  int columns() const { return columns_; }
  bool wraps() const { return wraps_; }
  std::wstring_view text() const { return text_; }
  std::span<const Cell> cells() const { return cells_; }
  // The first cell of character `character`; cells().size() for the end.
  std::size_t firstCell(std::size_t character) const;
  // The character that cell `cell` shows (a part of).
  std::size_t characterOf(std::size_t cell) const;
  // Where cell `cell` starts; for cells().size(), where a next one would,
  // which after a full row is past its last column.
  Place start(std::size_t cell) const;
  // Where the cursor stands before cell `cell`: where it starts, or the next
  // row's start for a place past a row's last column.
  Place cursorPlace(std::size_t cell) const;
  // The first cell on row `row` or after it.
  std::size_t firstCellOfRow(int row) const;
  // The row the cursor stands on at the end.
  int lastRow() const { return cursorPlace(cells_.size()).row; }

 private:
  void layOutFrom(std::size_t character);

  int columns_;
  bool wraps_;
  std::wstring text_;
  std::vector<Cell> cells_;
  // The first cell of each character, and cells_.size() after them.
  std::vector<std::size_t> firstCell_{0};
};

// The row that cell `cell` (or, for written.size(), the place after the
// last) comes to when a terminal that lays rows out again (tmux, VTE,
// kitty...) lays out `written`, cells written from a row's start on, for
// rows `columns` wide: it wraps them as it wraps what is written, but keeps
// a character wider than a row whole, alone in its row.
int rowAfterReflow(std::span<const Cell> written, std::size_t cell,
                   int columns);

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_LAYOUT_H_
