#include "terminal/typed_characters.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "tests/support/thread_locale.h"

namespace crpn {

namespace {

// Everything the reader gives for `typed`, written to a pipe that is then
// closed, until the end of input.
std::wstring readAll(std::string_view typed) {
  int ends[2];
  if (pipe(ends) != 0) return L"(no pipe)";
  const bool written = write(ends[1], typed.data(), typed.size()) ==
                       static_cast<ssize_t>(typed.size());
  close(ends[1]);
  TypedCharacters reader(ends[0]);
  std::wstring characters;
  wchar_t c = 0;
  TypedCharacters::Next next;
  while ((next = reader.next(c)) == TypedCharacters::Next::kCharacter) {
    characters += c;
  }
  close(ends[0]);
  if (!written) return L"(not written)";
  if (next != TypedCharacters::Next::kEnd) return L"(no end)";
  return characters;
}

TEST(TypedCharacters, DecodesTypedBytesAndDropsUnboundKeysWhole) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const struct {
    std::string_view typed;
    std::wstring_view characters;
  } kCases[] = {
      {"1 a\xc3\xa4", L"1 a\u00e4"},
      // Up goes on to the editor, F5 and Page Up are dropped whole.
      {"\x1b[A2\x1b[15~\x1b[5~3", L"\x1b[A23"},
      // A byte that begins no character stands for itself...
      {"\xff"
       "4",
       L"\xdcff"
       L"4"},
      // ...and so does each byte of a character cut off by the end.
      {"5\xe2\x82", L"5\xdce2\xdc82"},
      {"", L""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(readAll(c.typed), c.characters)
        << testing::PrintToString(std::string(c.typed));
  }
}

// A bracketed paste is text: no key in it is filtered or taken as a key,
// and its characters say they were pasted.
TEST(TypedCharacters, APasteIsTextToItsEnd) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string_view typed =
      "1\x1b[200~2\t\x12\x1b[5~\x1b[20\xc3\xa4\x1b[201~3\x1b[5~4";
  ASSERT_EQ(write(ends[1], typed.data(), typed.size()),
            static_cast<ssize_t>(typed.size()));
  close(ends[1]);
  TypedCharacters reader(ends[0]);
  std::wstring text;
  std::wstring pasted;
  wchar_t c = 0;
  while (reader.next(c) == TypedCharacters::Next::kCharacter) {
    text += c;
    pasted += reader.pasted() ? L'p' : L'-';
  }
  close(ends[0]);
  EXPECT_EQ(text, L"12\t\x12\x1b[5~\x1b[20\u00e434");
  EXPECT_EQ(pasted, L"-pppppppppppp--");
}

}  // namespace

}  // namespace crpn
