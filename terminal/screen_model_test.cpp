// SPDX-License-Identifier: MIT
#include "terminal/screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace crpn {

namespace {

std::vector<bool> wraps(const ScreenModel& screen) {
  std::vector<bool> out;
  for (int row = 0; row + 1 < static_cast<int>(screen.rows().size()); ++row)
    out.push_back(screen.wrapsIntoNext(row));
  return out;
}

TEST(ScreenModel, WrapsSoftlyPastTheLastColumnOnly) {
  const struct {
    std::vector<std::string_view> writes;
    std::string_view text;
    std::vector<bool> wraps;
    int row;
    int column;
  } kCases[] = {
      {{"abcdefgh"}, "abcde\nfgh", {true, false}, 1, 3},
      {{"abcde", "fgh"}, "abcde\nfgh", {true, false}, 1, 3},
      {{"abcde\r\nfgh"}, "abcde\nfgh", {false, false}, 1, 3},
      // The wrap waits on the last column for a character to come.
      {{"abcde"}, "abcde", {false, false}, 0, 4},
      {{"abcd\xe4\xb8\xad"}, "abcd\n\xe4\xb8\xad", {true, false}, 1, 2},
      {{"abc\xe4\xb8\xad", "x"}, "abc\xe4\xb8\xad\nx", {true, false}, 1, 1},
      // Also right after a move: a wide character that does not fit.
      {{"abc", "\x1b[C", "\xe4\xb8\xad"},
       "abc\n\xe4\xb8\xad",
       {true, false},
       1,
       2},
      {{"ab\xe4\xb8\xad", "\x1b[3D", "c"},
       "ac\xe4\xb8\xad",
       {false, false},
       0,
       2},
      {{"e\xcc\x81", "x"}, "e\xcc\x81x", {false, false}, 0, 2},
      // Erasing the end of a row ends the line there.
      {{"abcdefgh\x1b[A\x1b[K"}, "abc\nfgh", {false, false}, 0, 3},
      {{"a\nb"}, "a\n b", {false, false}, 1, 2},
  };
  for (const auto& c : kCases) {
    ScreenModel screen(3, 5);
    std::string written;
    for (const std::string_view bytes : c.writes) {
      screen.feed(bytes);
      written += bytes;
    }
    SCOPED_TRACE(written);
    EXPECT_EQ(screen.text(), c.text);
    EXPECT_EQ(wraps(screen), c.wraps);
    EXPECT_EQ(screen.cursor().row, c.row);
    EXPECT_EQ(screen.cursor().column, c.column);
  }
}

TEST(ScreenModel, MovesTheCursorAndErases) {
  const struct {
    std::string_view moves;
    std::string_view text;
    int row;
    int column;
  } kCases[] = {
      {"\x1b[2A\x1b[3D", "abcd\nefgh\nijkl", 0, 1},
      {"\x1b[9A\x1b[9D", "abcd\nefgh\nijkl", 0, 0},
      {"\x1b[H\x1b[2B\x1b[C", "abcd\nefgh\nijkl", 2, 1},
      {"\x1b[9B\x1b[9C", "abcd\nefgh\nijkl", 3, 5},
      {"\x1b[A\x1b[2D\x1b[K", "abcd\nef\nijkl", 1, 2},
      {"\x1b[A\r\x1b[K", "abcd\n\nijkl", 1, 0},
      {"\x1b[2A\x1b[2D\x1b[J", "ab", 0, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.moves);
    ScreenModel screen(4, 6);
    screen.feed("abcd\r\nefgh\r\nijkl");
    screen.feed(c.moves);
    EXPECT_EQ(screen.text(), c.text);
    EXPECT_EQ(screen.cursor().row, c.row);
    EXPECT_EQ(screen.cursor().column, c.column);
  }
}

TEST(ScreenModel, CountsRowsScrolledOffTheTop) {
  ScreenModel screen(3, 4);
  screen.feed("1\r\n2\r\n3");
  EXPECT_EQ(screen.scrolledOff(), 0);
  screen.feed("\r\nabcdefghij");
  EXPECT_EQ(screen.scrolledOff(), 3);
  EXPECT_EQ(screen.text(), "abcd\nefgh\nij");
  EXPECT_EQ(wraps(screen), (std::vector<bool>{true, true}));
  // A reverse index at the top pushes the bottom row out, which is not
  // scrolling off.
  screen.feed("\x1b[H\x1bM");
  EXPECT_EQ(screen.scrolledOff(), 3);
  EXPECT_EQ(screen.text(), "\nabcd\nefgh");
  EXPECT_EQ(wraps(screen), (std::vector<bool>{false, true}));
  screen.feed("\x1b[3;1H\n");
  EXPECT_EQ(screen.scrolledOff(), 4);
  EXPECT_EQ(screen.text(), "abcd\nefgh");
  EXPECT_EQ(wraps(screen), (std::vector<bool>{true, false}));
}

// A shorter screen keeps the rows around the cursor, and the soft wraps
// stay with their rows.
TEST(ScreenModel, ResizesWithoutReflowing) {
  ScreenModel screen(4, 5);
  screen.feed("abcdefgh\r\nx\r\nyz");
  screen.resize(2, 3);
  EXPECT_EQ(screen.scrolledOff(), 2);
  EXPECT_EQ(screen.text(), "x\nyz");
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.cursor().column, 2);
  screen.feed("12");
  EXPECT_EQ(screen.scrolledOff(), 3);
  EXPECT_EQ(screen.text(), "yz1\n2");
  EXPECT_EQ(wraps(screen), (std::vector<bool>{true}));
}

TEST(ScreenModel, AnswersCursorPositionReports) {
  ScreenModel screen(3, 5);
  screen.feed("\x1b[2;3H\x1b[6n");
  EXPECT_EQ(screen.takeReplies(), "\x1b[2;3R");
  EXPECT_EQ(screen.takeReplies(), "");
}

}  // namespace

}  // namespace crpn
