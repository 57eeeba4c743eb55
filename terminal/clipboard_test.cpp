// SPDX-License-Identifier: MIT
#include "terminal/clipboard.h"

#include <gtest/gtest.h>

namespace crpn {

namespace {

// Base64 with its padding for each length's remainder.
TEST(Clipboard, TheTextGoesInBase64InAnOsc52Sequence) {
  const struct {
    std::string_view text;
    std::string_view sequence;
  } kCases[] = {
      {"7+0i", "\x1b]52;c;NyswaQ==\a"},
      {"a", "\x1b]52;c;YQ==\a"},
      {"ab", "\x1b]52;c;YWI=\a"},
      {"abc", "\x1b]52;c;YWJj\a"},
      {"-1+1.73205i", "\x1b]52;c;LTErMS43MzIwNWk=\a"},
      {"\xff\xfe\xfd", "\x1b]52;c;//79\a"},
      {"", "\x1b]52;c;\a"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(clipboardSequence(c.text), c.sequence) << c.text;
  }
}

}  // namespace

}  // namespace crpn
