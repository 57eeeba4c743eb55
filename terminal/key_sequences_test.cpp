// SPDX-License-Identifier: MIT
#include "terminal/key_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace crpn {

namespace {

// Each key's sequence or character asks for its own action.
TEST(KeyOfSequence, EachKeyAsksForItsAction) {
  const struct {
    std::string_view sequence;
    EditKey key;
  } kCases[] = {
      {"\x1b[A", EditKey::kUp},
      {"\x1bOB", EditKey::kDown},
      {"\x1b[C", EditKey::kRight},
      {"\x1bOD", EditKey::kLeft},
      {"\x1b[1~", EditKey::kHome},
      {"\x1b[8~", EditKey::kEnd},
      {"\x1b[3~", EditKey::kDelete},
      {"\x1b[1;5C", EditKey::kWordRight},
      {"\x1bOc", EditKey::kWordRight},
      {"\x1b[1;5D", EditKey::kWordLeft},
      {"\x1bOd", EditKey::kWordLeft},
      {"\x1b\x1b[D", EditKey::kWordLeft},
      {"\x1b\x1bOC", EditKey::kWordRight},
      {"\x1b[1;3D", EditKey::kWordLeft},   // Alt-Left: xterm, tmux, VTE...
      {"\x1b[1;3C", EditKey::kWordRight},  // Alt-Right
      {"\x1b[1;9D", EditKey::kWordLeft},   // Alt-Left: iTerm2
      {"\x1b[1;9C", EditKey::kWordRight},  // Alt-Right
      {"\x1b"
       "b",
       EditKey::kWordLeft},
      {"\x1b"
       "f",
       EditKey::kWordRight},
      {"\x1b"
       "d",
       EditKey::kCutTokenAfter},
      {"\x1b\x7f", EditKey::kCutTokenBefore},
      {"\x1b\x08", EditKey::kCutTokenBefore},  // where Backspace sends Ctrl-H
      {"\x1b"
       "y",
       EditKey::kYankPop},
      {"\x1b.", EditKey::kLastArgument},
      {"\x1bt", EditKey::kTransposeWords},
      {"\x1b<", EditKey::kBeginningOfHistory},
      {"\x1b>", EditKey::kEndOfHistory},
      {"\x1br", EditKey::kRevertLine},
      {"\x1bl", EditKey::kDowncaseWord},
      {"\x1b"
       "c",
       EditKey::kCapitalizeWord},
      {"\x1bu", EditKey::kNone},  // upper case would make names unknown
      {"\x1bv", EditKey::kTogglePreview},
      {"\x1bw", EditKey::kCopy},
      {"\x1b\x1d", EditKey::kCharacterSearchBackward},  // not Ctrl-]
      {"\x1b\x0c", EditKey::kRedraw},
      {"\x1b\r", EditKey::kEnter},
      {"\x1b"
       "x",
       EditKey::kNone},
      {"\x1b[5~", EditKey::kNone},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(keyOfSequence(c.sequence), c.key)
        << testing::PrintToString(std::string(c.sequence));
  }
  const struct {
    wchar_t character;
    EditKey key;
  } kCharacters[] = {
      {L'a', EditKey::kInsert},
      {L'\0', EditKey::kInsert},
      {L'\x88', EditKey::kInsert},
      {L'\x01', EditKey::kHome},
      {L'\x02', EditKey::kLeft},
      {L'\x04', EditKey::kEndOrDelete},
      {L'\x05', EditKey::kEnd},
      {L'\x06', EditKey::kRight},
      {L'\x07', EditKey::kGiveUp},
      {L'\x08', EditKey::kBackspace},
      {L'\t', EditKey::kComplete},
      {L'\n', EditKey::kEnter},
      {L'\r', EditKey::kEnter},
      {L'\x0b', EditKey::kCutToEnd},
      {L'\x0c', EditKey::kRedraw},
      {L'\x0e', EditKey::kDown},
      {L'\x10', EditKey::kUp},
      {L'\x12', EditKey::kSearch},
      {L'\x15', EditKey::kCutToStart},
      {L'\x17', EditKey::kCutTokenBefore},
      {L'\x18', EditKey::kPrefix},
      {L'\x19', EditKey::kYank},
      {L'\x1f', EditKey::kUndo},
      {L'\x7f', EditKey::kBackspace},
      {L'\x16', EditKey::kQuotedInsert},
      {L'\x1d', EditKey::kCharacterSearch},
      {L'\x0f', EditKey::kNone},
      {L'\x1e', EditKey::kNone},
      {L'\x14', EditKey::kTransposeCharacters},
  };
  for (const auto& c : kCharacters) {
    EXPECT_EQ(keyOfCharacter(c.character), c.key)
        << static_cast<int>(c.character);
  }
}

}  // namespace

}  // namespace crpn
