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
#ifndef CRPN_TERMINAL_LINE_RENDERER_H_
#define CRPN_TERMINAL_LINE_RENDERER_H_

#include <cstddef>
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
  LineRenderer(std::string& out, bool escapes, WindowSize size);

  // A fresh line below what was written: at the start of a row, or (if
  // `promptShown`) after the prompt that the calculator's output has just
  // written there.
  void start(bool promptShown);
  // The frame to show. Several may come before one draw(); what changed
  // accumulates. With frame.listed not empty, the line as it stands is
  // finished, the rows are listed below it, and the prompt and the line are
  // drawn again below them.
  void update(const Frame& frame);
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
  // Lines ended by '\n' written as they are, each from its row's start.
  void writeLines(std::string_view lines);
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
  bool drawEdit();
  void drawChanged(Place cursor);
  // Where the terminal's cursor must be to write cell `cell` (or the space
  // after the line's end for the end), and whether the screen has it.
  Place writePlace(std::size_t cell) const;
  void writeCell(std::size_t cell);
  void writeEndSpace();
  void moveTo(Place target);
  void csi(int count, char final);

  std::string& out_;
  bool escapes_;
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
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_RENDERER_H_
