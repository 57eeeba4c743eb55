// SPDX-License-Identifier: MIT
#include "terminal/terminal_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/support/thread_locale.h"

namespace crpn {

namespace {

// Decodes all of `bytes` the way the line editor does, then encodes the
// characters again.
std::string roundTrip(const std::string& bytes, std::wstring& characters) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    wchar_t c = 0;
    const std::string_view rest(bytes.data() + start, bytes.size() - start);
    std::size_t used = decodeCharacter(rest, false, c);
    if (used == 0) used = decodeCharacter(rest, true, c);  // no more bytes
    characters += c;
    start += used;
  }
  std::string out;
  for (const wchar_t c : characters) {
    char encoded[MB_LEN_MAX];
    out.append(encoded, encodeCharacter(c, encoded));
  }
  return out;
}

class TerminalText : public testing::TestWithParam<const char*> {};

TEST_P(TerminalText, EveryByteStringComesBackUnchanged) {
  const ThreadLocaleForTest locale(GetParam());
  ASSERT_TRUE(locale.ok()) << GetParam();
  std::mt19937 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string fixed[] = {
      "12\xC3\xA4",                           // a whole two-byte character
      std::string("2 \xE2\x88\x92") + "3 +",  // U+2212 MINUS SIGN
      "\xC3",
      "\xE2\x88",  // cut short at the end
      "\xFF\xFE",
      "\xC3(",         // no UTF-8 at all
      "\xED\xB3\xA4",  // an encoded surrogate, which UTF-8 forbids
      std::string("a\0b", 3),
  };
  for (const std::string& bytes : fixed) {
    std::wstring characters;
    EXPECT_EQ(roundTrip(bytes, characters), bytes);
  }
  for (int i = 0; i < 2000; ++i) {
    std::string bytes;
    for (int n = byte(random) % 12; n > 0; --n) {
      bytes += static_cast<char>(byte(random));
    }
    std::wstring characters;
    EXPECT_EQ(roundTrip(bytes, characters), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, TerminalText,
                         testing::Values("C.UTF-8", "C"));

TEST(TerminalTextUtf8, CharactersAreWholeAndOthersStandAlone) {
  const ThreadLocaleForTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  std::wstring characters;
  roundTrip("1\xC3\xA4\xE2\x88\x92\xFF\xC3", characters);
  EXPECT_EQ(characters,
            std::wstring(L"1\u00E4\u2212") + wchar_t{0xDCFF} + wchar_t{0xDCC3});
  wchar_t c = 0;
  EXPECT_EQ(decodeCharacter("\xE2\x88", false, c), 0U);  // wait for more
}

TEST(TerminalTextKinds, EscapedBytesAndC1ControlsEndWhereTheirRangesEnd) {
  const struct {
    wchar_t character;
    bool escapedByte;
    bool c1;
  } kCases[] = {
      {L'a', false, false},
      {wchar_t{0x7F}, false, false},
      {wchar_t{0x80}, false, true},
      {wchar_t{0x9F}, false, true},
      {wchar_t{0xA0}, false, false},
      {wchar_t{0xDBFF}, false, false},
      {kEscapedNul, true, false},
      {wchar_t{0xDCFF}, true, false},
      {wchar_t{0xDD00}, false, false},
  };
  for (const auto& c : kCases) {
    const unsigned long code = static_cast<std::uint32_t>(c.character);
    EXPECT_EQ(isEscapedByte(c.character), c.escapedByte) << code;
    EXPECT_EQ(isC1Control(c.character), c.c1) << code;
  }
  // Every escaped byte goes out as the byte it stands for.
  for (int byte = 0; byte <= 0xFF; ++byte) {
    char out[MB_LEN_MAX];
    ASSERT_EQ(
        encodeCharacter(static_cast<wchar_t>(kEscapedByteBase + byte), out),
        1U);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), byte);
  }
}

TEST(TerminalTextKinds, CodeTextHasAtLeastFourDigitsAndAllThatTheCodeNeeds) {
  const struct {
    wchar_t character;
    std::wstring_view text;
  } kCases[] = {
      {wchar_t{0x1}, L"\\U+0001"},        {wchar_t{0x88}, L"\\U+0088"},
      {wchar_t{0xDCFF}, L"\\U+DCFF"},     {wchar_t{0x1F600}, L"\\U+1F600"},
      {wchar_t{0x10FFFF}, L"\\U+10FFFF"},
  };
  for (const auto& c : kCases) EXPECT_EQ(codeText(c.character), c.text);
}

TEST(UserCharacterType, IsNamedByTheFirstSetOfLcAllLcCtypeAndLang) {
  const struct {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    std::string_view name;
    bool cLocale;
  } kCases[] = {
      {nullptr, nullptr, nullptr, "", true},
      {nullptr, nullptr, "C", "C", true},
      {nullptr, nullptr, "POSIX", "POSIX", true},
      {nullptr, "C", "de_DE.UTF-8", "C", true},
      {"", "de_DE.UTF-8", "C", "de_DE.UTF-8", false},  // empty counts as unset
      {"C.UTF-8", "POSIX", "C", "C.UTF-8", false},
      {nullptr, nullptr, "en_US.ISO-8859-1", "en_US.ISO-8859-1", false},
  };
  for (const auto& c : kCases) {
    const auto set = [](const char* variable, const char* value) {
      if (value != nullptr) {
        setenv(variable, value, 1);
      } else {
        unsetenv(variable);
      }
    };
    set("LC_ALL", c.lcAll);
    set("LC_CTYPE", c.lcCtype);
    set("LANG", c.lang);
    EXPECT_EQ(userCharacterTypeName(), c.name);
    EXPECT_EQ(namesTheCLocale(userCharacterTypeName()), c.cLocale) << c.name;
  }
}

}  // namespace

}  // namespace crpn
