// SPDX-License-Identifier: MIT
#include "terminal/terminal_type.h"

#include <gtest/gtest.h>

namespace crpn {

namespace {

TEST(TerminalType, EscapeSequencesOnlyForKnownAnsiTerminals) {
  const struct {
    const char* term;
    bool known;
    bool takes;
  } kCases[] = {
      {"xterm-256color", true, true},
      {"tmux-256color", true, true},
      {"screen", true, true},
      {"linux", true, true},
      {"dumb", true, false},
      {"vt52", true, false},
      {"adm3a", true, false},
      {"", false, false},
      {"no-such-terminal", false, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(takesEscapeSequences(c.term, c.known), c.takes) << c.term;
  }
  EXPECT_FALSE(takesEscapeSequences(nullptr));
  // A name is a name in the database, never a path.
  EXPECT_FALSE(takesEscapeSequences("../x/xterm"));
}

}  // namespace

}  // namespace crpn
