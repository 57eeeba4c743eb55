// SPDX-License-Identifier: MIT
// The layout's cells against what a terminal makes of the same text: the
// characters shown, their widths and places; laid out a piece at a time as
// laid out whole.
#include "terminal/line_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal_text.h"
#include "tests/support/thread_locale.h"

namespace crpn {

namespace {

LineLayout laidOut(std::wstring_view text, int columns, bool wraps = true) {
  LineLayout layout(columns, wraps);
  layout.replaceFrom(0, text);
  return layout;
}

std::wstring shownText(const LineLayout& layout) {
  std::wstring shown;
  for (const Cell& cell : layout.cells()) shown += cell.character;
  return shown;
}

std::vector<int> widths(const LineLayout& layout) {
  std::vector<int> result;
  for (const Cell& cell : layout.cells()) result.push_back(cell.width);
  return result;
}

TEST(LineLayout, EachCharacterIsShownAsItselfAsCaretAndLetterOrAsItsCode) {
  const struct {
    const char* locale;
    std::wstring text;
    int columns;
    std::wstring_view shown;
    std::vector<int> widths;
  } kCases[] = {
      {"C.UTF-8", L"a\u00e4", 80, L"a\u00e4", {1, 1}},
      {"C.UTF-8", {L'\x01', L'\x7f'}, 80, L"^A^?", {1, 1, 1, 1}},
      {"C.UTF-8", {wchar_t{0x88}}, 80, L"^\u00c8", {1, 1}},  // C1
      {"C.UTF-8", {wchar_t{0xdcff}}, 80, L"\\U+DCFF", {1, 1, 1, 1, 1, 1, 1}},
      {"C.UTF-8", {kEscapedNul}, 80, L"\\U+DC00", {1, 1, 1, 1, 1, 1, 1}},
      {"C.UTF-8", L"\u65e5", 2, L"\u65e5", {2}},
      // Wider than the row: its code.
      {"C.UTF-8", L"\u65e5", 1, L"\\U+65E5", {1, 1, 1, 1, 1, 1, 1}},
      {"C.UTF-8", L"e\u0301", 80, L"e\u0301", {1, 0}},  // combining
      // No character of the C locale beyond ASCII can be shown.
      {"C", L"\u00e4", 80, L"\\U+00E4", {1, 1, 1, 1, 1, 1, 1}},
      {"C", {wchar_t{0x88}}, 80, L"\\U+0088", {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : kCases) {
    const ThreadLocaleForTest locale(c.locale);
    ASSERT_TRUE(locale.ok()) << c.locale;
    const LineLayout layout = laidOut(c.text, c.columns);
    EXPECT_EQ(shownText(layout), c.shown) << c.locale;
    EXPECT_EQ(widths(layout), c.widths) << c.locale;
  }
}

TEST(LineLayout, CellsWrapAsATerminalWrapsThem) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const struct {
    std::wstring_view text;
    int columns;
    std::vector<Place> places;  // of each cell
    Place cursorAtEnd;
  } kCases[] = {
      {L"> ab", 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {1, 0}},
      {L"> abc", 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}}, {1, 1}},
      // A wide character that does not fit goes whole to the next row.
      {L"> a\u65e5", 4, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}, {1, 2}},
      {L"> \u65e5", 4, {{0, 0}, {0, 1}, {0, 2}}, {1, 0}},
      // A combining character joins the cell before, also at a row's end.
      {L"> ae\u0301", 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {1, 0}},
      {L"> e\u0301x", 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 3}}, {1, 0}},
      {L"ab", 1, {{0, 0}, {1, 0}}, {2, 0}},
      {L"", 3, {}, {0, 0}},
  };
  for (const auto& c : kCases) {
    const LineLayout layout = laidOut(c.text, c.columns);
    std::vector<Place> places;
    for (const Cell& cell : layout.cells()) places.push_back(cell.place);
    EXPECT_EQ(places, c.places) << c.columns;
    EXPECT_EQ(layout.cursorPlace(layout.cells().size()), c.cursorAtEnd)
        << c.columns;
    EXPECT_EQ(layout.lastRow(), c.cursorAtEnd.row);
  }
}

TEST(LineLayout, OneRowWithoutEndNeverWraps) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  std::wstring text = L"> ";
  text.append(200, L'1');
  text += L"\u65e5";
  const LineLayout layout = laidOut(text, 10, false);
  int column = 0;
  for (const Cell& cell : layout.cells()) {
    EXPECT_EQ(cell.place, (Place{0, column}));
    column += cell.width;
  }
  EXPECT_EQ(column, 204);
  EXPECT_EQ(layout.cursorPlace(layout.cells().size()), (Place{0, 204}));
  // Wider than the row it is shown in, still as its code.
  EXPECT_EQ(shownText(laidOut(L"\u65e5", 1, false)), L"\\U+65E5");
}

// What was written in one row, as a terminal that lays rows out again lays
// it out for a narrower window: wrapped as it wraps what is written, a
// character wider than the row kept whole in a row of its own.
TEST(LineLayout, RowAfterReflowIsWhereTheTerminalWrapsTheCellsWritten) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const struct {
    std::wstring_view written;
    std::size_t cell;  // written.size() for the place after the last
    int columns;
    int row;
  } kCases[] = {
      {L"> abcd", 3, 3, 1},     {L"> abcd", 6, 4, 1},
      {L"> abcd", 6, 3, 2},     {L"> abcd", 6, 80, 0},
      {L"> a\u65e5", 3, 4, 1},  {L"> a\u65e5", 4, 4, 1},
      {L"> a\u65e5b", 5, 1, 5}, {L"> a\u65e5b", 4, 1, 4},
      {L"> e\u0301", 4, 3, 1},  {L"\u65e5x", 1, 1, 1},
  };
  for (const auto& c : kCases) {
    const LineLayout written = laidOut(c.written, 80);
    EXPECT_EQ(rowAfterReflow(written.cells(), c.cell, c.columns), c.row)
        << c.cell << " at " << c.columns << " columns";
  }
}

// Any series of changes, each laid out from the changed character on, and
// of widths, gives the cells that laying out the text at once gives.
TEST(LineLayout, LaidOutPieceByPieceAsLaidOutWhole) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const std::wstring_view kCharacters = L"a1 -\u65e5\u00e4e\u0301\x01\xdcff";
  std::mt19937 random(11);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  for (int run = 0; run < 40; ++run) {
    int columns = 1 + static_cast<int>(random() % 14);
    LineLayout layout(columns, true);
    std::wstring text;
    for (int step = 0; step < 200; ++step) {
      if (random() % 25 == 0) {
        columns = 1 + static_cast<int>(random() % 14);
        layout.setColumns(columns);
      } else {
        const std::size_t from = random() % (text.size() + 1);
        std::wstring tail = text.substr(std::min(
            text.size(), from + random() % 3));  // some characters dropped
        for (std::size_t n = random() % 3; n > 0; --n) {
          tail.insert(0, 1, kCharacters[random() % kCharacters.size()]);
        }
        if (text.size() > 60) tail.clear();
        text.resize(from);
        text += tail;
        layout.replaceFrom(from, tail);
      }
      const LineLayout whole = laidOut(text, columns);
      ASSERT_EQ(layout.text(), text);
      ASSERT_TRUE(std::equal(layout.cells().begin(), layout.cells().end(),
                             whole.cells().begin(), whole.cells().end()))
          << "run " << run << ", step " << step << ", " << columns
          << " columns";
      for (std::size_t i = 0; i <= text.size(); ++i) {
        const std::size_t cell = layout.firstCell(i);
        ASSERT_EQ(cell, whole.firstCell(i));
        ASSERT_EQ(layout.characterOf(cell), i);
      }
      for (int row = 0; row <= layout.lastRow() + 1; ++row) {
        const std::size_t first = layout.firstCellOfRow(row);
        ASSERT_TRUE(first == layout.cells().size() ||
                    layout.cells()[first].place.row >= row);
        ASSERT_TRUE(first == 0 || layout.cells()[first - 1].place.row < row);
      }
    }
  }
}

}  // namespace

}  // namespace crpn
