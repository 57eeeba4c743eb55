#include "terminal/key_sequences.h"

#include <gtest/gtest.h>

#include <string>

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
       "f"},                         // Alt-b, Alt-f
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

TEST(KeySequenceFilter, EveryBindingIsHandedOn) {
  for (const KeyBinding& binding : boundKeySequences()) {
    EXPECT_EQ(filtered(binding.sequence), binding.sequence) << binding.function;
  }
}

}  // namespace

}  // namespace crpn
