// SPDX-License-Identifier: MIT
#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/thread_locale.h"

namespace crpn {

namespace {

constexpr std::string_view kNames[] = {"sqrt", "push", "pop", "pow", "pi"};

// An editor in a window of 80 by 24: what the keys do to the line, and
// the frames they give.
class Editor {
 public:
  Editor() { startLine(); }

  LineEditor::Outcome type(std::wstring_view text) {
    LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
    for (const wchar_t c : text) {
      outcome = press({keyOfCharacter(c), c});
      if (outcome == LineEditor::Outcome::kLine) startLine();
    }
    return outcome;
  }
  LineEditor::Outcome press(std::initializer_list<EditKey> keys) {
    LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
    for (const EditKey key : keys) outcome = press(Key{key});
    return outcome;
  }
  LineEditor::Outcome press(const Key& key) {
    last_ = editor_.press(key, size);
    return last_.outcome;
  }
  // The lines Enter gave, and the line being typed.
  void enter() {
    ASSERT_EQ(press({EditKey::kEnter}), LineEditor::Outcome::kLine);
    entered.emplace_back(editor_.line());
    startLine();
  }
  void startLine() {
    last_ = {LineEditor::Outcome::kEditing, editor_.startLine()};
  }
  void cancelLine() {
    last_ = {LineEditor::Outcome::kEditing, editor_.cancelLine()};
  }
  void enterLines(std::span<const std::wstring_view> lines) {
    for (const std::wstring_view text : lines) {
      type(text);
      enter();
    }
  }
  void enterLines(std::initializer_list<std::wstring_view> lines) {
    enterLines(std::span(lines.begin(), lines.size()));
  }
  std::wstring line() const { return std::wstring(editor_.line()); }
  // The frame given last.
  const Frame& frame() const { return last_.frame; }
  // Its line, with '|' where the cursor stands.
  std::wstring shown() const {
    std::wstring text(last_.frame.text);
    return text.insert(last_.frame.cursor, 1, L'|');
  }

  std::vector<std::wstring> entered;
  WindowSize size;

 private:
  LineEditor editor_{L"> ", kNames};
  LineEditor::Result last_{LineEditor::Outcome::kEditing, {}};
};

using enum EditKey;
using namespace std::string_view_literals;

// Each row: the typed text, the keys after it, and the line they leave,
// '|' where the cursor stands.
struct KeysCase {
  std::wstring_view text;
  std::vector<Key> keys;
  std::wstring_view shown;
};

void expectShown(std::initializer_list<KeysCase> cases) {
  for (const KeysCase& c : cases) {
    Editor e;
    e.type(c.text);
    for (const Key& key : c.keys) e.press(key);
    EXPECT_EQ(e.shown(), c.shown)
        << testing::PrintToString(std::wstring(c.text));
  }
}

// A character after Ctrl-] or Alt-Ctrl-].
Key typed(wchar_t c) { return {kInsert, c}; }

TEST(LineEditor, UpAndDownNeverLoseOrChangeTheLineBeingTyped) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  const std::wstring longLine(3000, L'7');
  e.enterLines({L"11", L"22", longLine, L"  "});
  e.type(L"55");
  e.press({kDown});
  EXPECT_EQ(e.line(), L"55");  // nothing below the line being typed
  e.press({kUp});
  EXPECT_EQ(e.line(), longLine);  // whole, and the blank line not kept
  e.press({kUp, kUp});
  EXPECT_EQ(e.line(), L"11");
  e.press({kUp});
  EXPECT_EQ(e.line(), L"11");  // nothing before the oldest
  e.press({kDown, kDown, kDown});
  EXPECT_EQ(e.line(), L"55");
  // At the next prompt, Down brings back nothing of this one.
  e.enter();
  e.press({kUp, kDown});
  EXPECT_EQ(e.line(), L"");
  e.press({kUp});
  EXPECT_EQ(e.line(), L"55");
}

TEST(LineEditor, ALineTypedAgainRightAfterItselfIsKeptOnce) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.enterLines({L"2", L"1", L"1"});
  e.press({kUp, kUp});
  EXPECT_EQ(e.line(), L"2");
}

// Each row: the typed text, the keys after it, and the line they leave.
TEST(LineEditor, KillKeysCutByTokenAndConsecutiveCutsJoin) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  const struct {
    std::wstring_view text;
    std::vector<EditKey> keys;
    std::wstring_view line;
  } kCases[] = {
      {L"1 2+3.5i", {kCutTokenBefore}, L"1 "},
      {L"12345", {kLeft, kLeft, kCutToStart}, L"45"},
      {L"12345", {kLeft, kLeft, kCutToEnd}, L"123"},
      {L"6 7 8", {kCutTokenBefore, kCutTokenBefore, kYank}, L"6 7 8"},
      {L"1 2 3", {kHome, kCutTokenAfter, kCutTokenAfter, kYank}, L"1 2 3"},
      {L"4 5 6", {kLeft, kCutToEnd, kCutTokenBefore, kYank}, L"4 5 6"},
      // A key between two cuts starts a new cut.
      {L"6 7 8",
       {kCutTokenBefore, kLeft, kRight, kCutTokenBefore, kYank},
       L"6 7 "},
      {L"12 34", {kHome, kWordRight, kEndOrDelete}, L"1234"},
      {L"12", {kEndOrDelete, kLeft, kDelete, kBackspace}, L""},
      // A cut forwards right after Ctrl-U joins it.
      {L"12345", {kLeft, kLeft, kCutToStart, kCutToEnd, kYank}, L"12345"},
  };
  for (const auto& c : kCases) {
    Editor e;
    e.type(c.text);
    for (const EditKey key : c.keys) e.press({key});
    EXPECT_EQ(e.line(), c.line) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(LineEditor, CtrlDEndsOnlyAnEmptyLine) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  EXPECT_EQ(e.type(L"1"), LineEditor::Outcome::kEditing);
  EXPECT_EQ(e.press({kEndOrDelete}), LineEditor::Outcome::kEditing);
  EXPECT_EQ(e.press({kBackspace, kEndOrDelete}), LineEditor::Outcome::kEnd);
  // At the start of a line that is not empty it deletes the character
  // under the cursor.
  Editor atStart;
  atStart.type(L"12");
  EXPECT_EQ(atStart.press({kHome, kEndOrDelete}),
            LineEditor::Outcome::kEditing);
  EXPECT_EQ(atStart.line(), L"2");
}

TEST(LineEditor, TabCompletesTheOnlyNameAndNothingAfterANumber) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.type(L"16 sq\t");
  EXPECT_EQ(e.line(), L"16 sqrt ");
  e.type(L"p\t");
  EXPECT_EQ(e.line(), L"16 sqrt p");  // several: nothing they all share
  e.type(L"u\t3\t");
  EXPECT_EQ(e.line(), L"16 sqrt push 3");
}

// Ctrl-R from the line "5" after "11 22", "33" and "44": the keys after
// it, and the line left. Up and Down go on from the line found; below the
// newest comes the line as it was.
TEST(LineEditor, SearchEndsOnTheLineFoundForAnyOtherKey) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  const struct {
    std::vector<EditKey> before;
    std::wstring_view sought;
    std::vector<EditKey> after;
    std::wstring_view line;
  } kCases[] = {
      {{}, L"33", {kUp}, L"11 22"},
      {{}, L"33", {kDown}, L"44"},
      {{}, L"33", {kDown, kDown}, L"5"},
      {{}, L"44", {kDown}, L"5"},
      {{kUp}, L"33", {kDown, kDown}, L"5"},
      {{}, L"3", {kSearch, kSearch}, L"33"},  // no older line has it
      {{}, L"1", {kDelete}, L"1 22"},         // the cursor on the last match
      {{}, L"19", {kEnd}, L"11 22"},          // not found: the last found stays
      {{}, L"2", {kBackspace, kGiveUp}, L"5"},
      {{}, L"", {kEnd}, L"5"},
  };
  for (const auto& c : kCases) {
    Editor e;
    e.enterLines({L"11 22", L"33", L"44"});
    e.type(L"5");
    for (const EditKey key : c.before) e.press({key});
    e.press({kSearch});
    e.type(c.sought);
    for (const EditKey key : c.after) e.press({key});
    EXPECT_EQ(e.line(), c.line)
        << testing::PrintToString(std::wstring(c.sought));
  }
}

TEST(LineEditor, EscapeEndsASearchOnTheLineFoundAndTheNextKeyIsText) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.enterLines({L"11 22", L"33"});
  e.type(L"5");
  e.press({kEscape});
  EXPECT_EQ(e.shown(), L"5|");  // nothing outside a search
  e.press({kSearch});
  e.type(L"1");
  e.press({kEscape});
  EXPECT_EQ(e.frame().prompt, L"> ");
  EXPECT_EQ(e.shown(), L"1|1 22");
  e.type(L"d");
  EXPECT_EQ(e.shown(), L"1d|1 22");
}

TEST(LineEditor, CtrlCShowsTheLineWithItsMarkAndTheLineBelowIsFresh) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.enterLines({L"11 22"});
  e.type(L"100 200");
  e.press({kLeft});
  e.cancelLine();
  EXPECT_EQ(e.shown(), L"100 200^C|");
  e.startLine();
  EXPECT_EQ(e.shown(), L"|");
  // In a search, the line found is marked, after the calculator's prompt.
  e.press({kSearch});
  e.type(L"2");
  e.cancelLine();
  EXPECT_EQ(e.frame().prompt, L"> ");
  EXPECT_EQ(e.shown(), L"11 22^C|");
}

// The line after Ctrl-C takes no key as the one after Ctrl-X, nor as one
// that goes on from the key before (Alt-y after Ctrl-Y, Alt-. after
// Alt-., a second Tab). Each row: the keys before Ctrl-C on "3 " (after a
// line "11 22" and the cut "4"), the keys after it (kInsert types 1), and
// the line they leave.
TEST(LineEditor, AfterCtrlCNoKeyGoesOnFromTheKeysBefore) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  const struct {
    EditKey before;
    EditKey after;
    std::wstring_view shown;
  } kCases[] = {
      {kPrefix, kInsert, L"1|"},
      {kLastArgument, kLastArgument, L"22|"},
      {kComplete, kComplete, L"|"},
      {kYank, kYankPop, L"|"},
      {kCharacterSearch, kInsert, L"1|"},
  };
  for (const auto& c : kCases) {
    Editor e;
    e.enterLines({L"11 22"});
    e.type(L"3 4");
    e.press({kCutTokenBefore, c.before});
    e.cancelLine();
    e.startLine();
    if (c.after == kInsert) {
      e.type(L"1");
    } else {
      e.press({c.after});
    }
    EXPECT_EQ(e.shown(), c.shown) << static_cast<int>(c.before);
    EXPECT_TRUE(e.frame().listed.empty()) << static_cast<int>(c.before);
  }
}

// Only this run's newest 500 lines and 16 cuts are kept.
TEST(LineEditor, OnlyTheNewestLinesAndCutsAreKept) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  for (int i = 0; i <= 500; ++i) e.enterLines({std::to_wstring(i)});
  for (int i = 0; i < 600; ++i) e.press({kUp});
  EXPECT_EQ(e.line(), L"1");
  e.startLine();
  for (int i = 0; i <= 16; ++i) {
    e.type(std::to_wstring(i));
    e.press({kCutTokenBefore});
  }
  e.press({kYank});
  EXPECT_EQ(e.line(), L"16");
  for (int i = 0; i < 15; ++i) e.press({kYankPop});
  EXPECT_EQ(e.line(), L"1");
  e.press({kYankPop});
  EXPECT_EQ(e.line(), L"16");
}

TEST(LineEditor, UndoTakesBackOneChangeAtATimeAndATypedRunAsOne) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  for (const std::vector<EditKey>& undo :
       {std::vector<EditKey>{kUndo},
        std::vector<EditKey>{kPrefix, kCutToStart}}) {
    Editor e;
    e.type(L"pi pop");
    e.press({kBackspace, kBackspace});
    const auto press = [&] {
      for (const EditKey key : undo) e.press({key});
    };
    press();
    EXPECT_EQ(e.line(), L"pi po");
    press();
    EXPECT_EQ(e.line(), L"pi pop");
    e.press({kHome, kCutTokenAfter});
    EXPECT_EQ(e.line(), L" pop");
    press();
    EXPECT_EQ(e.line(), L"pi pop");
    press();
    EXPECT_EQ(e.line(), L"");  // the typed run was one change
    press();
    EXPECT_EQ(e.line(), L"");
  }
  // Back to the line as it was recalled, and no further.
  Editor e;
  e.type(L"12");
  e.enter();
  e.press({kUp, kBackspace, kUndo, kUndo});
  EXPECT_EQ(e.line(), L"12");
  // Ctrl-X before another key does nothing, and takes that key with it.
  e.press({kPrefix, kBackspace});
  EXPECT_EQ(e.line(), L"12");
}

// Each row: the typed text, the keys after it (the last one undo), and
// the line left, '|' where the cursor stood before the change undone.
TEST(LineEditor, UndoPutsTheCursorWhereItStoodBeforeTheChange) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  const struct {
    std::wstring_view text;
    std::vector<EditKey> keys;
    std::wstring_view shown;
  } kCases[] = {
      {L"1 2 3", {kLeft, kLeft, kCutTokenBefore, kUndo}, L"1 2| 3"},
      {L"pi pop", {kBackspace, kBackspace, kUndo}, L"pi po|"},
      {L"12345", {kHome, kRight, kCutToEnd, kUndo}, L"1|2345"},
      {L"1 2", {kCutTokenBefore, kHome, kYank, kUndo}, L"|1 "},
      {L"12", {kHome, kInsert, kInsert, kUndo}, L"|12"},  // a typed run
  };
  for (const auto& c : kCases) {
    Editor e;
    e.type(c.text);
    for (const EditKey key : c.keys) {
      if (key == kInsert) {
        e.type(L"a");
      } else {
        e.press({key});
      }
    }
    EXPECT_EQ(e.shown(), c.shown)
        << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(LineEditor, AltDotInsertsTheLastTokenOfTheLinesBefore) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.press({kLastArgument});
  EXPECT_EQ(e.line(), L"");  // no line before
  e.type(L"3 44  ");
  e.enter();
  e.type(L"5 6");
  e.enter();
  e.type(L"1 ");
  e.press({kLastArgument});
  EXPECT_EQ(e.line(), L"1 6");
  e.press({kLastArgument});
  EXPECT_EQ(e.line(), L"1 44");
  e.press({kLastArgument});
  EXPECT_EQ(e.line(), L"1 44");  // no older line
  e.press({kLeft, kLastArgument});
  EXPECT_EQ(e.line(), L"1 464");
}

TEST(LineEditor, AltYRightAfterCtrlYTakesTheCutBefore) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.type(L"11 22 33");
  e.press({kCutTokenBefore, kHome, kCutTokenAfter});  // "33", then "11"
  EXPECT_EQ(e.line(), L" 22 ");
  e.press({kYankPop});
  EXPECT_EQ(e.line(), L" 22 ");  // only after Ctrl-Y
  e.press({kEnd, kYank});
  EXPECT_EQ(e.line(), L" 22 11");
  e.press({kYankPop});
  EXPECT_EQ(e.line(), L" 22 33");
  e.press({kYankPop});
  EXPECT_EQ(e.line(), L" 22 11");  // round the ring
  // Cuts right after one another still join into one.
  e.press({kCutTokenBefore, kCutTokenBefore, kYank});
  EXPECT_EQ(e.line(), L" 22 11");
}

TEST(LineEditor, EachAltYTakesAnOlderCutAndGoesRoundToTheNewest) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  for (const std::wstring_view cut : {L"1", L"22", L"333"}) {
    e.type(cut);
    e.press({kCutTokenBefore});
  }
  e.type(L"x ");
  e.press({kYank});
  EXPECT_EQ(e.line(), L"x 333");
  for (const std::wstring_view line : {L"x 22", L"x 1", L"x 333", L"x 22"}) {
    e.press({kYankPop});
    EXPECT_EQ(e.line(), line);
  }
}

TEST(LineEditor, RecalledLinesKeepTheirEditsUntilEnter) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.enterLines({L"1", L"2", L"3"});
  e.press({kUp});
  e.type(L"9");
  e.press({kUp, kDown});
  EXPECT_EQ(e.line(), L"39");
  e.press({kSearch});
  e.type(L"2");
  e.press({kDown});
  EXPECT_EQ(e.line(), L"39");  // a search passes over it too
  e.enter();
  EXPECT_EQ(e.entered.back(), L"39");
  // The history as it was, with the new line added.
  e.press({kUp, kUp});
  EXPECT_EQ(e.line(), L"3");
}

// A recalled line, and the line being typed, edited, left, edited again
// and left again.
TEST(LineEditor, ALineKeepsItsSecondEditToo) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.enterLines({L"1", L"2"});
  e.press({kUp});
  for (const std::wstring_view edit : {L"8", L"9"}) {
    e.type(edit);
    e.press({kUp, kDown});
  }
  EXPECT_EQ(e.line(), L"289");
  e.press({kDown});
  for (const std::wstring_view edit : {L"6", L"7"}) {
    e.type(edit);
    e.press({kUp, kDown});
  }
  EXPECT_EQ(e.line(), L"67");
  e.press({kUp});
  EXPECT_EQ(e.line(), L"289");
}

TEST(LineEditor, SecondTabListsTheNamesInColumnsForTheWindowsWidth) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.size.columns = 10;
  e.type(L"p\t");
  EXPECT_TRUE(e.frame().listed.empty());
  e.type(L"\t");
  EXPECT_EQ(std::vector<std::string>(e.frame().listed.begin(),
                                     e.frame().listed.end()),
            (std::vector<std::string>{"pi    pow", "pop   push"}));
  EXPECT_EQ(e.shown(), L"p|");
  e.type(L"o");
  EXPECT_TRUE(e.frame().listed.empty());  // listed once
}

// Random keys after a few lines: each frame's text differs from the one
// before only from its changedFrom on, as the drawing takes it, and the
// cursor stays in the line, never before a combining mark but at its
// start.
TEST(LineEditor, AKeyThatOnlyMovesTheCursorChangesNoCharacter) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.type(L"12 34");
  for (const EditKey key : {kLeft, kHome, kWordRight, kEnd, kRight}) {
    e.press({key});
    EXPECT_EQ(e.frame().changedFrom, e.frame().text.size()) << e.shown();
  }
  e.type(L"5");
  EXPECT_EQ(e.frame().changedFrom, 5U);
}

TEST(LineEditor, AFrameChangesNothingBeforeItsChangedFrom) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  const std::wstring_view kCharacters = L"a1 -.pPe\u65e5\u0301";
  const EditKey kKeys[] = {kInsert,
                           kInsert,
                           kInsert,
                           kLeft,
                           kRight,
                           kHome,
                           kEnd,
                           kWordLeft,
                           kWordRight,
                           kBackspace,
                           kDelete,
                           kEndOrDelete,
                           kUp,
                           kDown,
                           kCutTokenBefore,
                           kCutToEnd,
                           kCutTokenAfter,
                           kCutToStart,
                           kYank,
                           kYankPop,
                           kUndo,
                           kComplete,
                           kLastArgument,
                           kSearch,
                           kSearch,
                           kGiveUp,
                           kEscape,
                           kEnter,
                           kPrefix,
                           kNone,
                           kTransposeCharacters,
                           kTransposeWords,
                           kBeginningOfHistory,
                           kEndOfHistory,
                           kRevertLine,
                           kCharacterSearch,
                           kCharacterSearchBackward,
                           kDowncaseWord,
                           kCapitalizeWord,
                           kTogglePreview,
                           kCopy};
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::mt19937 random(seed);
    Editor e;
    e.enterLines({L"11 22", L"pi 3", L"push 1.5", L"cafe\u0301"});
    for (int k = 0; k < 200; ++k) {
      const std::wstring before(e.frame().text);
      const EditKey key = kKeys[random() % std::size(kKeys)];
      const LineEditor::Outcome outcome =
          e.press({key, kCharacters[random() % kCharacters.size()]});
      const Frame& frame = e.frame();
      const std::size_t differ = static_cast<std::size_t>(
          std::mismatch(before.begin(), before.end(), frame.text.begin(),
                        frame.text.end())
              .first -
          before.begin());
      SCOPED_TRACE("seed " + std::to_string(seed) + ", key " +
                   std::to_string(k) + " (" +
                   std::to_string(static_cast<int>(key)) + ")");
      ASSERT_LE(frame.changedFrom, differ)
          << testing::PrintToString(before) << " to "
          << testing::PrintToString(std::wstring(frame.text));
      ASSERT_LE(frame.cursor, frame.text.size());
      if (frame.cursor > 0 && frame.cursor < frame.text.size()) {
        ASSERT_NE(wcwidth(frame.text[frame.cursor]), 0)
            << testing::PrintToString(std::wstring(frame.text)) << " at "
            << frame.cursor;
      }
      if (outcome == LineEditor::Outcome::kLine) e.startLine();
    }
  }
}

// Each row: keys on "café x" written with e and U+0301, and the line they
// leave, '|' where the cursor stands.
TEST(LineEditor, ALetterAndItsCombiningMarksAreOneCharacterToEveryKey) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  const struct {
    std::vector<EditKey> keys;  // kInsert types Z
    std::wstring_view shown;
  } kCases[] = {
      {{kLeft, kLeft, kLeft}, L"caf|e\u0301 x"},
      {{kLeft, kLeft, kLeft, kInsert}, L"cafZ|e\u0301 x"},
      {{kLeft, kLeft, kBackspace}, L"caf| x"},
      {{kLeft, kLeft, kBackspace, kUndo}, L"cafe\u0301| x"},
      {{kHome, kRight, kRight, kRight, kRight}, L"cafe\u0301| x"},
      {{kHome, kRight, kRight, kRight, kDelete}, L"caf| x"},
      {{kLeft, kLeft, kLeft, kCutToEnd}, L"caf|"},
      {{kHome, kWordRight}, L"cafe\u0301| x"},
      {{kLeft, kLeft, kLeft, kWordRight}, L"cafe\u0301| x"},
  };
  for (const auto& c : kCases) {
    Editor e;
    e.type(L"cafe\u0301 x");
    for (const EditKey key : c.keys) {
      if (key == kInsert) {
        e.type(L"Z");
      } else {
        e.press({key});
      }
    }
    EXPECT_EQ(e.shown(), c.shown);
  }
  // A mark with nothing before it is a character of its own: Home goes
  // before it, and Delete there takes it alone.
  Editor alone;
  alone.type(L"\u0301x");
  alone.press({kHome});
  EXPECT_EQ(alone.shown(), L"|\u0301x");
  alone.press({kDelete});
  EXPECT_EQ(alone.shown(), L"|x");
}

TEST(LineEditor, TabInsideALineAddsNoSecondSpace) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.type(L"sq 4");
  e.press({kLeft, kLeft, kComplete});
  EXPECT_EQ(e.line(), L"sqrt 4");
  e.type(L"x");
  EXPECT_EQ(e.line(), L"sqrt x4");  // the cursor went past the space
}

// Ctrl-R again goes on to an older line that has it; a character typed
// into the search may still find the line found so far; after Backspace
// the search starts from the newest line again.
TEST(LineEditor, SearchGoesBackOneMatchAtATime) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  const struct {
    std::vector<std::wstring_view> lines;
    std::vector<EditKey> keys;  // kInsert types the next sought character
    std::wstring_view sought;
    std::wstring_view line;
  } kCases[] = {
      {{L"13", L"23"}, {kInsert, kSearch}, L"3", L"13"},
      {{L"13", L"23"}, {kInsert, kSearch, kSearch}, L"3", L"13"},
      {{L"130", L"13"}, {kInsert, kInsert}, L"13", L"13"},
      {{L"33", L"44"}, {kInsert, kInsert}, L"33", L"33"},
      {{L"13", L"23"}, {kInsert, kSearch, kInsert, kBackspace}, L"39", L"23"},
  };
  for (const auto& c : kCases) {
    Editor e;
    e.enterLines(c.lines);
    e.press({kSearch});
    std::size_t next = 0;
    for (const EditKey key : c.keys) {
      if (key == kInsert) {
        e.type(c.sought.substr(next++, 1));
      } else {
        e.press({key});
      }
    }
    e.press({kEnd});
    EXPECT_EQ(e.line(), c.line)
        << testing::PrintToString(std::wstring(c.sought));
  }
}

TEST(LineEditor, CtrlTSwapsTheCharactersAtTheCursor) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  expectShown({
      {L"12", {{kLeft}, {kTransposeCharacters}}, L"21|"},
      {L"123", {{kHome}, {kRight}, {kTransposeCharacters}}, L"21|3"},
      {L"123", {{kTransposeCharacters}}, L"132|"},  // at the end
      {L"123", {{kHome}, {kTransposeCharacters}}, L"|123"},
      {L"1", {{kTransposeCharacters}}, L"1|"},
      {L"ae\u0301", {{kTransposeCharacters}}, L"e\u0301a|"},
      {L"e\u0301a", {{kLeft}, {kTransposeCharacters}}, L"ae\u0301|"},
      {L"123", {{kTransposeCharacters}, {kUndo}}, L"123|"},
  });
}

TEST(LineEditor, AltTSwapsTheWordsAtTheCursor) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  expectShown({
      {L"1 2", {{kTransposeWords}}, L"2 1|"},
      {L"1 2  ", {{kTransposeWords}}, L"2 1|  "},
      {L"aa bb cc",
       {{kHome}, {kRight}, {kRight}, {kRight}, {kRight}, {kTransposeWords}},
       L"bb aa| cc"},
      {L"aa  bb cc",
       {{kHome}, {kRight}, {kRight}, {kRight}, {kTransposeWords}},
       L"bb  aa| cc"},
      // Words as the word moves take them: "+" is none.
      {L"sqrt 2 +", {{kTransposeWords}}, L"2 sqrt| +"},
      {L"+ 2", {{kTransposeWords}}, L"+ 2|"},
      {L"aa bb", {{kHome}, {kRight}, {kTransposeWords}}, L"a|a bb"},
      {L"aa", {{kTransposeWords}}, L"aa|"},
      {L"cafe\u0301 x", {{kTransposeWords}}, L"x cafe\u0301|"},
      {L"1 2 3", {{kTransposeWords}, {kUndo}}, L"1 2 3|"},
  });
}

// From the cursor to the end of the word there or after it, as readline
// changes a word's case; a name typed in capitals comes right, and so
// does Pi.
TEST(LineEditor, AltLAndAltCChangeTheCaseOfAWord) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  expectShown({
      {L"SQRT", {{kHome}, {kDowncaseWord}}, L"sqrt|"},
      {L"4 SQRT", {{kHome}, {kDowncaseWord}}, L"4| SQRT"},
      {L"4 SQRT", {{kHome}, {kDowncaseWord}, {kDowncaseWord}}, L"4 sqrt|"},
      {L"SQRT", {{kLeft}, {kLeft}, {kDowncaseWord}}, L"SQrt|"},
      {L"1E5 0X1F", {{kHome}, {kDowncaseWord}, {kDowncaseWord}}, L"1e5 0x1f|"},
      {L"SQRT", {{kDowncaseWord}}, L"SQRT|"},
      {L"\u00c4E\u0301", {{kHome}, {kDowncaseWord}}, L"\u00e4e\u0301|"},
      {L"pi", {{kHome}, {kCapitalizeWord}}, L"Pi|"},
      {L"PI 1E5", {{kHome}, {kCapitalizeWord}, {kCapitalizeWord}}, L"Pi 1e5|"},
      {L"-pi.pOP", {{kHome}, {kCapitalizeWord}}, L"-Pi.Pop|"},
      {L"CAFE\u0301S", {{kHome}, {kCapitalizeWord}}, L"Cafe\u0301s|"},
      {L"SQRT", {{kHome}, {kDowncaseWord}, {kUndo}}, L"|SQRT"},
      // A word already in its case is no change to undo.
      {L"sqrt", {{kHome}, {kDowncaseWord}, {kUndo}}, L"|"},
  });
}

// Alt-< and Alt-> go as far as Up and Down go, and keep the edits of the
// lines they leave as Up and Down do.
TEST(LineEditor, AltLessAndAltGreaterGoToTheFirstLineAndBack) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.type(L"5");
  e.press({kBeginningOfHistory});
  EXPECT_EQ(e.shown(), L"5|");  // no lines yet
  e.startLine();
  e.enterLines({L"1", L"2", L"3"});
  e.type(L"5");
  e.press({kBeginningOfHistory});
  EXPECT_EQ(e.shown(), L"1|");
  e.type(L"9");
  e.press({kEndOfHistory});
  EXPECT_EQ(e.shown(), L"5|");
  e.press({kEndOfHistory, kUp, kBeginningOfHistory});
  EXPECT_EQ(e.shown(), L"19|");
  e.press({kDown});
  EXPECT_EQ(e.shown(), L"2|");
  e.press({kBeginningOfHistory, kUndo});
  EXPECT_EQ(e.shown(), L"19|");  // a recalled line starts afresh
  e.press({kEndOfHistory});
  EXPECT_EQ(e.shown(), L"5|");
}

// Each row: the keys after the lines "1 2" and "3" (kInsert types 9), and
// the line Alt-r leaves, then undo: the line as recalled or typed fresh,
// its edits kept across Up and Down dropped too, as one change.
TEST(LineEditor, AltRRevertsTheLineToHowItWasShown) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  const struct {
    std::vector<EditKey> keys;
    std::wstring_view reverted;
    std::wstring_view undone;
  } kCases[] = {
      {{kInsert, kLeft, kInsert}, L"|", L"9|9"},
      {{kUp, kUp, kInsert, kHome, kDelete}, L"1 2|", L"| 29"},
      {{kUp, kInsert, kUp, kDown}, L"3|", L"39|"},
      {{kInsert, kUp, kDown}, L"|", L"9|"},
      {{kUp, kCutTokenBefore}, L"3|", L"|"},
      {{kUp, kHome, kInsert}, L"3|", L"9|3"},
      {{kUp}, L"3|", L"3|"},
  };
  for (const auto& c : kCases) {
    Editor e;
    e.enterLines({L"1 2", L"3"});
    for (const EditKey key : c.keys) {
      if (key == kInsert) {
        e.type(L"9");
      } else {
        e.press({key});
      }
    }
    const std::wstring before(e.frame().text);
    e.press({kRevertLine});
    EXPECT_EQ(e.shown(), c.reverted) << testing::PrintToString(before);
    // Drawn again from where the lines differ.
    const std::wstring_view after = e.frame().text;
    EXPECT_EQ(e.frame().changedFrom, std::mismatch(before.begin(), before.end(),
                                                   after.begin(), after.end())
                                             .first -
                                         before.begin())
        << testing::PrintToString(before);
    e.press({kUndo});
    EXPECT_EQ(e.shown(), c.undone) << testing::PrintToString(before);
  }
  // The changes before it are still there to undo.
  Editor e;
  e.type(L"12");
  e.press({kLeft});
  e.type(L"3");
  e.press({kRevertLine, kUndo, kUndo});
  EXPECT_EQ(e.shown(), L"1|2");
}

// To the next (Ctrl-]) or the previous (Alt-Ctrl-]) character typed after
// it, past the one under the cursor; any other key after it does nothing.
TEST(LineEditor, CtrlBracketGoesToTheCharacterTypedAfterIt) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  const Key search{kCharacterSearch};
  const Key back{kCharacterSearchBackward};
  expectShown({
      {L"1 2 1 2", {{kHome}, search, typed('2')}, L"1 |2 1 2"},
      {L"1 2 1 2", {{kHome}, search, typed('1')}, L"1 2 |1 2"},
      {L"1 2 1 2",
       {{kHome}, search, typed('2'), search, typed('2')},
       L"1 2 1 |2"},
      {L"1 2 1 2", {{kHome}, search, typed('9')}, L"|1 2 1 2"},
      {L"1 2 1 2", {back, typed('1')}, L"1 2 |1 2"},
      {L"1 2 1 2", {{kLeft}, back, typed('2')}, L"1 |2 1 2"},
      {L"1 2 1 2", {back, typed('9')}, L"1 2 1 2|"},
      {L"1 2", {{kHome}, search, {kEnd}, typed('3')}, L"3|1 2"},
      {L"e\u0301xe", {{kHome}, search, typed('e')}, L"e\u0301x|e"},
      {L"xe\u0301e", {{kHome}, search, typed(L'\u0301')}, L"|xe\u0301e"},
      {L"a\0b"sv,
       {{kHome}, search, typed(L'\0')},
       L"a|\xdc00"
       L"b"},
  });
  Editor e;
  e.type(L"12");
  e.press({kHome, kCharacterSearch});
  e.press(typed('2'));
  EXPECT_EQ(e.frame().changedFrom, 2U);  // only the cursor moved
}

// Ctrl-R at once again seeks what the last search ended with sought; one
// given up with Ctrl-G is not kept.
TEST(LineEditor, CtrlRAgainOnAnEmptySearchSeeksTheSearchBefore) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.enterLines({L"11", L"22", L"12"});
  e.press({kSearch, kSearch});
  EXPECT_EQ(e.shown(), L"|");  // no search before
  e.press({kGiveUp});
  e.press({kSearch});
  e.type(L"1");
  e.press({kEscape});
  e.startLine();
  e.press({kSearch});
  e.type(L"2");
  e.press({kGiveUp});
  e.press({kSearch, kSearch});
  EXPECT_EQ(e.frame().prompt, L"Suche rueckwaerts \"1\": ");
  EXPECT_EQ(e.line(), L"12");
  e.press({kSearch});
  EXPECT_EQ(e.line(), L"11");
}

// Each row: the keys before undo on a fresh line (kInsert types 1), and
// what undo gives then, in both its forms: the line entered last taken
// back, the frame as it was, while no key but those that change nothing
// of the line was pressed; else its own undo.
TEST(LineEditor, UndoOnAFreshLineTakesBackTheLastLineEntered) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  using Outcome = LineEditor::Outcome;
  const struct {
    std::vector<EditKey> before;
    Outcome outcome;
  } kCases[] = {
      {{}, Outcome::kTakeBack},
      {{kRedraw, kTogglePreview, kCopy}, Outcome::kTakeBack},
      {{kInsert}, Outcome::kEditing},
      {{kInsert, kBackspace}, Outcome::kEditing},
      {{kUp}, Outcome::kEditing},
      {{kUp, kDown}, Outcome::kEditing},
      {{kLeft}, Outcome::kEditing},
      {{kEscape}, Outcome::kEditing},
      {{kSearch, kGiveUp}, Outcome::kEditing},
      {{kPrefix, kRedraw}, Outcome::kEditing},  // Ctrl-X took a key
      {{kNone}, Outcome::kEditing},
  };
  for (const auto& c : kCases) {
    for (const std::vector<EditKey>& undo :
         {std::vector<EditKey>{kUndo},
          std::vector<EditKey>{kPrefix, kCutToStart}}) {
      Editor e;
      e.enterLines({L"1 2"});
      for (const EditKey key : c.before) {
        if (key == kInsert) {
          e.type(L"1");
        } else {
          e.press({key});
        }
      }
      const std::wstring before = e.shown();
      Outcome outcome = Outcome::kEditing;
      for (const EditKey key : undo) outcome = e.press(Key{key});
      EXPECT_EQ(outcome, c.outcome)
          << testing::PrintToString(c.before) << " then " << undo.size();
      if (outcome == Outcome::kTakeBack) {
        EXPECT_EQ(e.shown(), before);
        EXPECT_EQ(e.frame().changedFrom, e.frame().text.size());
      }
    }
  }
}

// Taken back, the next undo takes the line before back too; a pasted key
// counts as one typed, and the line after Ctrl-C is not fresh.
TEST(LineEditor, OnlyAFreshLineTakesLinesBack) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  using Outcome = LineEditor::Outcome;
  Editor e;
  e.enterLines({L"1", L"2"});
  EXPECT_EQ(e.press({kUndo}), Outcome::kTakeBack);
  EXPECT_EQ(e.press({kUndo}), Outcome::kTakeBack);
  e.startLine();
  EXPECT_EQ(e.press({kUndo}), Outcome::kTakeBack);
  e.press(Key{kInsert, L'3', true});
  EXPECT_EQ(e.press({kUndo}), Outcome::kEditing);
  EXPECT_EQ(e.line(), L"");
  e.cancelLine();
  e.startLine();
  EXPECT_EQ(e.press({kUndo}), Outcome::kEditing);
  e.enterLines({L"4"});
  EXPECT_EQ(e.press({kUndo}), Outcome::kTakeBack);
}

TEST(LineEditor, AltVAndAltWAreTheCallersAndChangeNothing) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  e.type(L"1 2");
  e.press({kLeft});
  EXPECT_EQ(e.press({kTogglePreview}), LineEditor::Outcome::kTogglePreview);
  EXPECT_EQ(e.shown(), L"1 |2");
  EXPECT_EQ(e.press({kCopy}), LineEditor::Outcome::kCopy);
  EXPECT_EQ(e.shown(), L"1 |2");
  EXPECT_EQ(e.frame().changedFrom, 3U);
}

// Each key between Ctrl-Y and Alt-y, and between two Alt-., that changes
// nothing here, and still breaks the run: the Alt-y does nothing, the
// second Alt-. inserts the newest token again.
TEST(LineEditor, EveryKeyBreaksARunOfYanksOrAltDots) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  for (const EditKey between :
       {kTogglePreview, kCopy, kTransposeCharacters, kTransposeWords,
        kDowncaseWord, kCapitalizeWord, kEndOfHistory}) {
    Editor e;
    e.enterLines({L"11 22", L"33"});
    for (const std::wstring_view cut : {L"5", L"4"}) {
      e.type(cut);
      e.press({kCutTokenBefore});
    }
    e.press({kYank, between, kYankPop});
    EXPECT_EQ(e.shown(), L"4|") << static_cast<int>(between);
    e.press({kBackspace, kLastArgument, between, kLastArgument});
    EXPECT_EQ(e.shown(), L"3333|") << static_cast<int>(between);
  }
}

TEST(LineEditor, EnterCarriesOutTheWholeLineFromAnywhereInIt) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  Editor e;
  const std::wstring tall(5000, L'9');
  e.type(tall);
  e.press({kHome, kEnd, kHome});
  ASSERT_EQ(e.press({kEnter}), LineEditor::Outcome::kLine);
  EXPECT_EQ(e.line(), tall);
  // Its frame is the line shown to its end, the cursor there.
  EXPECT_EQ(e.frame().cursor, tall.size());
}

}  // namespace

}  // namespace crpn
