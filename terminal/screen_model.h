// SPDX-License-Identifier: MIT
// A terminal emulator of any size for the line editor's tests: the bytes the
// editor writes go in, and its cells, cursor, soft wraps and replies come out,
// so that a test can compare what a user would see.
//
// The bytes are those at the device, where the tty's output processing has
// already been done: a lone "\n" is a line feed that keeps the column, as
// with ONLCR off, so callers that mean a new line write "\r\n".
#ifndef CRPN_TERMINAL_SCREEN_MODEL_H_
#define CRPN_TERMINAL_SCREEN_MODEL_H_

#include <string>
#include <string_view>
#include <vector>

struct VTerm;

namespace crpn {

class ScreenModel {
 public:
  struct Cursor {
    int row;
    int column;
  };

  // A blank screen in UTF-8 mode with the cursor at the top left.
  ScreenModel(int rows, int columns);
  ~ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  // What the program writes to the terminal; a character or sequence split
  // across calls is put together.
  void feed(std::string_view bytes);

  // Each row as UTF-8 text without its trailing blanks: a double-width
  // character appears once and an empty cell inside a row as a space.
  std::vector<std::string> rows() const;
  // The rows joined with '\n', without the empty rows at the bottom.
  std::string text() const;

  // The look of each cell of row `row`, one letter a column, without the
  // trailing plain ones: '.' plain, 'u' underlined, 'r' underlined and in a
  // colour, 'c' in a colour and not underlined, '?' anything else. (This
  // libvterm keeps no dim cells: a dim one is plain here.)
  std::string looks(int row) const;

  // Where the next character goes, counted from 0. After a character in the
  // last column the cursor stays on it with the wrap pending.
  Cursor cursor() const;

  // Whether row `row + 1` continues row `row` because text ran past the last
  // column, rather than the program moving there. Erasing the end of `row`,
  // or a line feed in it, ends the continuation, as in a terminal that
  // reflows.
  bool wrapsIntoNext(int row) const;

  // Changes the size as a window would. libvterm 0.1.4 does not reflow rows
  // (unlike tmux): a narrower screen cuts each row off and a shorter one drops
  // rows from the top when the cursor would fall below the bottom, counting
  // them in scrolledOff().
  void resize(int rows, int columns);

  // The bytes the terminal has sent back since the last call, such as the
  // answer to ESC [ 6 n, for a test to give to the program as input.
  std::string takeReplies();

  // How many rows have gone off the top of the screen so far.
  int scrolledOff() const { return scrolledOff_; }

 private:
  struct Callbacks;

  // The screen. libvterm 0.1.4 keeps no record of soft wraps, and its screen
  // layer takes the state callbacks that could see them, so a second
  // terminal without a screen follows the same bytes to find them.
  VTerm* terminal_;
  VTerm* wrapTracker_;
  int scrolledOff_ = 0;

  // continued_[r]: row r continues row r - 1.
  std::vector<bool> continued_;
  // Where the tracker last put a character, and whether the cursor has not
  // been moved since: a character then at column 0 came there by a wrap.
  bool sinceGlyph_ = false;
  int lastGlyphRow_ = 0;
  int lastGlyphColumn_ = 0;
  int lastGlyphWidth_ = 0;
  bool scrolledSinceGlyph_ = false;
  // Where the tracker's cursor was last moved to.
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  // Rows the screen dropped from the top in the resize going on.
  int droppedByResize_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_SCREEN_MODEL_H_
