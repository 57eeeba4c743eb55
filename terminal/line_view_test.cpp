// The line editor's drawing on a terminal emulator: what the screen shows
// after each key must be the prompt and the line as a terminal lays them
// out, rows that only wrap must join, and the cursor must stand at its
// character.
#include "terminal/line_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/line_editor.h"
#include "terminal/line_keys.h"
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

// The most combining marks one character of `line` has (one at its start
// joins the prompt's last character).
std::size_t marksInACell(std::wstring_view line) {
  std::size_t most = 0;
  std::size_t run = 0;
  for (const wchar_t c : line) {
    run = joinsCharacterBefore(c) ? run + 1 : 0;
    most = std::max(most, run);
  }
  return most;
}

// An editor drawing on a screen model, after a prompt the output wrote.
class Terminal {
 public:
  Terminal(int columns, int rows, bool escapes = true)
      : columns_(columns),
        size_{columns, rows},
        screen_(rows, columns),
        view_(drawn_, escapes, columns, rows),
        editor_(L"> ", kNames) {
    screen_.feed("0+0i\r\n> ");
    drawAfresh(editor_.startLine(), true);
    show();
  }

  void type(std::wstring_view text) {
    for (const wchar_t c : text) press(keyOfCharacter(c), c);
  }
  LineEditor::Outcome press(EditKey key, wchar_t c = L'\0') {
    const LineEditor::Result result = editor_.press({key, c}, size_);
    if (result.outcome == LineEditor::Outcome::kLine) {
      drawToEnd(result.frame);
      drawAfresh(editor_.startLine(), false);
    } else {
      draw(result.frame);
    }
    show();
    return result.outcome;
  }
  void cancelLine() {
    drawToEnd(editor_.cancelLine());
    drawAfresh(editor_.startLine(), false);
    show();
  }
  void show() {
    written_ += drawn_;
    screen_.feed(drawn_);
    drawn_.clear();
  }
  LineEditor& editor() { return editor_; }
  ScreenModel& screen() { return screen_; }
  const std::string& written() const { return written_; }

  // The screen shows `text` with the cursor before its character `at`,
  // aligned by the cursor's row: the rows above the line are left alone,
  // those below it are empty, and the line's rows join.
  void expectShows(std::wstring_view text, std::size_t at) const {
    const Layout layout = layOut(text, at, columns_);
    const std::vector<std::string> rows = screen_.rows();
    const int offset = layout.cursorRow - screen_.cursor().row;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const int row = r + offset;
      if (row < 0) continue;
      const std::string expected =
          row < static_cast<int>(layout.rows.size()) ? layout.rows[row] : "";
      EXPECT_EQ(rows[r], expected.substr(0, expected.find_last_not_of(' ') + 1))
          << "screen row " << r;
      if (row + 1 < static_cast<int>(layout.rows.size()) &&
          r + 1 < static_cast<int>(rows.size())) {
        EXPECT_TRUE(screen_.wrapsIntoNext(r)) << "screen row " << r;
      }
    }
    EXPECT_EQ(screen_.cursor().column, layout.cursorColumn);
  }

 private:
  // The frames on the view, as the terminal session draws them.
  void draw(const Frame& frame) {
    view_.update(frame.prompt, frame.text, frame.changedFrom, frame.cursor);
    if (!frame.listed.empty()) {
      view_.finish();
      for (const std::string& row : frame.listed) {
        view_.writeLines(row);
        view_.writeLines("\r\n");
      }
      view_.start(frame.prompt, frame.text, frame.cursor, false);
    }
    view_.draw();
  }
  void drawToEnd(const Frame& frame) {
    view_.update(frame.prompt, frame.text, frame.changedFrom, frame.cursor);
    view_.finish();
  }
  void drawAfresh(const Frame& frame, bool promptShown) {
    view_.start(frame.prompt, frame.text, frame.cursor, promptShown);
    view_.draw();
  }

  int columns_;
  WindowSize size_;
  ScreenModel screen_;
  std::string drawn_;
  std::string written_;
  LineView view_;
  LineEditor editor_;
};

TEST(LineView, RandomEditsAtEveryWidthShowTheLineAsTheTerminalLaysItOut) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // Narrow, wide and combining characters, and the keys that edit.
  const std::wstring_view kCharacters = L"a1 -\u65e5\u00e4e\u0301";
  const EditKey kKeys[] = {
      kInsert,         kInsert,   kInsert,    kInsert, kLeft,     kRight,
      kHome,           kEnd,      kBackspace, kDelete, kWordLeft, kWordRight,
      kCutTokenBefore, kCutToEnd, kYank,      kUp,     kDown};
  // The second half of the runs in windows of a few rows, where lines
  // grow taller than the window.
  for (unsigned seed = 1; seed <= 120; ++seed) {
    std::mt19937 random(seed);
    const int columns = 1 + static_cast<int>(random() % 14);
    const int rows = seed <= 60 ? 120 : 2 + static_cast<int>(random() % 5);
    Terminal terminal(columns, rows);
    std::wstring line;
    std::size_t cursor = 0;
    std::wstring killed;
    EditKey last = kNone;
    for (int k = 0; k < 150; ++k) {
      const EditKey key = kKeys[random() % std::size(kKeys)];
      const wchar_t c = kCharacters[random() % kCharacters.size()];
      if (key == kInsert && line.size() > (seed <= 60 ? 40U : 80U)) continue;
      const std::wstring lineBefore = line;
      const std::size_t cursorBefore = cursor;
      const std::wstring killedBefore = killed;
      // What the key does to the line, worked out here; a letter and its
      // combining marks are one character.
      switch (key) {
        case kInsert: line.insert(cursor++, 1, c); break;
        case kLeft: cursor = characterStartBefore(line, cursor); break;
        case kRight: cursor = characterEndAfter(line, cursor); break;
        case kHome: cursor = 0; break;
        case kEnd: cursor = line.size(); break;
        case kBackspace: {
          const std::size_t start = characterStartBefore(line, cursor);
          line.erase(start, cursor - start);
          cursor = start;
          break;
        }
        case kDelete:
          line.erase(cursor, characterEndAfter(line, cursor) - cursor);
          break;
        case kWordLeft: cursor = wordStartBefore(line, cursor); break;
        case kWordRight: cursor = wordEndAfter(line, cursor); break;
        case kCutTokenBefore: {
          const std::size_t from = tokenStartBefore(line, cursor);
          if (from == cursor) break;
          if (last != kCutTokenBefore && last != kCutToEnd) killed.clear();
          killed.insert(0, line.substr(from, cursor - from));
          line.erase(from, cursor - from);
          cursor = from;
          break;
        }
        case kCutToEnd:
          if (cursor == line.size()) break;
          if (last != kCutTokenBefore && last != kCutToEnd) killed.clear();
          killed += line.substr(cursor);
          line.erase(cursor);
          break;
        case kYank:
          line.insert(cursor, killed);
          cursor += killed.size();
          break;
        default: break;  // Up and Down: nothing was entered to recall
      }
      // A letter typed, or a cut yanked, before marks takes them.
      cursor = characterBoundaryFrom(line, cursor);
      if (marksInACell(line) > 5) {
        // More than libvterm keeps in a cell: the key is left out.
        line = lineBefore;
        cursor = cursorBefore;
        killed = killedBefore;
        continue;
      }
      terminal.press(key, c);
      last = key;
      SCOPED_TRACE("seed " + std::to_string(seed) + ", key " +
                   std::to_string(k) + " (" +
                   std::to_string(static_cast<int>(key)) + "), cursor " +
                   std::to_string(cursor) + ", " + std::to_string(columns) +
                   " columns, line " + utf8(line));
      terminal.expectShows(L"> " + line, 2 + cursor);
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << testing::PrintToString(terminal.written()) << "\n"
                      << terminal.screen().text();
        return;
      }
    }
  }
}

TEST(LineView, WideCharactersStayInTheirColumnsAfterEdits) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // "a 日日 2", four to the left, Backspace, Right, Backspace: "a日 2".
  for (const int columns : {80, 5, 4, 3, 2, 1}) {
    Terminal terminal(columns, 30);
    terminal.type(L"a \u65e5\u65e5 2");
    for (int i = 0; i < 4; ++i) terminal.press(kLeft);
    terminal.press(kBackspace);
    terminal.press(kRight);
    terminal.press(kBackspace);
    SCOPED_TRACE(std::to_string(columns) + " columns");
    if (columns >= 2) {
      terminal.expectShows(L"> a\u65e5 2", 3);
    }
    EXPECT_EQ(terminal.editor().line(), L"a\u65e5 2");
  }
}

TEST(LineView, CharactersThatAreNoKeysShowAsTheirCodes) {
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

TEST(LineView, ALineTallerThanTheWindowIsEditedAroundTheCursor) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Terminal terminal(10, 6);
  std::wstring line(95, L'1');
  line += L"23456";
  terminal.type(line);
  terminal.expectShows(L"> " + line, 2 + line.size());
  const struct {
    EditKey key;
    std::size_t cursor;
  } kMoves[] = {{kHome, 0},
                {kEnd, line.size()},
                {kHome, 0},
                {kWordRight, line.size()},
                {kWordLeft, 0}};
  for (const auto& move : kMoves) {
    terminal.press(move.key);
    SCOPED_TRACE(move.cursor);
    terminal.expectShows(L"> " + line, 2 + move.cursor);
  }
  terminal.press(kInsert, L'9');
  line.insert(0, 1, L'9');
  terminal.expectShows(L"> " + line, 3);
  terminal.press(kEnd);
  terminal.press(kBackspace);
  line.pop_back();
  terminal.expectShows(L"> " + line, 2 + line.size());
  EXPECT_EQ(terminal.editor().line(), line);
}

TEST(LineView, EnterLeavesTheCursorBelowTheLineWithoutAnEmptyRow) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // "> 12345678" fills 10 columns exactly, "> 1234567" does not.
  for (const std::wstring_view typed : {L"12345678", L"1234567", L""}) {
    Terminal terminal(10, 8);
    terminal.type(typed);
    terminal.press(kHome);
    terminal.press(kEnter);
    // The next prompt comes on the row right below the line.
    EXPECT_EQ(terminal.screen().rows()[2], ">");
    EXPECT_EQ(terminal.screen().cursor().row, 2);
    EXPECT_EQ(terminal.screen().cursor().column, 2);
  }
}

TEST(LineView, CtrlCEndsTheLineWithItsMarkAndAFreshPromptBelow) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Terminal terminal(80, 8);
  terminal.type(L"100 200");
  terminal.press(kLeft);
  terminal.cancelLine();
  EXPECT_EQ(terminal.screen().text(), "0+0i\n> 100 200^C\n>");
  EXPECT_EQ(terminal.editor().line(), L"");
}

TEST(LineView, SecondTabListsTheNamesBelowAndShowsTheLineAgain) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  Terminal terminal(80, 8);
  terminal.type(L"p\t\t");
  EXPECT_EQ(terminal.screen().text(), "0+0i\n> p\npi    pop   pow   push\n> p");
}

TEST(LineView, SearchShowsWhatIsSoughtInThePrompt) {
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
TEST(LineView, UndoYankAndRecallShowTheLineTheyLeave) {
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
TEST(LineView, AKeyAtTheEndDrawsNoMoreForALongLineOrALongSearch) {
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

TEST(LineView, WithoutEscapeSequencesTheLineScrollsSidewaysInOneRow) {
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

}  // namespace

}  // namespace crpn
