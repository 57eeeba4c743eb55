// SPDX-License-Identifier: MIT
#include "terminal/line_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/thread_locale.h"

namespace crpn {

namespace {

// A calculator that notes what it is asked and answers as told.
class AskedCalculator : public Calculator {
 public:
  explicit AskedCalculator(std::vector<FailingToken> failing = {})
      : failing(std::move(failing)) {}
  std::string_view prompt() const override { return "> "; }
  std::string display() const override { return ""; }
  std::span<const std::string_view> commandNames() const override { return {}; }
  LineOutlook lookAhead(std::string_view line, std::size_t unchanged) override {
    asked.push_back({std::string(line), unchanged});
    return {failing, registers};
  }
  void enterLine(std::string_view, bool) override {}
  std::optional<std::string> takeBack() override { return std::nullopt; }
  std::string xText() const override { return ""; }

  struct Asked {
    std::string line;
    std::size_t unchanged;
    bool operator==(const Asked&) const = default;
  };
  std::vector<Asked> asked;
  std::vector<FailingToken> failing;
  std::string registers = "0+0i  0+0i  0+0i  1+0i";
};

// The calculator gets the line's bytes, and as unchanged the bytes of the
// characters before the first that may have changed, however many bytes
// each character takes.
TEST(LinePreview, AsksWithTheLinesBytesAndHowManyAreAsBefore) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  AskedCalculator calculator;
  LinePreview preview(calculator);
  preview.startLine();
  preview.look(L"1", 0, 1, true);
  preview.look(L"1\u00e4", 1, 2, true);
  preview.look(L"1\u00e4\u65e5", 2, 3, true);
  preview.look(L"1\u00e4\u65e5", 3, 0, true);  // the cursor moved
  preview.look(L"1x\u65e5", 1, 2, true);
  preview.look(L"1x\u65e5\xdcff", 3, 4, true);  // a byte that is no UTF-8
  preview.startLine();
  preview.look(L"2", 0, 1, true);
  const std::vector<AskedCalculator::Asked> expected = {
      {"1", 0},
      {"1\xc3\xa4", 1},
      {"1\xc3\xa4\xe6\x97\xa5", 3},
      {"1\xc3\xa4\xe6\x97\xa5", 6},
      {"1x\xe6\x97\xa5", 1},
      {"1x\xe6\x97\xa5\xff", 5},
      {"2", 0},
  };
  EXPECT_EQ(calculator.asked, expected);
}

// Failing tokens are marked in characters, not bytes; a beginning of a
// name only once the cursor is out of it.
TEST(LinePreview, MarksFailingTokensButABeginningWhileTheCursorIsInIt) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // "日 bad sq": "bad" at bytes 4-7, "sq" (a beginning) at bytes 8-10.
  AskedCalculator calculator({{4, 7, false}, {8, 10, true}});
  LinePreview preview(calculator);
  const std::wstring line = L"\u65e5 bad sq";
  const struct {
    std::size_t cursor;
    std::vector<MarkedSpan> marked;
  } kCases[] = {
      {8, {{2, 5}}},                        // at the end of "sq"
      {6, {{2, 5}}},                        // inside it
      {3, {{2, 5}, {6, 8}}},                // inside "bad"
      {line.size() + 1, {{2, 5}, {6, 8}}},  // entered
  };
  for (const auto& c : kCases) {
    preview.startLine();
    preview.look(line, 0, c.cursor, true);
    const std::vector<MarkedSpan> marked(preview.marked().begin(),
                                         preview.marked().end());
    EXPECT_EQ(marked, c.marked) << "cursor " << c.cursor;
  }
}

// A calculator for which every token but "1" fails, found in the bytes as
// they are given.
class WordsCalculator : public AskedCalculator {
 public:
  LineOutlook lookAhead(std::string_view line, std::size_t) override {
    failing.clear();
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t from = line.find_first_not_of(' ', at);
      if (from == std::string_view::npos) break;
      const std::size_t to = std::min(line.find(' ', from), line.size());
      if (line.substr(from, to - from) != "1") failing.push_back({from, to});
      at = to;
    }
    return {failing, registers};
  }
};

// What is kept of the marks from key to key is what a fresh look finds.
TEST(LinePreview, MarksKeptFromKeyToKeyAreThoseFoundAfresh) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  constexpr std::wstring_view kCharacters = L"1 a\u65e5";
  for (unsigned seed = 1; seed <= 3; ++seed) {
    WordsCalculator calculator;
    LinePreview preview(calculator);
    std::mt19937 random(seed);
    std::wstring line;
    for (int key = 0; key < 1000; ++key) {
      const std::size_t at = random() % (line.size() + 1);
      if (random() % 3 == 0 && at < line.size()) {
        line.erase(at, 1);
      } else {
        line.insert(at, 1, kCharacters[random() % kCharacters.size()]);
      }
      preview.look(line, at, line.size() + 1, true);
      WordsCalculator again;
      LinePreview afresh(again);
      afresh.look(line, 0, line.size() + 1, true);
      ASSERT_TRUE(std::ranges::equal(preview.marked(), afresh.marked()))
          << "seed " << seed << ", key " << key;
    }
  }
}

TEST(LinePreview, TheRowBelowIsForALineNotEmptyWithTheRegistersAsked) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  AskedCalculator calculator;
  calculator.registers = "unbekannt: \xc3\xa4  0+0i  0+0i  0+0i  0+0i";
  LinePreview preview(calculator);
  preview.look(L"\u00e4", 0, 1, true);
  EXPECT_EQ(preview.below(), L"unbekannt: \u00e4  0+0i  0+0i  0+0i  0+0i");
  preview.look(L"\u00e4", 1, 1, false);
  EXPECT_EQ(preview.below(), L"");
  preview.look(L"", 0, 0, true);
  EXPECT_EQ(preview.below(), L"");
}

}  // namespace

}  // namespace crpn
