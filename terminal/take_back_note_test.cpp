// SPDX-License-Identifier: MIT
#include "terminal/take_back_note.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/thread_locale.h"

namespace crpn {

namespace {

TEST(TakeBackNote, SaysWhichLinesInOneRowWithNothingThatActsOnTheTerminal) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const struct {
    std::string_view lines;
    int columns;
    std::string_view note;
  } kCases[] = {
      {"3 4 -", 80, "Zurueckgenommen: 3 4 -\n"},
      {"1\n2", 80, "Zurueckgenommen: 1 (und 1 Zeile mehr)\n"},
      {"1\n2\n3", 80, "Zurueckgenommen: 1 (und 2 Zeilen mehr)\n"},
      // A typed ESC and a byte that is no UTF-8, shown as the editor shows
      // them.
      {"\x1b[2J\xff", 80, "Zurueckgenommen: ^[[2J\\U+DCFF\n"},
      {"\xc3\xa4 \xe6\x97\xa5", 80, "Zurueckgenommen: \xc3\xa4 \xe6\x97\xa5\n"},
      // Cut to fit before the window's last column.
      {"1234567890 1234567890", 30, "Zurueckgenommen: 123456789...\n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(takeBackNote(c.lines, c.columns), c.note) << c.lines;
  }
}

}  // namespace

}  // namespace crpn
