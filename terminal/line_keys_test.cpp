// SPDX-License-Identifier: MIT
#include "terminal/line_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crpn {

namespace {

// A line with '|' where the cursor is, as the line and the cursor's index.
struct Line {
  std::wstring text;
  std::size_t cursor;
};

// `marked` must hold a '|': without one, find gives npos and erase throws std::out_of_range. Only
// the first is taken out, so "12|34 5" becomes "1234 5" with the cursor at 2.
Line parse(std::wstring_view marked) {
  const std::size_t cursor = marked.find(L'|');
  std::wstring text(marked);
  text.erase(cursor, 1);
  return {text, cursor};
}

// Both cuts are tried from the same cursor, each on the uncut line. In "1 |  2 3" the backward one
// goes over the space to index 0, and the forward one over two spaces and the 2 to index 5,
// leaving " 3".
TEST(LineKeys, TokenCutsStopAtWhiteSpaceAndTakeTheSpaceInBetween) {
  const struct {
    std::wstring_view line;
    std::wstring_view before;  // what Ctrl-W leaves before the cursor
    std::wstring_view after;   // what Alt-d leaves after it
  } kCases[] = {
      {L"1 2+3.5i|", L"1 ", L""}, {L"1 2+3.5i  |", L"1 ", L""},
      {L"|1 2", L"", L" 2"},      {L"1 |  2 3", L"", L" 3"},
      {L"12|34 5", L"", L" 5"},   {L"\t7\t|\t8", L"\t", L""},
      {L"|", L"", L""},
  };
  for (const auto& c : kCases) {
    const Line line = parse(c.line);
    const std::size_t start = tokenStartBefore(line.text, line.cursor);
    const std::size_t end = tokenEndAfter(line.text, line.cursor);
    EXPECT_EQ(line.text.substr(0, start), c.before)
        << "Ctrl-W in " << testing::PrintToString(std::wstring(c.line));
    EXPECT_EQ(line.text.substr(end), c.after)
        << "Alt-d in " << testing::PrintToString(std::wstring(c.line));
  }
}

// An empty line counts as blank too, as it has no character that is not white space.
TEST(LineKeys, BlankLinesAreThoseOfWhiteSpaceOnly) {
  EXPECT_TRUE(isBlankLine(L""));
  EXPECT_TRUE(isBlankLine(L" \t\n"));
  EXPECT_FALSE(isBlankLine(L"  1\n"));
}

// The names are deliberately usable out of order: the expected candidates are sorted, so the rows
// also check the sort. "Pi" is missing from the row for "p" because matching respects case. An
// empty insert with several candidates means they share nothing beyond what was typed; with none,
// that nothing matched.
TEST(LineKeys, CompletionGivesTheOnlyNameOrWhatSeveralShare) {
  // The command loop's names, in its order (console/ hands them over).
  const std::string_view names[] = {"eu",  "ue",   "push", "pop", "pow",
                                    "exp", "sqrt", "cbrt", "rt",  "ne",
                                    "Pi",  "pi",   "quit", "exit"};
  const struct {
    std::wstring_view line;
    std::wstring_view insert;
    std::vector<std::string_view> candidates;
  } kCases[] = {
      {L"sq|", L"rt ", {"sqrt"}},
      {L"1 2 pu|", L"sh ", {"push"}},
      {L"p|", L"", {"pi", "pop", "pow", "push"}},
      {L"po|", L"", {"pop", "pow"}},
      {L"q|", L"uit ", {"quit"}},
      {L"e|", L"", {"eu", "exit", "exp"}},
      {L"ex|", L"", {"exit", "exp"}},
      {L"sq|rt", L"rt ", {"sqrt"}},  // the part before the cursor counts
      {L"3|", L"", {}},
      {L"+|", L"", {}},
      {L"sqrtx|", L"", {}},
      {L"s\u00e4|", L"", {}},
  };
  for (const auto& c : kCases) {
    const Line line = parse(c.line);
    const Completion completion =
        completeCommand(line.text, line.cursor, names);
    EXPECT_EQ(completion.insert, c.insert)
        << testing::PrintToString(std::wstring(c.line));
    EXPECT_EQ(completion.candidates, c.candidates);
  }
}

// The longest name has 4 characters, so a column takes 6 and c columns take 6c - 2. Five need
// exactly 28; at 27 four would fit, but the two rows then needed fill only three. At 10 two fit,
// and at 9 just one.
TEST(LineKeys, NamesAreListedDownAsManyColumnsAsTheWidthHolds) {
  const std::string_view names[] = {"pi", "pop", "pow", "push", "quit"};
  const struct {
    int width;
    std::vector<std::string> rows;
  } kCases[] = {
      {80, {"pi    pop   pow   push  quit"}},
      {28, {"pi    pop   pow   push  quit"}},  // exactly
      {27, {"pi    pow   quit", "pop   push"}},
      {16, {"pi    pow   quit", "pop   push"}},
      {10, {"pi    push", "pop   quit", "pow"}},
      {9, {"pi", "pop", "pow", "push", "quit"}},  // no two columns fit
      {3, {"pi", "pop", "pow", "push", "quit"}},  // narrower than a name
      {0, {"pi", "pop", "pow", "push", "quit"}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(namesInColumns(names, c.width), c.rows) << c.width;
  }
  // With no names there are no rows, and the function must not get as far as taking an index
  // modulo the row count.
  EXPECT_TRUE(namesInColumns({}, 80).empty());
}

// Walks back as repeated searches do, handing each match's line in as the next limit. From 4 the
// search passes "33" and stops at index 2; from 2 it passes "5" and stops at 0; from 0 no line is
// left.
TEST(LineKeys, HistorySearchFindsTheNewestLineFromWhereItStands) {
  const std::vector<std::wstring> lines = {L"1", L"5", L"11 22 1", L"33"};
  const std::optional<HistoryMatch> first = findInHistory(lines, L"1", 4);
  // ASSERT rather than EXPECT, as the lines below dereference the optional.
  ASSERT_TRUE(first);
  EXPECT_EQ(first->line, 2U);
  EXPECT_EQ(first->at, 6U);  // the last match, as the cursor goes there
  const std::optional<HistoryMatch> next =
      findInHistory(lines, L"1", first->line);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->line, 0U);
  EXPECT_FALSE(findInHistory(lines, L"1", next->line));
  EXPECT_FALSE(findInHistory(lines, L"19", 4));
}

TEST(LineKeys, WordMovesStopAtWordCharacters) {
  const struct {
    std::wstring_view line;
    std::size_t cursor, before, after;
  } kCases[] = {
      {L"12 34", 0, 0, 2},
      {L"125 34", 3, 0, 6},
      {L"125 7346", 5, 4, 8},
      {L"2+3.5i x", 8, 7, 8},
      {L"2+3.5i x", 0, 0, 1},
      {L"a  -b", 5, 3, 5},
      // A number's point is crossed as its digits are.
      {L"12.5", 0, 0, 4},
      {L"12.5 x", 4, 0, 6},
      {L"1.5e3+2i", 0, 0, 5},
      {L"1.5e3+2i", 5, 0, 8},
      {L"1.5e3+2i", 8, 6, 8},
  };
  for (const auto& c : kCases) {
    const std::string where = testing::PrintToString(std::wstring(c.line)) +
                              " at " + std::to_string(c.cursor);
    EXPECT_EQ(wordStartBefore(c.line, c.cursor), c.before) << where;
    EXPECT_EQ(wordEndAfter(c.line, c.cursor), c.after) << where;
  }
}

TEST(LineKeys, SearchPromptShowsCharactersThatCannotBeDrawnAsCodes) {
  const struct {
    std::wstring_view pattern;
    std::wstring_view shown;
  } cases[] = {
      {L"12", L"12"},
      {L"1\x88", L"1\\U+0088"},  // C1, a character of the line
      {L"\x9f", L"\\U+009F"},
      {L"\xdce4\xdc00", L"\\U+DCE4\\U+DC00"},  // escaped bytes, NUL among them
      {L"\U0001F600", L"\\U+1F600"},  // beyond U+FFFF, all of its digits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(visibleInPrompt(c.pattern), c.shown);
  }
}

}  // namespace

}  // namespace crpn
