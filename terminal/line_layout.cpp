// SPDX-License-Identifier: MIT
#include "terminal/line_layout.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "terminal/terminal_text.h"

namespace crpn {

namespace {

bool canBeWritten(wchar_t character) {
  char bytes[MB_LEN_MAX];
  return encodeCharacter(character, bytes) > 0;
}

void appendNarrow(std::wstring_view text, std::vector<Cell>& cells) {
  for (const wchar_t c : text) cells.push_back({c, 1, {}});
}

void appendCaret(wchar_t shown, std::vector<Cell>& cells) {
  cells.push_back({L'^', 1, {}});
  cells.push_back({shown, 1, {}});
}

// Appends the cells that `character` is shown in, in rows `columns` wide:
// itself, or ^X for a control character (also the C1 ones), or its code
// (\U+DCxx for a byte that is no character, \U+XXXX for one that cannot be
// shown or that is wider than the row).
void appendShown(wchar_t character, int columns, std::vector<Cell>& cells) {
  if (isEscapedByte(character)) {
    appendNarrow(codeText(character), cells);
    return;
  }
  if (character < 0x20 || character == 0x7f) {
    appendCaret(static_cast<wchar_t>(character ^ 0x40), cells);
    return;
  }
  if (isC1Control(character)) {
    // As ^ and the character 0x40 above it, as terminal programs show
    // them (U+0088 as ^È), where the locale has that character.
    const auto shown = static_cast<wchar_t>(character + 0x40);
    if (wcwidth(shown) == 1 && canBeWritten(shown)) {
      appendCaret(shown, cells);
    } else {
      appendNarrow(codeText(character), cells);
    }
    return;
  }
  const int width = wcwidth(character);
  if (width < 0 || width > columns || !canBeWritten(character)) {
    appendNarrow(codeText(character), cells);
    return;
  }
  cells.push_back({character, width, {}});
}

}  // namespace

LineLayout::LineLayout(int columns, bool wraps)
    : columns_(std::max(1, columns)), wraps_(wraps) {}

void LineLayout::replaceFrom(std::size_t from, std::wstring_view tail) {
  from = std::min(from, text_.size());
  text_.resize(from);
  text_ += tail;
  layOutFrom(from);
}

void LineLayout::setColumns(int columns) {
  columns_ = std::max(1, columns);
  layOutFrom(0);
}

void LineLayout::layOutFrom(std::size_t character) {
  cells_.resize(firstCell_[character]);
  firstCell_.resize(character);
  // In one row nothing wraps.
  const int width = wraps_ ? columns_ : INT_MAX;
  Place next = start(cells_.size());
  for (std::size_t i = character; i < text_.size(); ++i) {
    firstCell_.push_back(cells_.size());
    const std::size_t first = cells_.size();
    appendShown(text_[i], columns_, cells_);
    for (std::size_t c = first; c < cells_.size(); ++c) {
      Cell& cell = cells_[c];
      if (cell.width > 0 && next.column + cell.width > width) {
        next = {next.row + 1, 0};
      }
      cell.place = next;
      next.column += cell.width;
    }
  }
  firstCell_.push_back(cells_.size());
}

std::size_t LineLayout::firstCell(std::size_t character) const {
  return firstCell_[std::min(character, text_.size())];
}

std::size_t LineLayout::characterOf(std::size_t cell) const {
  if (cell >= cells_.size()) return text_.size();
  // The last character whose first cell is at or before `cell` (every
  // character has a cell).
  const auto after =
      std::upper_bound(firstCell_.begin(), firstCell_.end() - 1, cell);
  return static_cast<std::size_t>(after - firstCell_.begin()) - 1;
}

Place LineLayout::start(std::size_t cell) const {
  if (cell < cells_.size()) return cells_[cell].place;
  if (cells_.empty()) return {0, 0};
  const Cell& last = cells_.back();
  return {last.place.row, last.place.column + last.width};
}

Place LineLayout::cursorPlace(std::size_t cell) const {
  const Place place = start(cell);
  if (wraps_ && place.column >= columns_) return {place.row + 1, 0};
  return place;
}

std::size_t LineLayout::firstCellOfRow(int row) const {
  const auto first = std::lower_bound(
      cells_.begin(), cells_.end(), row,
      [](const Cell& cell, int r) { return cell.place.row < r; });
  return static_cast<std::size_t>(first - cells_.begin());
}

int rowAfterReflow(std::span<const Cell> written, std::size_t cell,
                   int columns) {
  Place next;
  const auto place = [&](int width) {
    if (width > 0 && next.column > 0 && next.column + width > columns) {
      next = {next.row + 1, 0};
    }
  };
  const std::size_t before = std::min(cell, written.size());
  for (std::size_t i = 0; i < before; ++i) {
    place(written[i].width);
    next.column += written[i].width;
  }
  if (cell < written.size()) {
    place(written[cell].width);
  } else if (next.column >= columns) {
    ++next.row;
  }
  return next.row;
}

}  // namespace crpn
