// SPDX-License-Identifier: MIT
#include "terminal/line_renderer.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "terminal/terminal_text.h"

namespace crpn {

namespace {

// In one row a character wider than the row's room shows as its code.
int layoutColumns(bool escapes, int columns) {
  return escapes ? columns : std::max(1, columns - 1);
}

Place after(Place place) { return {place.row, place.column + 1}; }

// The first character whose mark differs between `a` and `b`, or none.
std::optional<std::size_t> firstMarkChange(std::span<const MarkedSpan> a,
                                           std::span<const MarkedSpan> b) {
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i >= a.size()) return b[i].from;
    if (i >= b.size()) return a[i].from;
    if (a[i] == b[i]) continue;
    if (a[i].from != b[i].from) return std::min(a[i].from, b[i].from);
    return std::min(a[i].to, b[i].to);
  }
  return std::nullopt;
}

// The attributes: marks underlined (and red where colour may be used), so
// that they show on any background; the row below dim.
constexpr std::string_view kMarkedInColour = "\x1b[4;31m";
constexpr std::string_view kMarked = "\x1b[4m";
constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kPlain = "\x1b[m";

// The fewest rows for a row below.
constexpr int kRowsForBelow = 4;

}  // namespace

LineRenderer::LineRenderer(std::string& out, bool escapes, WindowSize size,
                           bool colour)
    : out_(out),
      escapes_(escapes),
      colour_(colour),
      size_{std::max(1, size.columns), std::max(1, size.rows)},
      layout_(layoutColumns(escapes, size_.columns), escapes),
      row_(size_.columns),
      belowLayout_(size_.columns, false) {}

void LineRenderer::forgetScreen() {
  drawn_ = 0;
  junkEnd_ = {};
  endSpaceShown_ = false;
  at_ = {};
  awaitsWrap_ = false;
  lowestRow_ = 0;
  scrolledOffRuns_.clear();
  drawnFrom_ = 0;
  edit_ = {};
  row_.start();
  forgetBelowShown();
}

void LineRenderer::start(bool promptShown) {
  layout_.replaceFrom(0, {});
  marked_.clear();
  belowLayout_.replaceFrom(0, {});
  belowLead_ = 0;
  belowHidden_ = false;
  promptSize_ = 0;
  cursor_ = 0;
  forgetScreen();
  promptShown_ = promptShown;
}

void LineRenderer::update(const Frame& frame) {
  const std::wstring_view shownPrompt = layout_.text().substr(0, promptSize_);
  std::size_t from = 0;
  std::wstring_view tail;
  std::wstring changedPrompt;
  if (frame.prompt == shownPrompt) {
    const std::size_t lineFrom =
        std::min({frame.changedFrom, frame.text.size(),
                  layout_.text().size() - promptSize_});
    from = promptSize_ + lineFrom;
    tail = frame.text.substr(lineFrom);
  } else {
    const auto differ = std::mismatch(frame.prompt.begin(), frame.prompt.end(),
                                      shownPrompt.begin(), shownPrompt.end());
    from = static_cast<std::size_t>(differ.first - frame.prompt.begin());
    changedPrompt.assign(frame.prompt.substr(from));
    changedPrompt += frame.text;
    tail = changedPrompt;
  }
  const bool changes = tail != layout_.text().substr(from);
  if (changes) noteEdit(from, tail);
  const std::size_t oldFirst = layout_.firstCell(from);
  const bool joinedBefore =
      oldFirst < layout_.cells().size() && layout_.cells()[oldFirst].width == 0;
  layout_.replaceFrom(from, tail);
  promptSize_ = frame.prompt.size();
  cursor_ = promptSize_ + std::min(frame.cursor, frame.text.size());
  if (changes) markChanged(from, joinedBefore);
  if (promptShown_ && !escapes_) {
    // The prompt stands in the row, to be drawn over.
    promptShown_ = false;
    row_.start(layout_.start(layout_.firstCell(promptSize_)).column);
  } else if (promptShown_) {
    // The terminal's cursor is where writing the prompt left it.
    promptShown_ = false;
    drawn_ = layout_.firstCell(promptSize_);
    junkEnd_ = layout_.start(drawn_);
    at_ = junkEnd_;
    awaitsWrap_ = at_.column >= size_.columns;
    if (awaitsWrap_) at_.column = size_.columns - 1;
    lowestRow_ = at_.row;
  }
  if (!frame.listed.empty()) list(frame);
}

void LineRenderer::noteEdit(std::size_t from, std::wstring_view tail) {
  // Only a change alone since the last drawing, the screen otherwise as
  // drawn, is one edit.
  const bool alone = edit_.kind == Edit::Kind::kNone &&
                     drawn_ == layout_.cells().size() && endSpaceShown_;
  edit_ = {};
  if (!alone || !escapes_) return;
  const std::wstring_view before = layout_.text().substr(from);
  const auto cells = layout_.cells();
  const std::size_t first = layout_.firstCell(from);
  if (tail.size() > before.size() && tail.ends_with(before)) {
    edit_ = {Edit::Kind::kInsert,  from, tail.size() - before.size(),
             layout_.start(first), 0,    layout_.start(cells.size())};
  } else if (before.size() > tail.size() && before.ends_with(tail)) {
    const std::size_t count = before.size() - tail.size();
    const std::size_t last = layout_.firstCell(from + count);
    int width = 0;
    for (std::size_t cell = first; cell < last; ++cell) {
      // A combining character takes no cell of its own to delete.
      if (cells[cell].width == 0) return;
      width += cells[cell].width;
    }
    edit_ = {Edit::Kind::kDelete,  from,  count,
             layout_.start(first), width, layout_.start(cells.size())};
  }
}

void LineRenderer::markChanged(std::size_t from, bool joinedBefore) {
  const auto cells = layout_.cells();
  std::size_t first = layout_.firstCell(from);
  if (joinedBefore || (first < cells.size() && cells[first].width == 0)) {
    // A combining character that went or came changes the cell before,
    // which holds it: that is written again, with what it holds.
    edit_ = {};
    while (first > 0) {
      --first;
      if (cells[first].width > 0) break;
    }
  }
  drawn_ = std::min(drawn_, first);
  // The space after the end is written again wherever the end now is.
  endSpaceShown_ = false;
}

void LineRenderer::list(const Frame& frame) {
  const std::size_t cursor = cursor_;
  finish();
  for (const std::string& row : frame.listed) {
    out_ += row;
    out_ += "\r\n";
  }
  forgetScreen();
  cursor_ = cursor;
}

void LineRenderer::setOutlook(std::span<const MarkedSpan> marked,
                              std::wstring_view lead, std::wstring_view below) {
  belowHidden_ = false;
  if (!escapes_) return;
  if (const std::optional<std::size_t> change =
          firstMarkChange(marked_, marked)) {
    // Drawn again from the first character whose mark changed, which may
    // lie before the key's own change; an insertion or deletion no longer
    // moves the rest of the row as it should look.
    marked_.assign(marked.begin(), marked.end());
    edit_ = {};
    const std::size_t lineSize = layout_.text().size() - promptSize_;
    markChanged(promptSize_ + std::min(*change, lineSize), false);
  }
  // Laid out again from its first changed character.
  std::wstring text(lead);
  text += below;
  const std::wstring_view shown = belowLayout_.text();
  const auto differ =
      std::mismatch(text.begin(), text.end(), shown.begin(), shown.end());
  if (differ.first != text.end() || differ.second != shown.end()) {
    const auto from = static_cast<std::size_t>(differ.first - text.begin());
    belowLayout_.replaceFrom(from, std::wstring_view(text).substr(from));
  }
  belowLead_ = lead.size();
}

void LineRenderer::hideBelow() {
  belowHidden_ = true;
  draw();
}

void LineRenderer::draw() {
  if (!escapes_) {
    row_.draw(layout_, layout_.firstCell(cursor_), out_);
    return;
  }
  drawLine();
  drawBelow(belowRow());
  setMarked(false);
  moveTo(layout_.cursorPlace(layout_.firstCell(cursor_)));
}

void LineRenderer::drawLine() {
  const Place cursor = layout_.cursorPlace(layout_.firstCell(cursor_));
  if (cursor.row < topRow()) scrollBackTo(cursor.row);
  if (belowShownRow_ >= 0 && belowShownRow_ <= layout_.lastRow()) {
    // The line has grown into the row below (by a wrap from the end space
    // before it): what the row shows is the line's to write over.
    junkEnd_ = std::max(junkEnd_, Place{belowShownRow_, size_.columns});
    forgetBelowShown();
  }
  if (!drawEdit()) drawChanged(cursor);
  edit_ = {};
}

void LineRenderer::forgetBelowShown() {
  belowShownRow_ = -1;
  belowShown_.clear();
}

int LineRenderer::belowRow() const {
  if (belowHidden_ || belowLayout_.text().size() == belowLead_ ||
      size_.rows < kRowsForBelow) {
    return -1;
  }
  const int row = layout_.lastRow() + 1;
  return row < size_.rows ? row : -1;
}

std::vector<Cell> LineRenderer::belowCells() const {
  // Never into the last column, where the terminal would wait to wrap.
  const int room = size_.columns - 1;
  const auto cells = belowLayout_.cells();
  const std::size_t leadEnd = belowLayout_.firstCell(belowLead_);
  const int leadWidth = belowLayout_.start(leadEnd).column;
  const int width = belowLayout_.start(cells.size()).column;
  std::vector<Cell> row;
  if (leadWidth >= room) return row;
  std::size_t from = leadEnd;
  // Cut from the left, by whole characters, the combining ones with them.
  while (from < cells.size() &&
         (width - cells[from].place.column > room - leadWidth ||
          cells[from].width == 0)) {
    ++from;
  }
  row.assign(cells.begin(), cells.begin() + static_cast<long>(leadEnd));
  const int cut =
      from < cells.size() ? cells[from].place.column - leadWidth : 0;
  for (std::size_t cell = from; cell < cells.size(); ++cell) {
    Cell placed = cells[cell];
    placed.place.column -= cut;
    row.push_back(placed);
  }
  return row;
}

void LineRenderer::drawBelow(int row) {
  if (belowShownRow_ >= 0 && belowShownRow_ != row) {
    moveTo({belowShownRow_, 0});
    out_ += "\x1b[K";
    forgetBelowShown();
  }
  if (row < 0) return;
  std::vector<Cell> cells = belowCells();
  if (row == belowShownRow_ && cells == belowShown_) return;
  std::size_t from = 0;
  if (row == belowShownRow_) {
    from = static_cast<std::size_t>(std::mismatch(cells.begin(), cells.end(),
                                                  belowShown_.begin(),
                                                  belowShown_.end())
                                        .first -
                                    cells.begin());
    // A combining character is written with the one it joins.
    while (from > 0 && from < cells.size() && cells[from].width == 0) --from;
  }
  const auto endColumn = [](const std::vector<Cell>& written) {
    return written.empty() ? 0
                           : written.back().place.column + written.back().width;
  };
  const int shownEnd = row == belowShownRow_ ? endColumn(belowShown_) : 0;
  // Always by a line feed from the line's last row, so that a terminal
  // that lays rows out again takes that row for the line's end (it may
  // have wrapped into this row before); at the window's bottom it scrolls
  // the screen once.
  moveTo({row - 1, 0});
  out_ += '\n';
  at_ = {row, 0};
  lowestRow_ = std::max(lowestRow_, row);
  setMarked(false);
  const int column =
      from < cells.size() ? cells[from].place.column : endColumn(cells);
  moveTo({row, column});
  if (from < cells.size()) {
    out_ += kDim;
    char bytes[MB_LEN_MAX];
    for (std::size_t cell = from; cell < cells.size(); ++cell) {
      out_.append(bytes, encodeCharacter(cells[cell].character, bytes));
    }
    out_ += kPlain;
  }
  at_ = {row, endColumn(cells)};
  if (shownEnd > at_.column) out_ += "\x1b[K";
  belowShownRow_ = row;
  belowShown_ = std::move(cells);
}

void LineRenderer::setMarked(bool marked) {
  if (marked == markedOn_) return;
  out_ += marked ? (colour_ ? kMarkedInColour : kMarked) : kPlain;
  markedOn_ = marked;
}

int LineRenderer::topRow() const {
  return std::max(0, lowestRow_ - (size_.rows - 1));
}

void LineRenderer::scrollBackTo(int row) {
  // The cursor's row has scrolled off the top: the screen is scrolled back
  // (reverse index on the top row) and the rows it brings in drawn again;
  // those at the bottom go.
  const int top = topRow();
  moveTo({top, 0});
  for (int r = row; r < top; ++r) out_ += "\x1bM";
  // To a terminal that lays rows out again, the rows that had scrolled off
  // are now a line of their own, and the line goes on from the rows
  // brought in.
  const int drawnFromRow =
      layout_.cursorPlace(layout_.firstCell(drawnFrom_)).row;
  if (top > drawnFromRow) {
    scrolledOffRuns_.push_back((top - drawnFromRow) * size_.columns);
  }
  drawnFrom_ = layout_.characterOf(layout_.firstCellOfRow(row));
  lowestRow_ -= top - row;
  at_ = {row, 0};
  drawn_ = std::min(drawn_, layout_.firstCellOfRow(row));
  junkEnd_ = std::min(junkEnd_, Place{lowestRow_ + 1, 0});
  endSpaceShown_ = false;
}

bool LineRenderer::drawEdit() {
  // Insert or delete character moves the rest of the row, where the line
  // ends in the edit's row and goes on past it.
  if (edit_.kind == Edit::Kind::kNone) return false;
  const auto cells = layout_.cells();
  const std::size_t first = layout_.firstCell(edit_.at);
  if (drawn_ != first || first >= cells.size()) return false;
  const Place end = layout_.start(cells.size());
  const int row = edit_.place.row;
  if (cells[first].place != edit_.place || end.row != row ||
      edit_.end.row != row || end.column >= size_.columns ||
      edit_.end.column >= size_.columns || row < topRow() ||
      junkEnd_ > edit_.end) {
    return false;
  }
  if (edit_.kind == Edit::Kind::kInsert) {
    const std::size_t last = layout_.firstCell(edit_.at + edit_.count);
    if (last >= cells.size() || cells[last].width == 0) return false;
    int width = 0;
    for (std::size_t cell = first; cell < last; ++cell) {
      if (cells[cell].width == 0) return false;
      width += cells[cell].width;
    }
    moveTo(edit_.place);
    csi(width, '@');
    for (std::size_t cell = first; cell < last; ++cell) writeCell(cell);
  } else {
    if (cells[first].width == 0) return false;
    moveTo(edit_.place);
    csi(edit_.width, 'P');
  }
  drawn_ = cells.size();
  endSpaceShown_ = true;
  junkEnd_ = end;
  return true;
}

Place LineRenderer::writePlace(std::size_t cell) const {
  const auto cells = layout_.cells();
  if (cell >= cells.size()) return layout_.cursorPlace(cells.size());
  const Place place = cells[cell].place;
  if (cell > 0) {
    // A wide character that did not fit leaves the rest of the row before
    // it, which is erased as it is written from there.
    const Cell& previous = cells[cell - 1];
    const Place end{previous.place.row, previous.place.column + previous.width};
    if (place.row > end.row && end.column < size_.columns) return end;
  }
  return place;
}

void LineRenderer::drawChanged(Place cursor) {
  const auto cells = layout_.cells();
  const std::size_t end = cells.size();
  const Place endPlace = layout_.cursorPlace(end);
  // The rows the screen shows now, and those it shows once drawn down to
  // the cursor's row.
  const int shownTop = topRow();
  const int bottom =
      std::max(shownTop, cursor.row - (size_.rows - 1)) + size_.rows - 1;
  if (drawn_ >= end && (endSpaceShown_ || endPlace.row > bottom) &&
      junkEnd_ <= endPlace) {
    return;
  }
  std::size_t from =
      std::max(std::min(drawn_, end), layout_.firstCellOfRow(shownTop));
  // Into a row that the screen does not have yet the only way is writing
  // on from the end of the row before.
  while (from > 0 && writePlace(from).row > lowestRow_) {
    --from;
    while (from > 0 && cells[from].width == 0) --from;
  }
  Place place = writePlace(from);
  if (place.row < shownTop) place = from < end ? cells[from].place : endPlace;
  moveTo(place);
  std::size_t cell = from;
  for (; cell < end && cells[cell].place.row <= bottom; ++cell) writeCell(cell);
  if (cell < end) {
    // The window ends here: the rest of its last row is erased.
    if (!awaitsWrap_ && junkEnd_ > at_) out_ += "\x1b[K";
    drawn_ = cell;
    junkEnd_ = awaitsWrap_ ? Place{at_.row, size_.columns} : at_;
    endSpaceShown_ = false;
  } else if (endPlace.row <= bottom) {
    writeEndSpace();
    drawn_ = end;
  } else {
    // The row after the last is not on the screen yet.
    drawn_ = end;
    junkEnd_ = layout_.start(end);
    endSpaceShown_ = false;
  }
}

void LineRenderer::writeEndSpace() {
  // A space after the end: the cursor then stands on a cell of the line,
  // which a terminal that lays rows out again keeps it on; after a full
  // row the space also takes the cursor to the next row as the terminal
  // wraps.
  const Place endPlace = layout_.cursorPlace(layout_.cells().size());
  if (at_ != endPlace &&
      !(awaitsWrap_ && endPlace.column == 0 && endPlace.row == at_.row + 1)) {
    moveTo(endPlace);
  }
  setMarked(false);
  bool belowErased = false;
  out_ += ' ';
  lowestRow_ = std::max(lowestRow_, endPlace.row);
  at_ = after(endPlace);
  awaitsWrap_ = at_.column >= size_.columns;
  if (awaitsWrap_) at_.column = size_.columns - 1;
  if (junkEnd_ > after(endPlace)) {
    if (!awaitsWrap_) {
      belowErased = junkEnd_.row != endPlace.row;
      out_ += belowErased ? "\x1b[J" : "\x1b[K";
    } else if (endPlace.row < lowestRow_) {
      // From the next row's start, where the line has ended (an erase
      // there ends the row before, as the line does).
      moveTo({endPlace.row + 1, 0});
      out_ += "\x1b[J";
      belowErased = true;
    }
  }
  if (belowErased && belowShownRow_ > endPlace.row) {
    forgetBelowShown();
  }
  // The space is a blank: what is left on the screen ends before it.
  junkEnd_ = endPlace;
  endSpaceShown_ = true;
}

void LineRenderer::writeCell(std::size_t cell) {
  const Cell& written = layout_.cells()[cell];
  // A wide character that does not fit goes whole to the next row, and the
  // cells it leaves at the row's end are cleared of what was there.
  if (written.place.row > at_.row && !awaitsWrap_) out_ += "\x1b[K";
  const std::size_t character = layout_.characterOf(cell);
  bool marked = false;
  if (character >= promptSize_ && !marked_.empty()) {
    const std::size_t inLine = character - promptSize_;
    const auto next = std::upper_bound(
        marked_.begin(), marked_.end(), inLine,
        [](std::size_t c, const MarkedSpan& span) { return c < span.from; });
    marked = next != marked_.begin() && inLine < std::prev(next)->to;
  }
  setMarked(marked);
  char bytes[MB_LEN_MAX];
  out_.append(bytes, encodeCharacter(written.character, bytes));
  at_ = {written.place.row, written.place.column + written.width};
  awaitsWrap_ = at_.column >= size_.columns;
  if (awaitsWrap_) at_.column = size_.columns - 1;
  lowestRow_ = std::max(lowestRow_, at_.row);
}

void LineRenderer::csi(int count, char final) {
  out_ += "\x1b[";
  if (count != 1) out_ += std::to_string(count);
  out_ += final;
}

void LineRenderer::moveTo(Place target) {
  if (awaitsWrap_) {
    // From where the terminal waits to wrap, moves are counted from the
    // row's start. In one column the carriage return does not move the
    // cursor, and some terminals then still wait to wrap; a move left ends
    // the wait.
    out_ += '\r';
    if (size_.columns == 1) out_ += "\x1b[D";
    at_.column = 0;
    awaitsWrap_ = false;
  }
  if (target.row < at_.row) {
    csi(at_.row - target.row, 'A');
  } else if (target.row > at_.row) {
    csi(target.row - at_.row, 'B');
  }
  const int from = at_.column;
  const int to = target.column;
  if (to == 0 && from != 0) {
    out_ += '\r';
  } else if (to == from - 1) {
    out_ += '\b';
  } else if (to < from) {
    // Back, or from the row's start where that is shorter.
    const std::string back = "\x1b[" + std::to_string(from - to) + "D";
    const std::string again =
        "\r\x1b[" + (to == 1 ? std::string() : std::to_string(to)) + "C";
    out_ += back.size() <= again.size() ? back : again;
  } else if (to > from) {
    csi(to - from, 'C');
  }
  at_ = target;
}

void LineRenderer::finish() {
  cursor_ = layout_.text().size();
  if (!escapes_) {
    draw();
    out_ += "\r\n";
    return;
  }
  // The row below stays until the line's end, and goes with it.
  drawLine();
  setMarked(false);
  const Place endPlace = layout_.cursorPlace(layout_.cells().size());
  moveTo(endPlace);
  const bool below = belowShownRow_ >= 0;
  if (endPlace.column == 0 && endPlace.row > 0) {
    // The row after a full one, which holds only the space that took the
    // cursor there: the line ends before it.
    out_ += below ? "\x1b[J" : "\x1b[K";
  } else {
    out_ += below ? "\r\n\x1b[J" : "\r\n";
  }
  forgetBelowShown();
}

int LineRenderer::rowsAboveCursorAfterReflow(int columns) const {
  int rows = 0;
  for (const int run : scrolledOffRuns_) rows += (run + columns - 1) / columns;
  const std::size_t first = layout_.firstCell(drawnFrom_);
  const std::size_t cursor = layout_.firstCell(cursor_);
  if (cursor < first) return rows;
  return rows + rowAfterReflow(layout_.cells().subspan(first), cursor - first,
                               columns);
}

void LineRenderer::resize(WindowSize size) {
  size.columns = std::max(1, size.columns);
  size.rows = std::max(1, size.rows);
  if (size.columns == size_.columns && size.rows == size_.rows) return;
  if (!escapes_) {
    size_ = size;
    layout_.setColumns(layoutColumns(false, size.columns));
    row_.resize(size.columns);
    return;
  }
  // The row below, which a terminal that lays rows out again has laid
  // out for the new width too, goes with the rest below the line and comes
  // back with the next setOutlook: such a terminal keeps the rows below
  // the cursor, so that a row drawn now, laid out again by a next, narrower
  // resize into more rows than the screen has above the cursor, would push
  // the cursor's own row off the top.
  belowHidden_ = true;
  const int rowsAbove = rowsAboveCursorAfterReflow(size.columns);
  const std::vector<Cell> written(layout_.cells().begin(),
                                  layout_.cells().end());
  size_ = size;
  layout_.setColumns(size.columns);
  // Whether a terminal that lays rows out again has laid them out as they
  // are laid out now: the line one line of its own to it, and every
  // character shown as before.
  const bool laidOutAlike =
      scrolledOffRuns_.empty() && drawnFrom_ == 0 &&
      std::equal(written.begin(), written.end(), layout_.cells().begin(),
                 layout_.cells().end(), [](const Cell& a, const Cell& b) {
                   return a.character == b.character && a.width == b.width;
                 });
  edit_ = {};
  endSpaceShown_ = false;
  awaitsWrap_ = false;
  out_ += '\r';
  if (!laidOutAlike && layout_.lastRow() < size.rows) {
    // Drawn again whole from its first row, which is as many rows above the
    // cursor as the terminal laid out there (fewer where the screen's top
    // stops the move).
    if (rowsAbove > 0) csi(rowsAbove, 'A');
    out_ += "\x1b[J";
    forgetScreen();
  } else {
    // The cursor's row drawn again, the rows above it left to the
    // terminal's own layout (where it lays rows out again, they are the
    // line's; else they stay as they were, cut at the new width, until
    // Ctrl-L).
    const Place cursor = layout_.cursorPlace(layout_.firstCell(cursor_));
    at_ = {cursor.row, 0};
    lowestRow_ = cursor.row;
    drawn_ = layout_.firstCellOfRow(cursor.row);
    // The row below has been laid out again too, somewhere below.
    forgetBelowShown();
    // Below it the terminal may show anything.
    junkEnd_ = {cursor.row + size.rows, 0};
  }
  draw();
}

void LineRenderer::writeLines(std::string_view lines) {
  for (const char c : lines) {
    if (c == '\n') out_ += '\r';
    out_ += c;
  }
}

void LineRenderer::redrawAll(std::string_view display) {
  out_ += escapes_ ? "\x1b[H\x1b[2J" : "\r\n";
  writeLines(display);
  forgetScreen();
  belowHidden_ = false;
  draw();
}

void LineRenderer::redrawLine(WindowSize size, std::string_view display) {
  size_ = {std::max(1, size.columns), std::max(1, size.rows)};
  layout_.setColumns(layoutColumns(escapes_, size_.columns));
  row_.resize(size_.columns);
  out_ += '\r';
  writeLines(display);
  forgetScreen();
  belowHidden_ = false;
  // Whatever is below the cursor goes.
  junkEnd_ = {size_.rows, 0};
  draw();
}

}  // namespace crpn
