// SPDX-License-Identifier: MIT
#include "terminal/screen_model.h"

#include <vterm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace crpn {

namespace {

void appendUtf8(std::uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int columnsOf(const VTerm* terminal) {
  int rows = 0;
  int columns = 0;
  vterm_get_size(terminal, &rows, &columns);
  return columns;
}

}  // namespace

struct ScreenModel::Callbacks {
  static ScreenModel& model(void* user) {
    return *static_cast<ScreenModel*>(user);
  }

  static int pushLine(int, const VTermScreenCell*, void* user) {
    ++model(user).scrolledOff_;
    return 1;
  }

  static int putGlyph(VTermGlyphInfo* info, VTermPos pos, void* user) {
    ScreenModel& m = model(user);
    // A combining character comes again to its base's cell, which is no
    // wrap even at column 0.
    const bool sameCell = m.sinceGlyph_ && pos.row == m.lastGlyphRow_ &&
                          pos.col == m.lastGlyphColumn_ &&
                          !m.scrolledSinceGlyph_;
    // After a move, a character that did not fit in the cursor's row went
    // to the next one by a wrap too (which at the bottom scrolled the rows
    // up).
    const bool didNotFit =
        (pos.row == m.cursorRow_ + 1 || pos.row == m.cursorRow_) &&
        m.cursorColumn_ + info->width > columnsOf(m.wrapTracker_);
    if ((m.sinceGlyph_ || didNotFit) && pos.col == 0 && !sameCell &&
        pos.row > 0)
      m.continued_[static_cast<std::size_t>(pos.row)] = true;
    m.sinceGlyph_ = true;
    m.lastGlyphRow_ = pos.row;
    m.lastGlyphColumn_ = pos.col;
    m.lastGlyphWidth_ = info->width;
    m.scrolledSinceGlyph_ = false;
    return 1;
  }

  static int moveCursor(VTermPos pos, VTermPos, int, void* user) {
    ScreenModel& m = model(user);
    // Text moves the cursor once it is all written, to where its last
    // character left it: on that character when it reached the last column.
    const int after = m.lastGlyphColumn_ + m.lastGlyphWidth_;
    const int column =
        after < columnsOf(m.wrapTracker_) ? after : m.lastGlyphColumn_;
    if (pos.row != m.lastGlyphRow_ || pos.col != column) m.sinceGlyph_ = false;
    m.cursorRow_ = pos.row;
    m.cursorColumn_ = pos.col;
    return 1;
  }

  static int scrollRect(VTermRect rect, int downward, int rightward,
                        void* user) {
    ScreenModel& m = model(user);
    m.scrolledSinceGlyph_ = true;
    if (rightward != 0 || rect.start_col != 0 ||
        rect.end_col != columnsOf(m.wrapTracker_))
      return 1;
    // Moves the flags with their rows; rows scrolled in are fresh.
    const auto begin = m.continued_.begin() + rect.start_row;
    const auto end = m.continued_.begin() + rect.end_row;
    const int height = rect.end_row - rect.start_row;
    const int by = std::clamp(downward, -height, height);
    if (by > 0) {
      std::fill(std::move(begin + by, end, begin), end, false);
    } else if (by < 0) {
      std::fill(begin, std::move_backward(begin, end + by, end), false);
    }
    return 1;
  }

  static int erase(VTermRect rect, int, void* user) {
    ScreenModel& m = model(user);
    if (rect.end_col != columnsOf(m.wrapTracker_)) return 1;
    const int last =
        std::min(rect.end_row, static_cast<int>(m.continued_.size()) - 1);
    for (int row = rect.start_row + 1; row <= last; ++row)
      m.continued_[static_cast<std::size_t>(row)] = false;
    return 1;
  }

  static int resize(int rows, int, VTermPos* delta, void* user) {
    ScreenModel& m = model(user);
    // Follows the screen, which has already dropped its top rows, so that
    // the tracker's cursor stays on the same text.
    auto& flags = m.continued_;
    const int dropped =
        std::min(m.droppedByResize_, static_cast<int>(flags.size()));
    flags.erase(flags.begin(), flags.begin() + dropped);
    flags.resize(static_cast<std::size_t>(rows), false);
    delta->row -= dropped;
    m.sinceGlyph_ = false;
    return 1;
  }

  static void discard(const char*, std::size_t, void*) {}

  static constexpr VTermScreenCallbacks kScreen = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = nullptr,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = pushLine,
      .sb_popline = nullptr,
  };

  static constexpr VTermStateCallbacks kTracker = {
      .putglyph = putGlyph,
      .movecursor = moveCursor,
      .scrollrect = scrollRect,
      .moverect = nullptr,
      .erase = erase,
      .initpen = nullptr,
      .setpenattr = nullptr,
      .settermprop = nullptr,
      .bell = nullptr,
      .resize = resize,
      .setlineinfo = nullptr,
  };
};

ScreenModel::ScreenModel(int rows, int columns)
    : terminal_(vterm_new(rows, columns)),
      wrapTracker_(vterm_new(rows, columns)),
      continued_(static_cast<std::size_t>(rows), false) {
  vterm_set_utf8(terminal_, 1);
  VTermScreen* screen = vterm_obtain_screen(terminal_);
  vterm_screen_set_callbacks(screen, &Callbacks::kScreen, this);
  vterm_screen_reset(screen, 1);

  vterm_set_utf8(wrapTracker_, 1);
  // The tracker answers queries too; the screen's answers are the ones kept.
  vterm_output_set_callback(wrapTracker_, Callbacks::discard, nullptr);
  VTermState* state = vterm_obtain_state(wrapTracker_);
  vterm_state_set_callbacks(state, &Callbacks::kTracker, this);
  vterm_state_reset(state, 1);
}

ScreenModel::~ScreenModel() {
  vterm_free(wrapTracker_);
  vterm_free(terminal_);
}

void ScreenModel::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
  // A byte at a time: the tracker tells of a move once for all the bytes
  // written at once, and a character after a move must not look as if it
  // followed the one before.
  for (const char byte : bytes) {
    // A line feed ends its row (tmux clears the row's wrap there): the row
    // below no longer continues it.
    if (byte == '\n') {
      VTermPos pos{};
      vterm_state_get_cursorpos(vterm_obtain_state(wrapTracker_), &pos);
      const auto below = static_cast<std::size_t>(pos.row) + 1;
      if (below < continued_.size()) continued_[below] = false;
    }
    vterm_input_write(wrapTracker_, &byte, 1);
  }
}

std::vector<std::string> ScreenModel::rows() const {
  int height = 0;
  int width = 0;
  vterm_get_size(terminal_, &height, &width);
  const VTermScreen* screen = vterm_obtain_screen(terminal_);
  std::vector<std::string> out;
  for (int row = 0; row < height; ++row) {
    std::string line;
    for (int column = 0; column < width;) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
      if (cell.chars[0] == 0) line += ' ';
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
        appendUtf8(cell.chars[i], line);
      column += std::max(1, static_cast<int>(cell.width));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(std::move(line));
  }
  return out;
}

std::string ScreenModel::looks(int row) const {
  int height = 0;
  int width = 0;
  vterm_get_size(terminal_, &height, &width);
  const VTermScreen* screen = vterm_obtain_screen(terminal_);
  std::string out;
  for (int column = 0; column < width;) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
    // A wide character's look stands in each of its columns.
    const int columns = std::max(1, static_cast<int>(cell.width));
    column += columns;
    const bool coloured = !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
    const bool underlined = cell.attrs.underline != 0;
    char look = '?';
    if (!coloured && !underlined && !cell.attrs.bold && !cell.attrs.reverse &&
        !cell.attrs.italic && !cell.attrs.blink) {
      look = '.';
    } else if (underlined && !coloured) {
      look = 'u';
    } else if (underlined) {
      look = 'r';
    } else if (coloured) {
      look = 'c';
    }
    out.append(static_cast<std::size_t>(columns), look);
  }
  out.erase(out.find_last_not_of('.') + 1);
  return out;
}

std::string ScreenModel::text() const {
  std::vector<std::string> lines = rows();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

ScreenModel::Cursor ScreenModel::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &pos);
  return {pos.row, pos.col};
}

bool ScreenModel::wrapsIntoNext(int row) const {
  const auto next = static_cast<std::size_t>(row) + 1;
  return row >= 0 && next < continued_.size() && continued_[next];
}

void ScreenModel::resize(int rows, int columns) {
  const int before = scrolledOff_;
  vterm_set_size(terminal_, rows, columns);
  droppedByResize_ = scrolledOff_ - before;
  vterm_set_size(wrapTracker_, rows, columns);
  droppedByResize_ = 0;
}

std::string ScreenModel::takeReplies() {
  std::string out;
  char buffer[256];
  for (std::size_t n = 0;
       (n = vterm_output_read(terminal_, buffer, sizeof buffer)) > 0;)
    out.append(buffer, n);
  return out;
}

}  // namespace crpn
