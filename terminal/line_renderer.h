// SPDX-License-Identifier: MIT
// The drawing of the line being edited, the only writer of the terminal's
// output while a line is edited: it keeps what the screen shows of the
// frames given (the prompt and the line, laid out by LineLayout) and writes
// what the screen lacks of the newest, about what readline writes for the
// same key: a character typed at the end is that character, a space and a
// backspace (the space gives the cursor a cell of the line to stand on,
// which a terminal that lays rows out again for a new width keeps it on);
// one inserted or deleted in the line's last row moves the rest with insert
// or delete character; anything else is drawn from its first changed cell
// to the line's end. Rows that only wrap are never ended with a line break,
// so that a terminal that lays rows out again (tmux, VTE, kitty...) joins
// them. A line taller than the window is drawn in the rows the window
// shows around the cursor. Where the terminal takes no escape sequences,
// the line stays in one row that scrolls sideways (ScrolledRow).
//
// Besides the frames, it shows what the session makes of the line: its
// characters to mark (tokens that would fail) and one row below it (the
// registers as the line would leave them), which is never part of the
// line: it is reached by a line break after the line's last row, so that a
// terminal that lays rows out again keeps the two apart, and it is kept off
// the line's erases, so that a key costs a few bytes more for the row
// and no more.
#ifndef CRPN_TERMINAL_LINE_RENDERER_H_
#define CRPN_TERMINAL_LINE_RENDERER_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/frame.h"
#include "terminal/line_layout.h"
#include "terminal/scrolled_row.h"

namespace crpn {

class LineRenderer {
 public:
  // Bytes are appended to `out`, which the caller writes out. `escapes`:
  // whether the terminal takes ANSI escape sequences (terminal_type.h).
  // `colour`: marks may use colour (not where the user asks for none).
  LineRenderer(std::string& out, bool escapes, WindowSize size,
               bool colour = true);

  // A fresh line below what was written: at the start of a row, or (if
  // `promptShown`) after the prompt that the calculator's output has just
  // written there.
  void start(bool promptShown);
  // The frame to show. Several may come before one draw(); what changed
  // accumulates. With frame.listed not empty, the line as it stands is
  // finished, the rows are listed below it, and the prompt and the line are
  // drawn again below them.
  void update(const Frame& frame);
  // The line's characters to mark, and the row to show below it: `lead`,
  // then `below` cut from the left where the window is narrower (empty
  // for none); kept until the next call. Neither is shown where the
  // terminal takes no escape sequences, and the row not in a window of
  // fewer than four rows or where it and the line do not fit.
  void setOutlook(std::span<const MarkedSpan> marked, std::wstring_view lead,
                  std::wstring_view below);
  // The row below taken off the screen (a stop), until the next redraw or
  // setOutlook.
  void hideBelow();
  // Writes what the screen lacks of the frames given.
  void draw();
  // The line drawn to its end, the cursor left at the start of the row
  // below it.
  void finish();
  // The window's new size. A terminal that lays rows out again has done so,
  // keeping the cursor on its cell; where the line then fits the window it
  // is drawn again whole, from its first row, else from the cursor's row
  // on. In one row nothing is drawn until the next draw().
  void resize(WindowSize size);
  // Ctrl-L: the screen cleared (on fresh lines where the terminal takes no
  // escapes), `display` (lines, each ended by '\n') written at its top,
  // and the prompt and the line drawn again below it.
  void redrawAll(std::string_view display);
  // Back from a stop: the cursor is on a line of its own, where `display`
  // (lines, each ended by '\n', the registers), the prompt and the line are
  // drawn again from the start; the window may have another size by now.
  void redrawLine(WindowSize size, std::string_view display);
  // Lines ended by '\n' written as they are, each from its row's start,
  // below a finished line.
  void writeLines(std::string_view lines);
  WindowSize size() const { return size_; }

 private:
  // A single insertion or deletion of characters since the last draw.
  struct Edit {
    enum class Kind { kNone, kInsert, kDelete } kind = Kind::kNone;
    std::size_t at = 0;  // the first character inserted or deleted
    std::size_t count = 0;
    // Before it: where its first cell started, the columns deleted, and
    // where the line ended.
    Place place;
    int width = 0;
    Place end;
  };

  // The screen as it is for a line not drawn yet.
  void forgetScreen();
  void noteEdit(std::size_t from, std::wstring_view tail);
  // Cells from character `from` on are no longer on the screen; before the
  // change, a combining character was there if `joinedBefore`.
  void markChanged(std::size_t from, bool joinedBefore);
  void list(const Frame& frame);
  // The rows above the cursor once a terminal that lays rows out again has
  // laid out what was written for rows `columns` wide.
  int rowsAboveCursorAfterReflow(int columns) const;

  // The escape-sequence drawing.
  int topRow() const;
  void scrollBackTo(int row);
  // The line's part of draw().
  void drawLine();
  bool drawEdit();
  void drawChanged(Place cursor);
  // Where the terminal's cursor must be to write cell `cell` (or the space
  // after the line's end for the end), and whether the screen has it.
  Place writePlace(std::size_t cell) const;
  void writeCell(std::size_t cell);
  // The row below: where it goes (-1 for nowhere), its cells as cut for
  // the window, and its drawing, of what changed in it.
  int belowRow() const;
  // The screen shows no row below (it was erased or written over).
  void forgetBelowShown();
  std::vector<Cell> belowCells() const;
  void drawBelow(int row);
  // The terminal's attribute set for the marks, or for nothing.
  void setMarked(bool marked);
  void writeEndSpace();
  void moveTo(Place target);
  void csi(int count, char final);

  std::string& out_;
  bool escapes_;
  bool colour_;
  WindowSize size_;
  // The prompt, then the line.
  LineLayout layout_;
  std::size_t promptSize_ = 0;
  // The cursor, before this character of the layout's text.
  std::size_t cursor_ = 0;
  bool promptShown_ = false;
  Edit edit_;

  // What the screen shows, in the layout's rows and columns: cells
  // [0, drawn_) as laid out; from junkEnd_ on nothing but blanks, before it
  // what an earlier drawing left; whether the cell after the line's end
  // holds the space.
  std::size_t drawn_ = 0;
  Place junkEnd_;
  bool endSpaceShown_ = false;
  // Where the terminal's cursor is; past a row's last column it stays in
  // that column, awaiting the wrap.
  Place at_;
  bool awaitsWrap_ = false;
  // The lowest of the line's rows that the screen shows: the rows above it
  // up to the window's height are on the screen, those above them scrolled
  // off.
  int lowestRow_ = 0;
  // What a terminal that lays rows out again holds above the line as now
  // drawn: the columns of each run of rows that scrolled off the top
  // before the rows below were scrolled back over them (each a line of its
  // own to it), and the character that the rows drawn since begin with.
  std::vector<int> scrolledOffRuns_;
  std::size_t drawnFrom_ = 0;

  ScrolledRow row_;

  // The marks (sorted, apart), and whether the terminal writes marked.
  std::vector<MarkedSpan> marked_;
  bool markedOn_ = false;
  // The row below as asked for, laid out in one row without end.
  LineLayout belowLayout_;
  std::size_t belowLead_ = 0;
  bool belowHidden_ = false;
  // The line's row where the screen shows the row below (-1 for none), and
  // its cells as written.
  int belowShownRow_ = -1;
  std::vector<Cell> belowShown_;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_RENDERER_H_
