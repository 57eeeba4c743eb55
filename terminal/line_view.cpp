#include "terminal/line_view.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>

#include "terminal/terminal_text.h"

namespace crpn {

namespace {

constexpr wchar_t kEscapedBytes = 0xDC00;

void appendAscii(std::string_view text, std::vector<Piece>& pieces) {
  for (const char c : text) pieces.push_back({static_cast<wchar_t>(c), 1});
}

void appendCode(wchar_t character, std::vector<Piece>& pieces) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  const unsigned long code = static_cast<std::uint32_t>(character);
  std::string text = "\\U+";
  int shift = 12;
  while (shift < 28 && (code >> (shift + 4)) != 0) shift += 4;
  for (; shift >= 0; shift -= 4) text += kHexDigits[(code >> shift) & 0xfU];
  appendAscii(text, pieces);
}

bool canBeWritten(wchar_t character) {
  char bytes[MB_LEN_MAX];
  return encodeCharacter(character, bytes) > 0;
}

std::string_view csi(std::string& scratch, int count, char final) {
  scratch = "\x1b[";
  if (count != 1) scratch += std::to_string(count);
  scratch += final;
  return scratch;
}

}  // namespace

void appendPieces(wchar_t character, int columns, std::vector<Piece>& pieces) {
  if (character >= kEscapedBytes && character <= kEscapedBytes + 0xff) {
    appendCode(character, pieces);
    return;
  }
  if (character < 0x20 || character == 0x7f) {
    pieces.push_back({L'^', 1});
    pieces.push_back({static_cast<wchar_t>(character ^ 0x40), 1});
    return;
  }
  if (character >= 0x80 && character <= 0x9f) {
    // As ^ and the character 0x40 above it, as terminal programs show
    // them (U+0088 as ^È), where the locale has that character.
    const auto shown = static_cast<wchar_t>(character + 0x40);
    if (wcwidth(shown) == 1 && canBeWritten(shown)) {
      pieces.push_back({L'^', 1});
      pieces.push_back({shown, 1});
    } else {
      appendCode(character, pieces);
    }
    return;
  }
  const int width = wcwidth(character);
  if (width < 0 || width > columns || !canBeWritten(character)) {
    appendCode(character, pieces);
    return;
  }
  pieces.push_back({character, width});
}

LineView::LineView(std::string& out, bool escapes, int columns, int rows)
    : out_(out),
      escapes_(escapes),
      columns_(std::max(1, columns)),
      rows_(std::max(1, rows)) {}

int LineView::layoutWidth() const {
  // In one row nothing wraps.
  return escapes_ ? columns_ : INT_MAX / 4;
}

void LineView::layOutAfresh() {
  pieces_.clear();
  positions_.clear();
  firstPiece_.clear();
  layOut(0);
}

void LineView::start(std::wstring_view prompt, std::wstring_view line,
                     std::size_t cursor, bool promptShown) {
  text_.assign(prompt);
  text_ += line;
  promptSize_ = prompt.size();
  cursorCharacter_ = promptSize_ + std::min(cursor, line.size());
  layOutAfresh();
  lowestRow_ = 0;
  firstColumnShown_ = 0;
  columnsDrawn_ = 0;
  cursor_ = {0, 0};
  cursorAwaitsWrap_ = false;
  changedFrom_ = 0;
  if (promptShown && escapes_) {
    // The terminal's cursor is where writing the prompt left it.
    changedFrom_ = firstPiece_[promptSize_];
    cursor_ = positionOf(changedFrom_);
    cursorAwaitsWrap_ = cursor_.column >= columns_;
    if (cursorAwaitsWrap_) cursor_.column = columns_ - 1;
    lowestRow_ = cursor_.row;
  }
}

void LineView::update(std::wstring_view prompt, std::wstring_view line,
                      std::size_t from, std::size_t cursor) {
  std::size_t changed = promptSize_ + from;
  if (std::wstring_view(text_).substr(0, promptSize_) != prompt) {
    const auto mismatch =
        std::mismatch(prompt.begin(), prompt.end(), text_.begin(),
                      text_.begin() + static_cast<std::ptrdiff_t>(promptSize_));
    changed = static_cast<std::size_t>(mismatch.first - prompt.begin());
  }
  changed = std::min(changed, text_.size());
  const std::size_t lineFrom =
      changed < prompt.size() ? 0 : changed - prompt.size();
  text_.resize(changed);
  if (changed < prompt.size()) text_.append(prompt.substr(changed));
  promptSize_ = prompt.size();
  text_.append(line.substr(std::min(lineFrom, line.size())));
  cursorCharacter_ = promptSize_ + std::min(cursor, line.size());
  layOut(changed);
}

void LineView::layOut(std::size_t from) {
  from = std::min(from, firstPiece_.empty() ? 0 : firstPiece_.size() - 1);
  const std::size_t firstChanged =
      from < firstPiece_.size() ? firstPiece_[from] : 0;
  pieces_.resize(firstChanged);
  firstPiece_.resize(from);
  for (std::size_t i = from; i < text_.size(); ++i) {
    firstPiece_.push_back(pieces_.size());
    appendPieces(text_[i], columns_, pieces_);
  }
  firstPiece_.push_back(pieces_.size());
  placeFrom(firstChanged);
  changedFrom_ = std::min(changedFrom_, firstChanged);
}

void LineView::placeFrom(std::size_t piece) {
  positions_.resize(piece);
  const int width = layoutWidth();
  Position next = positionOf(piece);
  for (std::size_t i = piece; i < pieces_.size(); ++i) {
    const int w = pieces_[i].width;
    if (w > 0 && next.column + w > width) next = {next.row + 1, 0};
    positions_.push_back(next);
    next.column += w;
  }
}

LineView::Position LineView::positionOf(std::size_t piece) const {
  if (piece == 0) return {0, 0};
  const Position last = positions_[piece - 1];
  return {last.row, last.column + pieces_[piece - 1].width};
}

LineView::Position LineView::cursorPlace(std::size_t piece) const {
  Position place =
      piece < positions_.size() ? positions_[piece] : positionOf(piece);
  if (place.column >= layoutWidth()) place = {place.row + 1, 0};
  return place;
}

std::size_t LineView::firstPieceOfRow(int row) const {
  return static_cast<std::size_t>(
      std::lower_bound(positions_.begin(), positions_.end(), row,
                       [](const Position& p, int r) { return p.row < r; }) -
      positions_.begin());
}

void LineView::moveTo(Position target) {
  std::string scratch;
  if (target.row < cursor_.row) {
    out_ += csi(scratch, cursor_.row - target.row, 'A');
  } else if (target.row > cursor_.row) {
    out_ += csi(scratch, target.row - cursor_.row, 'B');
  }
  // From where the terminal waits to wrap, moves are counted from the
  // row's start.
  if (cursorAwaitsWrap_ || target.column == 0) {
    if (cursorAwaitsWrap_ || cursor_.column != 0) out_ += '\r';
    // In one column, or in two after a wide character, the cursor waits
    // on the row's first cell, where the carriage return does not move it,
    // and some terminals then still wait to wrap; a move left ends the
    // wait (and does nothing after a narrow character in two columns).
    if (cursorAwaitsWrap_ && columns_ <= 2) out_ += "\x1b[D";
    if (target.column > 0) out_ += csi(scratch, target.column, 'C');
  } else if (target.column > cursor_.column) {
    out_ += csi(scratch, target.column - cursor_.column, 'C');
  } else if (target.column < cursor_.column) {
    out_ += csi(scratch, cursor_.column - target.column, 'D');
  }
  cursor_ = target;
  cursorAwaitsWrap_ = false;
}

void LineView::writePiece(std::size_t piece) {
  // A wide character that does not fit goes whole to the next row, and
  // the cells it leaves at the row's end are cleared of what was there.
  if (positions_[piece].row > cursor_.row && !cursorAwaitsWrap_) {
    out_ += "\x1b[K";
  }
  char bytes[MB_LEN_MAX];
  out_.append(bytes, encodeCharacter(pieces_[piece].character, bytes));
  const Position at = positions_[piece];
  cursor_ = {at.row, at.column + pieces_[piece].width};
  cursorAwaitsWrap_ = cursor_.column >= columns_;
  if (cursorAwaitsWrap_) cursor_.column = columns_ - 1;
}

void LineView::draw() {
  if (escapes_) {
    drawWrapped();
  } else {
    drawInOneRow();
  }
}

void LineView::drawWrapped() {
  const std::size_t end = pieces_.size();
  const Position cursor = cursorPlace(firstPiece_[cursorCharacter_]);
  const Position endPlace = cursorPlace(end);
  int top = std::max(0, lowestRow_ - (rows_ - 1));
  std::size_t from = changedFrom_;
  if (cursor.row < top) {
    // The cursor's row has scrolled off the top: the screen is scrolled
    // back (reverse index on the top row) and its rows drawn again.
    moveTo({top, 0});
    for (int row = cursor.row; row < top; ++row) out_ += "\x1bM";
    lowestRow_ -= top - cursor.row;
    top = cursor.row;
    cursor_ = {top, 0};
    from = firstPieceOfRow(top);
  } else if (from != kAllDrawn) {
    from = std::max(std::min(from, end), firstPieceOfRow(top));
    // Drawing starts at the character before the first changed one: that
    // is the only way into a row that does not exist yet (writing on from
    // the end of the row before it), an erase that starts at a wrapped
    // row's first column would end the row before it in a line break, and
    // the cell before may hold a combining character that went.
    if (from > 0 && positions_[from - 1].row >= top) --from;
    while (from > 0 && from < end && pieces_[from].width == 0 &&
           positions_[from - 1].row >= top) {
      --from;
    }
    top = std::max(top, cursor.row - (rows_ - 1));
  }
  const int bottom = top + rows_ - 1;
  if (from != kAllDrawn) {
    moveTo(from < end ? positions_[from] : cursorPlace(from));
    std::size_t piece = from;
    for (; piece < end && positions_[piece].row <= bottom; ++piece) {
      writePiece(piece);
    }
    if (piece == end && endPlace.row <= bottom) {
      // A space at the end, where the cursor then stands on a cell of the
      // line: a terminal that lays rows out again for a new width keeps
      // the cursor on its cell, but has none to keep it on past the end.
      // After a full row the space also takes the cursor to the next row's
      // start as the terminal wraps, and the erase starts behind it.
      out_ += cursorAwaitsWrap_ ? " \x1b[J" : "\x1b[J ";
      const int after = endPlace.column + 1;
      cursor_ = {endPlace.row, std::min(after, columns_ - 1)};
      cursorAwaitsWrap_ = after >= columns_;
      changedFrom_ = kAllDrawn;
    } else if (piece == end) {
      changedFrom_ = end;  // the row after the last is not shown yet
    } else {
      if (!cursorAwaitsWrap_) out_ += "\x1b[K";
      changedFrom_ = piece;
    }
    lowestRow_ = std::max(lowestRow_, cursor_.row);
  }
  moveTo(cursor);
}

void LineView::drawInOneRow() {
  const int room = std::max(1, columns_ - 1);
  const std::size_t end = pieces_.size();
  const int cursorColumn = positionOf(firstPiece_[cursorCharacter_]).column;
  const int lastColumn = positionOf(end).column;
  if (lastColumn <= room) {
    firstColumnShown_ = 0;
  } else if (cursorColumn < firstColumnShown_ ||
             cursorColumn >= firstColumnShown_ + room) {
    firstColumnShown_ = std::max(0, cursorColumn - room / 2);
  }
  const auto firstShown = std::lower_bound(
      positions_.begin(), positions_.end(), firstColumnShown_,
      [](const Position& p, int column) { return p.column < column; });
  const auto first = static_cast<std::size_t>(firstShown - positions_.begin());
  std::string row = "\r";
  const int left = first < end ? positions_[first].column : lastColumn;
  int shown = 0;
  std::size_t cursorPiece = firstPiece_[cursorCharacter_];
  std::string untilCursor = "\r";
  char bytes[MB_LEN_MAX];
  for (std::size_t piece = first; piece < end; ++piece) {
    const int right = positions_[piece].column + pieces_[piece].width - left;
    if (right > room) break;
    const std::string_view encoded(
        bytes, encodeCharacter(pieces_[piece].character, bytes));
    row += encoded;
    if (piece < cursorPiece) untilCursor += encoded;
    shown = right;
  }
  if (shown < columnsDrawn_)
    row.append(static_cast<std::size_t>(columnsDrawn_ - shown), ' ');
  columnsDrawn_ = shown;
  out_ += row;
  out_ += untilCursor;
  changedFrom_ = kAllDrawn;
}

void LineView::finish() {
  cursorCharacter_ = text_.size();
  if (!escapes_) {
    draw();
    out_ += "\r\n";
    return;
  }
  draw();
  const Position endPlace = cursorPlace(pieces_.size());
  if (endPlace.column == 0 && endPlace.row > 0) {
    // The row after a full one, which holds only the space that took the
    // cursor there: the line ends before it.
    out_ += "\x1b[K";
  } else {
    out_ += "\r\n";
  }
}

bool LineView::resize(int columns, int rows) {
  columns_ = std::max(1, columns);
  rows_ = std::max(1, rows);
  layOutAfresh();
  if (!escapes_) {
    changedFrom_ = kAllDrawn;
    return false;
  }
  // The terminal has laid the rows above the cursor out again for the new
  // width; from the cursor's row on the line is drawn again.
  const Position cursor = cursorPlace(firstPiece_[cursorCharacter_]);
  cursor_ = cursor;
  cursorAwaitsWrap_ = false;
  lowestRow_ = cursor.row;
  changedFrom_ = firstPieceOfRow(cursor.row);
  return true;
}

}  // namespace crpn
