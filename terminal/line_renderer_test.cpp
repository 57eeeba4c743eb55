// SPDX-License-Identifier: MIT
// The drawing on a terminal emulator: what the screen shows after each
// frame must be the prompt and the line as a terminal lays them out, rows
// that only wrap must join, and the cursor must stand at its character; a
// key costs about the bytes readline writes for it. Most tests hand the
// renderer frames worked out here; those of keys that the editor turns
// into frames (Ctrl-C, Tab, the search, undo) drive the editor.
#include "terminal/line_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/line_editor.h"
#include "terminal/screen_model.h"
#include "terminal/terminal_text.h"
#include "tests/support/thread_locale.h"

namespace crpn {

namespace {

using enum EditKey;

constexpr std::string_view kNames[] = {"sqrt", "push", "pop", "pow", "pi"};

std::string utf8(std::wstring_view text) {
  std::string bytes;
  char encoded[MB_LEN_MAX];
  for (const wchar_t c : text)
    bytes.append(encoded, encodeCharacter(c, encoded));
  return bytes;
}

// The rows that `text` takes on a terminal `columns` wide, worked out here
// one character at a time: a character that does not fit goes to the next
// row whole, a combining one stays with the one before; and the row and
// column where the character `cursor` starts.
struct Layout {
  std::vector<std::string> rows;
  int cursorRow = 0;
  int cursorColumn = 0;
};

Layout layOut(std::wstring_view given, std::size_t cursor, int columns) {
  // In one column a wide character shows as its code.
  std::wstring text;
  std::size_t at = given.size();
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i == cursor) at = text.size();
    if (wcwidth(given[i]) > columns) {
      wchar_t code[16];
      static_cast<void>(std::swprintf(code, 16, L"\\U+%04X",
                                      static_cast<unsigned>(given[i])));
      text += code;
    } else {
      text += given[i];
    }
  }
  cursor = cursor >= given.size() ? text.size() : at;
  Layout layout;
  std::wstring row;
  int column = 0;
  const auto place = [&](int& r, int& c) {
    r = static_cast<int>(layout.rows.size());
    c = column;
    if (c >= columns) {
      ++r;
      c = 0;
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int width = wcwidth(text[i]);
    if (width > 0 && column + width > columns) {
      layout.rows.push_back(utf8(row));
      row.clear();
      column = 0;
    }
    if (i == cursor) place(layout.cursorRow, layout.cursorColumn);
    row += text[i];
    column += width;
  }
  if (cursor >= text.size()) place(layout.cursorRow, layout.cursorColumn);
  layout.rows.push_back(utf8(row));
  if (column >= columns) layout.rows.emplace_back();
  return layout;
}

// The screen shows `text` with the cursor before its character `at`,
// aligned by the cursor's row: the rows above the line are left alone,
// those below it are empty, and the line's rows join.
// With `below`, the row below the line shows it, apart from the line.
void expectShows(const ScreenModel& screen, int columns, std::wstring_view text,
                 std::size_t at, std::string_view below = {}) {
  const Layout layout = layOut(text, at, columns);
  const std::vector<std::string> rows = screen.rows();
  const int offset = layout.cursorRow - screen.cursor().row;
  const int lineRows = static_cast<int>(layout.rows.size());
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const int row = r + offset;
    if (row < 0) continue;
    if (row == lineRows - 1 && !below.empty()) {
      EXPECT_FALSE(screen.wrapsIntoNext(r)) << "the row below joins the line";
    }
    const std::string expected = row < lineRows    ? layout.rows[row]
                                 : row == lineRows ? std::string(below)
                                                   : "";
    EXPECT_EQ(rows[r], expected.substr(0, expected.find_last_not_of(' ') + 1))
        << "screen row " << r;
    if (row + 1 < static_cast<int>(layout.rows.size()) &&
        r + 1 < static_cast<int>(rows.size())) {
      EXPECT_TRUE(screen.wrapsIntoNext(r)) << "screen row " << r;
    }
  }
  EXPECT_EQ(screen.cursor().column, layout.cursorColumn);
}

// A renderer drawing on a screen model, after a prompt the output wrote,
// handed frames of the prompt "> " and a line.
class Screen {
 public:
  Screen(int columns, int rows, bool escapes = true, bool colour = true)
      : columns_(columns),
        model_(rows, columns),
        renderer_(drawn_, escapes, {columns, rows}, colour) {
    model_.feed("0+0i\r\n> ");
    renderer_.start(true);
    show(L"", 0, 0);
  }

  // The line `text`, changed from its character `changedFrom` on, with the
  // cursor before its character `cursor`, drawn; gives the bytes written.
  std::string show(std::wstring_view text, std::size_t cursor,
                   std::size_t changedFrom) {
    renderer_.update({.prompt = L"> ",
                      .text = text,
                      .cursor = cursor,
                      .changedFrom = changedFrom,
                      .listed = {}});
    renderer_.draw();
    return flush();
  }
  // What the renderer wrote since the last flush, to the screen.
  std::string flush() {
    std::string drawn;
    drawn.swap(drawn_);
    written_ += drawn;
    model_.feed(drawn);
    return drawn;
  }
  void expectShows(std::wstring_view line, std::size_t cursor,
                   std::string_view below = {}) const {
    crpn::expectShows(model_, columns_, L"> " + std::wstring(line), 2 + cursor,
                      below);
  }
  // Sets what the line is to show besides itself, for the next show().
  void setOutlook(std::vector<MarkedSpan> marked, std::wstring_view below) {
    marked_ = std::move(marked);
    renderer_.setOutlook(marked_, below.empty() ? L"" : L"= ", below);
  }
  LineRenderer& renderer() { return renderer_; }
  ScreenModel& model() { return model_; }
  const std::string& written() const { return written_; }

 private:
  int columns_;
  ScreenModel model_;
  std::string drawn_;
  std::string written_;
  LineRenderer renderer_;
  std::vector<MarkedSpan> marked_;
};

// An editor drawing on a screen model, after a prompt the output wrote,
// its frames handed to the renderer as the session hands them.
class Terminal {
 public:
  Terminal(int columns, int rows, bool escapes = true)
      : columns_(columns),
        screen_(rows, columns),
        renderer_(drawn_, escapes, {columns, rows}),
        editor_(L"> ", kNames) {
    screen_.feed("0+0i\r\n> ");
    renderer_.start(true);
    renderer_.update(editor_.startLine());
    renderer_.draw();
    show();
  }

  void type(std::wstring_view text) {
    for (const wchar_t c : text) press(keyOfCharacter(c), c);
  }
  LineEditor::Outcome press(EditKey key, wchar_t c = L'\0') {
    const LineEditor::Result result =
        editor_.press({key, c, false}, renderer_.size());
    renderer_.update(result.frame);
    if (result.outcome == LineEditor::Outcome::kLine) {
      renderer_.finish();
      startLine();
    } else {
      renderer_.draw();
    }
    show();
    return result.outcome;
  }
  // Ctrl-C.
  void cancelLine() {
    renderer_.update(editor_.cancelLine());
    renderer_.finish();
    startLine();
    show();
  }
  void show() {
    written_ += drawn_;
    screen_.feed(drawn_);
    drawn_.clear();
  }
  const LineEditor& editor() const { return editor_; }
  ScreenModel& screen() { return screen_; }
  const std::string& written() const { return written_; }

  void expectShows(std::wstring_view text, std::size_t at) const {
    crpn::expectShows(screen_, columns_, text, at);
  }

 private:
  void startLine() {
    renderer_.start(false);
    renderer_.update(editor_.startLine());
    renderer_.draw();
  }

  int columns_;
  ScreenModel screen_;
  std::string drawn_;
  std::string written_;
  LineRenderer renderer_;
  LineEditor editor_;
};

// Random edits of a line, as the keys make them: characters typed or put
// back at the cursor, deleted before or after it, cut from it to the line's
// end or a few before it, or the cursor moved.
class RandomEdits {
 public:
  explicit RandomEdits(unsigned seed) : random_(seed) {}

  // Makes one, the line no longer than `longest`; gives the first character
  // changed, or line().size() when only the cursor moved.
  std::size_t next(std::size_t longest) {
    switch (random_() % 10) {
      case 0:
      case 1:
      case 2:
        if (line_.size() >= longest) break;
        return type();
      case 3:  // put back
        if (line_.size() >= longest) break;
        for (std::size_t n = 1 + random_() % 4; n > 0; --n)
          line_.insert(cursor_, 1, character());
        return cursor_;
      case 4:  // Backspace
        if (cursor_ == 0) break;
        line_.erase(--cursor_, 1);
        return cursor_;
      case 5:  // Delete
        if (cursor_ == line_.size()) break;
        line_.erase(cursor_, 1);
        return cursor_;
      case 6:  // cut to the end, or a few characters before the cursor
        if (random_() % 2 == 0) {
          line_.erase(cursor_);
        } else {
          const std::size_t cut = std::min(cursor_, 1 + random_() % 4);
          line_.erase(cursor_ -= cut, cut);
        }
        return cursor_;
      case 7: cursor_ = random_() % (line_.size() + 1); break;
      case 8: cursor_ -= cursor_ > 0 ? 1 : 0; break;
      default: cursor_ = random_() % 2 == 0 ? 0 : line_.size(); break;
    }
    return line_.size();
  }
  // One character typed at the cursor; gives where.
  std::size_t type() {
    line_.insert(cursor_, 1, character());
    return cursor_++;
  }
  // A number below `bound`, for the window's size.
  int below(int bound) { return static_cast<int>(random_() % bound); }
  // Every character of the line made one column wide.
  void narrowOnly() {
    for (wchar_t& c : line_) c = c > 0x7f ? L'x' : c;
  }
  const std::wstring& line() const { return line_; }
  std::size_t cursor() const { return cursor_; }

 private:
  // Narrow, wide and combining characters.
  wchar_t character() {
    constexpr std::wstring_view kCharacters = L"a1 -\u65e5\u00e4e\u0301";
    return kCharacters[random_() % kCharacters.size()];
  }

  std::mt19937_64 random_;
  std::wstring line_;
  std::size_t cursor_ = 0;
};

TEST(LineRenderer, RandomEditsAtEveryWidthShowTheLineAsTheTerminalLaysItOut) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // The second half of the runs in windows of one to six rows, where lines
  // grow taller than the window.
  for (unsigned seed = 1; seed <= 120; ++seed) {
    RandomEdits edits(seed);
    const int columns = 1 + edits.below(14);
    const int rows = seed <= 60 ? 120 : 1 + edits.below(6);
    Screen screen(columns, rows);
    for (int k = 0; k < 150; ++k) {
      const std::size_t changed = edits.next(seed <= 60 ? 40 : 80);
      const std::wstring& line = edits.line();
      const std::size_t cursor = edits.cursor();
      screen.show(line, cursor, changed);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", edit " +
                   std::to_string(k) + ", cursor " + std::to_string(cursor) +
                   ", " + std::to_string(columns) + " columns, " +
                   std::to_string(rows) + " rows, line " + utf8(line));
      screen.expectShows(line, cursor);
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << testing::PrintToString(screen.written()) << "\n"
                      << screen.model().text();
        return;
      }
    }
  }
}

TEST(LineRenderer, WideCharactersStayInTheirColumnsAfterEdits) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // "a 日日 2", four to the left, Backspace, Right, Backspace: "a日 2".
  for (const int columns : {80, 5, 4, 3, 2, 1}) {
    Screen screen(columns, 30);
    const std::wstring typed = L"a \u65e5\u65e5 2";
    for (std::size_t n = 1; n <= typed.size(); ++n) {
      screen.show(typed.substr(0, n), n, n - 1);
    }
    for (std::size_t cursor = typed.size() - 1; cursor >= 2; --cursor) {
      screen.show(typed, cursor, typed.size());
    }
    screen.show(L"a\u65e5\u65e5 2", 1, 1);  // Backspace
    screen.show(L"a\u65e5\u65e5 2", 2, 5);  // Right
    screen.show(L"a\u65e5 2", 1, 1);        // Backspace
    SCOPED_TRACE(std::to_string(columns) + " columns");
    screen.expectShows(L"a\u65e5 2", 1);
  }
}

TEST(LineRenderer, CharactersThatAreNoKeysShowAsTheirCodes) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const struct {
    std::wstring typed;
    std::string_view shown;
  } kCases[] = {
      {{L'1', wchar_t{0x88}, L'2'},
       "> 1^\xc3\x88"
       "2"},                                     // C1: ^ and È
      {{L'1', wchar_t{0xdcff}}, "> 1\\U+DCFF"},  // no UTF-8
      {{L'\0'}, "> \\U+DC00"},                   // NUL
      {{wchar_t{0x7f}, L'\x01'}, ">"},           // Backspace and Ctrl-A, keys
  };
  for (const auto& c : kCases) {
    Terminal terminal(40, 5);
    terminal.type(c.typed);
    EXPECT_EQ(terminal.screen().rows()[1], c.shown);
  }
}

TEST(LineRenderer, ALineTallerThanTheWindowIsEditedAroundTheCursor) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Screen screen(10, 6);
  std::wstring line(95, L'1');
  line += L"23456";
  for (std::size_t n = 1; n <= line.size(); ++n) {
    screen.show(line.substr(0, n), n, n - 1);
  }
  screen.expectShows(line, line.size());
  for (const std::size_t cursor : {std::size_t{0}, line.size(), std::size_t{0},
                                   line.size(), std::size_t{0}}) {
    screen.show(line, cursor, line.size());
    SCOPED_TRACE(cursor);
    screen.expectShows(line, cursor);
  }
  line.insert(0, 1, L'9');
  screen.show(line, 1, 0);
  screen.expectShows(line, 1);
  screen.show(line, line.size(), line.size());
  line.pop_back();
  screen.show(line, line.size(), line.size());
  screen.expectShows(line, line.size());
}

// A window of one row two columns wide: the line's end is on a row of its
// own, which the window shows without the row before it.
TEST(LineRenderer, AWindowOfOneRowShowsTheCursorsRowAlone) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  for (const int columns : {1, 2, 3}) {
    Screen screen(columns, 1);
    screen.show(L"1", 1, 0);
    screen.show(L"1 ", 2, 1);
    screen.show(L"1 ", 2, 2);  // End, Ctrl-E, Alt-f, Right at the end
    screen.show(L"1 ", 0, 2);
    screen.show(L"1 ", 2, 2);
    SCOPED_TRACE(std::to_string(columns) + " columns");
    screen.expectShows(L"1 ", 2);
  }
}

TEST(LineRenderer, FinishLeavesTheCursorBelowTheLineWithoutAnEmptyRow) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // "> 12345678" fills 10 columns exactly, "> 1234567" does not.
  for (const std::wstring_view typed : {L"12345678", L"1234567", L""}) {
    Screen screen(10, 8);
    screen.show(typed, typed.size(), 0);
    screen.show(typed, 0, typed.size());
    screen.renderer().finish();
    screen.renderer().start(false);
    screen.show(L"", 0, 0);
    // The next prompt comes on the row right below the line.
    const std::string line = utf8(L"> " + std::wstring(typed));
    EXPECT_EQ(screen.model().rows()[1],
              line.substr(0, line.find_last_not_of(' ') + 1));
    EXPECT_EQ(screen.model().rows()[2], ">");
    EXPECT_EQ(screen.model().cursor().row, 2);
    EXPECT_EQ(screen.model().cursor().column, 2);
  }
}

TEST(LineRenderer, CtrlCEndsTheLineWithItsMarkAndAFreshPromptBelow) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Terminal terminal(80, 8);
  terminal.type(L"100 200");
  terminal.press(kLeft);
  terminal.cancelLine();
  EXPECT_EQ(terminal.screen().text(), "0+0i\n> 100 200^C\n>");
  EXPECT_EQ(terminal.editor().line(), L"");
}

TEST(LineRenderer, SecondTabListsTheNamesBelowAndShowsTheLineAgain) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Terminal terminal(80, 8);
  terminal.type(L"p\t\t");
  EXPECT_EQ(terminal.screen().text(), "0+0i\n> p\npi    pop   pow   push\n> p");
}

TEST(LineRenderer, SearchShowsWhatIsSoughtInThePrompt) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Terminal terminal(30, 10);
  terminal.type(L"11 22\r33\r");
  terminal.press(kSearch);
  terminal.type(L"1");
  EXPECT_EQ(terminal.screen().rows()[3], "Suche rueckwaerts \"1\": 11 22");
  terminal.type(L"9");
  // Laid out again in the window's width, the prompt grown.
  EXPECT_EQ(terminal.screen().rows()[3], "Nicht gefunden \"19\": 11 22");
  terminal.press(kGiveUp);
  EXPECT_EQ(terminal.screen().rows()[3], ">");
  EXPECT_EQ(terminal.screen().rows()[4], "");
}

// The keys that put back or bring in text show the line they leave.
TEST(LineRenderer, UndoYankAndRecallShowTheLineTheyLeave) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Terminal terminal(7, 20);
  terminal.type(L"3 44\r1 2\r");
  const struct {
    EditKey key;
    wchar_t character;
    std::wstring_view line;
    std::size_t cursor;
  } kSteps[] = {
      {kInsert, L'7', L"7", 1},      {kLastArgument, 0, L"72", 2},
      {kLastArgument, 0, L"744", 3}, {kUndo, 0, L"72", 2},
      {kUndo, 0, L"7", 1},           {kInsert, L' ', L"7 ", 2},
      {kCutTokenBefore, 0, L"", 0},  {kYank, 0, L"7 ", 2},
      {kUp, 0, L"1 2", 3},           {kBackspace, 0, L"1 ", 2},
      {kUp, 0, L"3 44", 4},          {kDown, 0, L"1 ", 2},
      {kDown, 0, L"7 ", 2},
  };
  for (const auto& step : kSteps) {
    terminal.press(step.key, step.character);
    SCOPED_TRACE(testing::PrintToString(std::wstring(step.line)));
    terminal.expectShows(L"> " + std::wstring(step.line), 2 + step.cursor);
  }
}

// A key costs the same whatever the line's length and whether a search is
// on: only what changed is drawn again.
TEST(LineRenderer, AKeyAtTheEndDrawsNoMoreForALongLineOrALongSearch) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  for (const bool searching : {false, true}) {
    Terminal terminal(80, 24);
    terminal.type(L"11 22\r");
    if (searching) terminal.press(kSearch);
    std::size_t before = 0;
    std::size_t most = 0;
    for (int i = 0; i < 3000; ++i) {
      terminal.type(L"7");
      const std::size_t written = terminal.written().size() - before;
      before = terminal.written().size();
      if (i > 100) most = std::max(most, written);
    }
    EXPECT_LT(most, 40U) << (searching ? "searching" : "typing");
  }
}

// About what readline writes for the same keys at a terminal 80 columns
// wide, the line in one row.
TEST(LineRenderer, AKeyCostsAboutTheBytesReadlineWrites) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Screen screen(80, 24);
  std::wstring line = L"12 34 56";
  screen.show(line, line.size(), 0);
  // Typed at the end, readline writes the character alone.
  std::size_t typed = 0;
  for (const wchar_t c : std::wstring_view(L"+78 9.5i x")) {
    line += c;
    typed += screen.show(line, line.size(), line.size() - 1).size();
    screen.expectShows(line, line.size());
  }
  EXPECT_LE(typed, 10U * 3U) << "ten characters typed at the end";
  // Backspace at the end, readline: 3 or 4 bytes.
  line.pop_back();
  EXPECT_LE(screen.show(line, line.size(), line.size()).size(), 6U)
      << "Backspace at the end";
  screen.expectShows(line, line.size());
  // Inserted at the line's start and in its middle, readline: 5 bytes.
  screen.show(line, 0, line.size());
  line.insert(0, 1, L'-');
  EXPECT_LE(screen.show(line, 1, 0).size(), 10U) << "inserted at the start";
  screen.expectShows(line, 1);
  screen.show(line, 9, line.size());
  line.insert(9, 1, L'7');
  EXPECT_LE(screen.show(line, 10, 9).size(), 10U) << "inserted in the middle";
  screen.expectShows(line, 10);
}

// The row below, at every width: after the line's last row, never joined
// to it, cut from the left after its lead where the window is narrow, and
// moved as the line grows and shrinks; the marks on the characters given.
TEST(LineRenderer, RandomEditsWithMarksAndARowBelowShowAllThree) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  for (unsigned seed = 1; seed <= 80; ++seed) {
    RandomEdits edits(seed);
    const int columns = 4 + edits.below(20);
    const int rows = 4 + edits.below(30);
    Screen screen(columns, rows);
    for (int k = 0; k < 120; ++k) {
      static_cast<void>(edits.next(40));
      edits.narrowOnly();
      const std::size_t changed = 0;  // narrowOnly may change any character
      const std::wstring& line = edits.line();
      const std::size_t cursor = edits.cursor();
      // Marks on some characters, a row below that changes with the line.
      std::vector<MarkedSpan> marked;
      for (std::size_t c = 0; c < line.size(); ++c) {
        if (line[c] != L'a') continue;
        if (!marked.empty() && marked.back().to == c) {
          ++marked.back().to;
        } else {
          marked.push_back({c, c + 1});
        }
      }
      const std::wstring below =
          line.empty() ? L""
                       : L"0+0i  " + std::to_wstring(line.size()) + L"+0i";
      screen.setOutlook(marked, below);
      screen.show(line, cursor, changed);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", edit " +
                   std::to_string(k) + ", " + std::to_string(columns) + "x" +
                   std::to_string(rows) + ", line " + utf8(line));
      const int lineRows = (2 + static_cast<int>(line.size())) / columns + 1;
      std::string shownBelow;
      if (!below.empty() && lineRows < rows) {
        const std::string text = utf8(below);
        const std::size_t room = static_cast<std::size_t>(columns) - 3;
        shownBelow =
            "= " +
            (text.size() <= room ? text : text.substr(text.size() - room));
      }
      screen.expectShows(line, cursor, shownBelow);
      // The marks, cell by cell: the line's first cell follows the prompt.
      const int top = screen.model().cursor().row -
                      (2 + static_cast<int>(cursor)) / columns;
      // The cell after the end (the space the cursor stands on) is plain.
      for (std::size_t c = 0; c <= line.size(); ++c) {
        const int cell = 2 + static_cast<int>(c);
        const int row = top + cell / columns;
        if (row < 0 || row >= rows) continue;  // off the screen
        const std::string looks = screen.model().looks(row);
        const auto column = static_cast<std::size_t>(cell % columns);
        const char look = column < looks.size() ? looks[column] : '.';
        const bool markedHere = c < line.size() && line[c] == L'a';
        EXPECT_EQ(look, markedHere ? 'r' : '.') << "character " << c;
      }
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << testing::PrintToString(screen.written()) << "\n"
                      << screen.model().text();
        return;
      }
    }
  }
}

TEST(LineRenderer, TheRowBelowGoesBeforeTheLinesOutputAndIsNotListed) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // At the window's bottom too (a line of four rows in five), where the row
  // scrolls the screen once and the output then takes it.
  for (const std::wstring_view line :
       {std::wstring_view(L"3 4 +"), std::wstring_view(L"1234567890123456789"
                                                       L"0123456789012345")}) {
    Screen screen(10, 5);
    screen.setOutlook({}, L"7+0i");
    screen.show(line, line.size(), 0);
    screen.expectShows(line, line.size(), "= 7+0i");
    screen.renderer().finish();
    screen.flush();
    const std::vector<std::string> shown = screen.model().rows();
    const auto row = static_cast<std::size_t>(screen.model().cursor().row);
    EXPECT_EQ(shown[row - 1],
              line.size() > 8 ? utf8(line).substr(28) : "> " + utf8(line))
        << "the line's last row, above the cursor";
    for (std::size_t r = row; r < shown.size(); ++r) {
      EXPECT_EQ(shown[r], "") << "row " << r << " after Enter";
    }
    EXPECT_EQ(screen.model().cursor().column, 0);
  }
  // The Tab list leaves no copy of it above the list.
  const std::string kListed[] = {"pop  pow  pi"};
  Screen screen(40, 10);
  screen.setOutlook({}, L"0+0i  0+0i  0+0i  1+0i");
  screen.show(L"1 p", 3, 0);
  screen.renderer().update({.prompt = L"> ",
                            .text = L"1 p",
                            .cursor = 3,
                            .changedFrom = 3,
                            .listed = kListed});
  screen.renderer().draw();
  screen.flush();
  EXPECT_EQ(screen.model().text(),
            "0+0i\n> 1 p\npop  pow  pi\n> 1 p\n= 0+0i  0+0i  0+0i  1+0i");
}

// Cut from the left by whole characters, wide ones too, so that what
// fits of the end (x) is shown; a mark on a wide character covers both its
// columns.
TEST(LineRenderer, TheRowBelowIsCutFromTheLeftByWholeCharacters) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const std::wstring below = L"unbekannt: \u65e5\u672c  0+0i  0+0i  2+0i";
  for (int columns = 6; columns <= 45; ++columns) {
    Screen screen(columns, 10);
    screen.setOutlook({{2, 4}}, below);
    const std::wstring line = L"2 \u65e5\u672c";
    screen.show(line, line.size(), 0);
    // The longest end of the text that fits in front of the last column.
    std::size_t from = below.size();
    int width = 0;
    while (from > 0 && width + wcwidth(below[from - 1]) <= columns - 3) {
      width += wcwidth(below[--from]);
    }
    SCOPED_TRACE(std::to_string(columns) + " columns");
    screen.expectShows(line, line.size(), "= " + utf8(below.substr(from)));
    if (columns >= 10) {
      EXPECT_EQ(screen.model().looks(1), "....rrrr");
    }
  }
}

TEST(LineRenderer, TheRowBelowNeedsFourRowsAndRoomBesideTheLine) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  {
    Screen screen(20, 3);
    screen.setOutlook({}, L"1+0i");
    screen.show(L"1", 1, 0);
    screen.expectShows(L"1", 1);
  }
  // A line that grows to the window's height takes the row's place; back
  // in fewer rows, the row comes again.
  Screen screen(10, 4);
  screen.setOutlook({}, L"1+0i");
  std::wstring line = L"1234567";
  screen.show(line, line.size(), 0);
  screen.expectShows(line, line.size(), "= 1+0i");
  line += L"12345678901234567890123";
  screen.show(line, line.size(), 7);
  screen.expectShows(line, line.size());
  line.resize(7);
  screen.show(line, line.size(), 7);
  screen.expectShows(line, line.size(), "= 1+0i");
}

TEST(LineRenderer, TheRowBelowIsDimAndOnlyItsChangeIsDrawn) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Screen screen(80, 24);
  screen.setOutlook({}, L"0+0i  0+0i  1+0i  2+0i");
  std::string drawn = screen.show(L"1 2", 3, 0);
  EXPECT_NE(drawn.find("\x1b[2m= 0+0i  0+0i  1+0i  2+0i\x1b[m"),
            std::string::npos)
      << testing::PrintToString(drawn);
  // A digit typed: the character, and x's changed end in the row below.
  screen.setOutlook({}, L"0+0i  0+0i  1+0i  23+0i");
  drawn = screen.show(L"1 23", 4, 3);
  screen.expectShows(L"1 23", 4, "= 0+0i  0+0i  1+0i  23+0i");
  EXPECT_NE(drawn.find("\x1b[2m3+0i\x1b[m"), std::string::npos)
      << testing::PrintToString(drawn);
  EXPECT_LE(drawn.size(), 30U) << testing::PrintToString(drawn);
  // A move of the cursor alone draws nothing below.
  drawn = screen.show(L"1 23", 0, 4);
  EXPECT_EQ(drawn.find("\x1b[2m"), std::string::npos);
  // Stopped: the row goes; back, it comes again.
  screen.renderer().hideBelow();
  screen.flush();
  screen.expectShows(L"1 23", 0);
  screen.setOutlook({}, L"0+0i  0+0i  1+0i  23+0i");
  screen.show(L"1 23", 0, 4);
  screen.expectShows(L"1 23", 0, "= 0+0i  0+0i  1+0i  23+0i");
}

// A mark can change before the key's own change (a space after "sq"), and
// then the line is drawn from the first character whose mark changed;
// without colour it is underlined only.
TEST(LineRenderer, MarksAreDrawnFromTheirFirstChange) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  for (const bool colour : {true, false}) {
    Screen screen(80, 24, true, colour);
    screen.show(L"2 sq", 4, 0);
    screen.setOutlook({{2, 4}}, L"");
    screen.show(L"2 sq ", 5, 4);
    EXPECT_EQ(screen.model().looks(1), colour ? "....rr" : "....uu");
    screen.setOutlook({}, L"");
    screen.show(L"2 sqrt", 6, 4);
    EXPECT_EQ(screen.model().looks(1), "");
    screen.expectShows(L"2 sqrt", 6);
  }
}

TEST(LineRenderer, WithoutEscapeSequencesNeitherMarksNorTheRowBelowAreShown) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Screen screen(20, 10, false);
  screen.setOutlook({{0, 3}}, L"0+0i  0+0i  0+0i  0+0i");
  const std::string drawn = screen.show(L"sqr", 3, 0);
  EXPECT_EQ(drawn.find('\x1b'), std::string::npos)
      << testing::PrintToString(drawn);
  screen.renderer().finish();
  EXPECT_EQ(screen.flush().find('\x1b'), std::string::npos);
}

TEST(LineRenderer, WithoutEscapeSequencesTheLineScrollsSidewaysInOneRow) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  for (const int columns : {10, 3, 1}) {
    Terminal terminal(columns, 12, false);
    const std::wstring line = L"1234567890abcdefghij";
    terminal.type(line);
    terminal.press(kHome);
    terminal.press(kRight);
    terminal.press(kBackspace);
    terminal.press(kEnd);
    SCOPED_TRACE(std::to_string(columns) + " columns" +
                 testing::PrintToString(terminal.written()));
    EXPECT_EQ(terminal.written().find('\x1b'), std::string::npos);
    // One row, within the window, the cursor in it after the last
    // character.
    const int row = terminal.screen().cursor().row;
    const std::string shown = terminal.screen().rows()[row];
    EXPECT_LE(static_cast<int>(shown.size()), std::max(1, columns - 1));
    EXPECT_TRUE(std::string("> 234567890abcdefghij").ends_with(shown)) << shown;
    EXPECT_EQ(terminal.screen().rows()[row + 1], "");
    EXPECT_EQ(terminal.screen().cursor().column,
              static_cast<int>(shown.size()) % columns);
  }
}

// Where the terminal takes no escape sequences, nothing is written into the
// window's last column (the terminal would wait to wrap there, or wrap at
// once), nor past the line's end but spaces where the drawing before left
// something: random edits, in windows made narrower and wider, leave the
// line in its one row, the cursor at its character.
TEST(LineRenderer, WithoutEscapeSequencesNothingIsWrittenIntoTheLastColumn) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  for (unsigned seed = 1; seed <= 40; ++seed) {
    RandomEdits edits(seed);
    int columns = 2 + edits.below(12);
    Screen screen(columns, 6, false);
    const int lineRow = screen.model().cursor().row;
    // How far into the row anything has been written; what was written.
    int farthest = 2;
    std::string log;
    for (int k = 0; k < 150; ++k) {
      if (edits.below(10) == 0) {
        columns = 2 + edits.below(12);
        screen.model().resize(6, columns);
        screen.renderer().resize({columns, 6});
        EXPECT_EQ(screen.flush(), "") << "a resize draws nothing";
        log += "[resize " + std::to_string(columns) + "]";
        continue;
      }
      // Mostly typed, so that rows fill and narrower windows wrap them.
      const std::size_t changed =
          edits.below(2) == 0 ? edits.type() : edits.next(150);
      edits.narrowOnly();
      const std::wstring& line = edits.line();
      const std::size_t cursor = edits.cursor();
      int column = screen.model().cursor().column;
      const std::string bytes = screen.show(line, cursor, changed);
      log += bytes + "|";
      const std::string text = "> " + utf8(line);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", edit " +
                   std::to_string(k) + ", " + std::to_string(columns) +
                   " columns, line " + text + ", bytes " +
                   testing::PrintToString(bytes));
      // The row shows a piece of the line, the cursor at its character, and
      // nothing after it.
      ASSERT_EQ(screen.model().cursor().row, lineRow);
      const int first =
          static_cast<int>(2 + cursor) - screen.model().cursor().column;
      ASSERT_GE(first, 0);
      const auto shown =
          std::min(static_cast<std::size_t>(columns - 1),
                   text.size() - static_cast<std::size_t>(first));
      const std::string row =
          screen.model().rows()[lineRow] +
          std::string(static_cast<std::size_t>(columns), ' ');
      EXPECT_EQ(row.substr(0, shown),
                text.substr(static_cast<std::size_t>(first), shown));
      EXPECT_GE(row.find_first_not_of(' ', shown),
                static_cast<std::size_t>(columns - 1));
      EXPECT_EQ(screen.model().rows()[lineRow + 1], "");
      int reached = 0;
      for (const char byte : bytes) {
        if (byte == '\r') {
          column = 0;
        } else if (byte == '\b') {
          column = std::max(0, column - 1);
        } else {
          ASSERT_GE(byte, ' ') << "only text, carriage returns and backspaces";
          ASSERT_LT(column, columns - 1) << "written into the last column";
          if (column >= static_cast<int>(shown)) {
            EXPECT_EQ(byte, ' ') << "past the line's end";
            EXPECT_LT(column, farthest) << "where nothing was written before";
          }
          ++column;
          reached = std::max(reached, column);
        }
      }
      farthest = std::max(farthest, reached);
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << testing::PrintToString(log);
        return;
      }
    }
  }
}

}  // namespace

}  // namespace crpn
