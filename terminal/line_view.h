// The drawing of the line being edited. The prompt and the line are laid
// out as the terminal lays out what is written to it: each character in
// the cells it takes (a wide one that does not fit at a row's end goes
// whole to the next row, a combining one joins the cell before, one that
// cannot be shown appears as its code), wrapping at the window's width.
// Rows that only wrap are never ended with a line break, so that a
// terminal that lays wrapped rows out again for a new width (tmux, VTE,
// kitty...) joins them again. Only what changed is drawn again, from its
// first cell to the line's end, so that a key at the end of a long line
// costs what it costs on a short one; a line taller than the window is
// drawn in the rows the window shows, around the cursor. On a terminal that
// takes no escape sequences the line stays in one row and scrolls sideways
// in it.
#ifndef CRPN_TERMINAL_LINE_VIEW_H_
#define CRPN_TERMINAL_LINE_VIEW_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace crpn {

// One cell's worth of what is written: a character and the columns it
// takes (0 for one that joins the cell before).
struct Piece {
  wchar_t character;
  int width;
};

// Appends what `character` is drawn as in a row `columns` wide, in the
// current thread's locale: itself, or ^X for a control character (also the
// C1 ones), or its code (\U+DCxx for a byte that is no character, \U+XXXX
// for one that cannot be shown, or that is wider than the row).
void appendPieces(wchar_t character, int columns, std::vector<Piece>& pieces);

class LineView {
 public:
  // What is drawn is appended to `out`, which the caller writes out.
  // `escapes`: whether the terminal takes escape sequences.
  LineView(std::string& out, bool escapes, int columns, int rows);

  // A fresh line, the cursor to stand before the line's character `cursor`;
  // the terminal's cursor is at the start of a row or, if `promptShown`,
  // after the prompt that was written there.
  void start(std::wstring_view prompt, std::wstring_view line,
             std::size_t cursor, bool promptShown);
  // The prompt and the line, the line changed from character `from` on
  // (the prompt is compared with the one drawn), the cursor before the
  // line's character `cursor`. Nothing is written until draw().
  void update(std::wstring_view prompt, std::wstring_view line,
              std::size_t from, std::size_t cursor);
  void draw();
  // Draws the line to its end and leaves the cursor at the start of the
  // row below it, for what comes after the line.
  void finish();
  // Writes `text` (lines, each ended by "\r\n") as it is, after finish().
  void writeLines(std::string_view text) { out_ += text; }
  // The window's new size. A terminal that lays rows out again has done
  // so, keeping the cursor at its character; what is drawn from the
  // cursor's row on is drawn again at the next draw().
  // True if the line must be drawn again now (it is not, in one row).
  bool resize(int columns, int rows);
  int columns() const { return columns_; }

 private:
  struct Position {
    int row;
    int column;
  };
  // The text, the prompt and then the line, laid out again from its
  // character `from` on.
  void layOut(std::size_t from);
  // The whole text laid out again, for a new line or a new width.
  void layOutAfresh();
  void placeFrom(std::size_t piece);
  int layoutWidth() const;
  // Where piece `piece` starts, or, for the end, where the next would.
  Position positionOf(std::size_t piece) const;
  // The same, on the next row for a position past the row's end.
  Position cursorPlace(std::size_t piece) const;
  std::size_t firstPieceOfRow(int row) const;
  void moveTo(Position target);
  void writePiece(std::size_t piece);
  void drawWrapped();
  void drawInOneRow();

  std::string& out_;
  bool escapes_;
  int columns_;
  int rows_;
  // The prompt, then the line.
  std::wstring text_;
  std::size_t promptSize_ = 0;
  std::vector<Piece> pieces_;
  std::vector<Position> positions_;
  // The first piece of each character of the text, and one past the end.
  std::vector<std::size_t> firstPiece_;
  std::size_t cursorCharacter_ = 0;
  // The first piece that is not on the screen as it is now; none if all
  // are.
  static constexpr std::size_t kAllDrawn = static_cast<std::size_t>(-1);
  std::size_t changedFrom_ = 0;
  // Where the terminal's cursor is, in the line's rows and columns; past
  // the row's last column when the terminal waits to wrap.
  Position cursor_{0, 0};
  bool cursorAwaitsWrap_ = false;
  // The lowest of the line's rows that the screen shows: the rows above it
  // up to the window's height are on the screen, those above them scrolled
  // off.
  int lowestRow_ = 0;
  // In one row: the first column shown, and how many columns the last
  // drawing took.
  int firstColumnShown_ = 0;
  int columnsDrawn_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_VIEW_H_
