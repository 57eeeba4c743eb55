#include "terminal/key_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crpn {

namespace {

std::string filtered(std::string_view typed) {
  KeySequenceFilter filter{};
  std::string out;
  for (const char byte : typed) out += filter.feed(byte);
  return out;
}

TEST(KeySequenceFilter, PassesBoundKeysAndDropsUnboundOnesWhole) {
  const struct {
    std::string_view typed;
    std::string_view handedOn;
  } kCases[] = {
      {"12 +\n", "12 +\n"},
      {"\x1b[1;5C"
       "5",
       "\x1b[1;5C"
       "5"},                               // Ctrl-Right
      {"\x1bOA\x1b[3~", "\x1bOA\x1b[3~"},  // Up, Delete
      {"\x1b[5~\x1b[6~"
       "7",
       "7"},  // Page Up, Page Down
      {"\x1b[15~\x1b[2~\x1b[1;2D"
       "8",
       "8"},  // F5, Insert, Shift-Left
      {"\x1bOP"
       "9",
       "9"},  // F1
      {"\x1b"
       "b\x1b"
       "f",
       "\x1b"
       "b\x1b"
       "f"},                                             // Alt-b, Alt-f
      {"\x1b\x1b[D\x1b\x1bOC", "\x1b\x1b[D\x1b\x1bOC"},  // Alt-Left, Alt-Right
      {"\x1b\x1b[A\x1b\x1b[5~"
       "6",
       "6"},  // Alt-Up, Alt-Page Up
      {"\x1b\x1b"
       "x",
       "\x1b\x1b"
       "x"},                         // Alt-Escape, then x
      {"\x1b[1;5\n", "\x1b[1;5\n"},  // no sequence: as typed
      {"\x1b["
       "11111111111111111111"
       "~x",
       "x"},  // overlong, unbound
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(filtered(c.typed), c.handedOn)
        << testing::PrintToString(std::string(c.typed));
  }
}

// Where a key ends for a reader that takes one byte at a time (the Ctrl-R
// search): each row's key is incomplete until its last byte.
TEST(IsWholeKey, EndsAKeyOnlyAtItsLastByte) {
  const std::string_view kKeys[] = {
      "\x1b[D",      // Left
      "\x1bOD",      // Left, application cursor keys
      "\x1b[1;5C",   // Ctrl-Right
      "\x1b\x1b[D",  // Alt-Left as ESC before Left
      "\x1b\x1bOC",  // Alt-Right, application cursor keys
      "\033b",       // Alt-b
      "\033\033x",   // Alt-Escape, then x
      "\x1b[1;5\n",  // broken off by a control byte
  };
  for (const std::string_view key : kKeys) {
    for (std::size_t size = 1; size < key.size(); ++size) {
      EXPECT_FALSE(isWholeKey(key.substr(0, size)))
          << testing::PrintToString(std::string(key.substr(0, size)));
    }
    EXPECT_TRUE(isWholeKey(key)) << testing::PrintToString(std::string(key));
  }
}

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
      {"\x1b"
       "y",
       EditKey::kYankPop},
      {"\x1b.", EditKey::kLastArgument},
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
      {L'a', EditKey::kInsert},        {L'\0', EditKey::kInsert},
      {L'\x88', EditKey::kInsert},     {L'\x01', EditKey::kHome},
      {L'\x02', EditKey::kLeft},       {L'\x04', EditKey::kEndOrDelete},
      {L'\x05', EditKey::kEnd},        {L'\x06', EditKey::kRight},
      {L'\x07', EditKey::kGiveUp},     {L'\x08', EditKey::kBackspace},
      {L'\t', EditKey::kComplete},     {L'\n', EditKey::kEnter},
      {L'\r', EditKey::kEnter},        {L'\x0b', EditKey::kCutToEnd},
      {L'\x0c', EditKey::kRedraw},     {L'\x0e', EditKey::kDown},
      {L'\x10', EditKey::kUp},         {L'\x12', EditKey::kSearch},
      {L'\x15', EditKey::kCutToStart}, {L'\x17', EditKey::kCutTokenBefore},
      {L'\x18', EditKey::kPrefix},     {L'\x19', EditKey::kYank},
      {L'\x1f', EditKey::kUndo},       {L'\x7f', EditKey::kBackspace},
      {L'\x16', EditKey::kNone},       {L'\x14', EditKey::kNone},
  };
  for (const auto& c : kCharacters) {
    EXPECT_EQ(keyOfCharacter(c.character), c.key)
        << static_cast<int>(c.character);
  }
}

// Whole, in one piece: the editor acts on a key only when it gets all of
// its sequence at once.
TEST(KeySequenceFilter, EveryBindingIsHandedOnWhole) {
  for (const KeyBinding& binding : boundKeySequences()) {
    KeySequenceFilter filter{};
    std::vector<std::string> pieces;
    for (const char byte : binding.sequence) {
      const std::string_view piece = filter.feed(byte);
      if (!piece.empty()) pieces.emplace_back(piece);
    }
    EXPECT_EQ(pieces, std::vector<std::string>{std::string(binding.sequence)})
        << testing::PrintToString(std::string(binding.sequence));
  }
}

}  // namespace

}  // namespace crpn
