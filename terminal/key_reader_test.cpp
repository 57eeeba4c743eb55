// SPDX-License-Identifier: MIT
#include "terminal/key_reader.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/thread_locale.h"

namespace crpn {

// A key as a failing test shows it.
std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << "{" << static_cast<int>(key.action) << ", U+" << std::hex
             << static_cast<unsigned long>(key.character) << std::dec
             << (key.pasted ? ", pasted}" : "}");
}

namespace {

using namespace std::string_view_literals;

Key typed(wchar_t character) { return {EditKey::kInsert, character}; }
Key pasted(wchar_t character) { return {EditKey::kInsert, character, true}; }
Key key(EditKey action) { return {action}; }

std::vector<Key> typedText(std::wstring_view text) {
  std::vector<Key> keys;
  for (const wchar_t c : text) keys.push_back(typed(c));
  return keys;
}

// The keys of `bytes` up to the end of input, fed at once or a byte at a
// time: a read may end anywhere.
std::vector<Key> readKeys(std::string_view bytes, bool byteByByte = false) {
  KeyReader reader;
  std::vector<Key> keys;
  if (byteByByte) {
    for (const char byte : bytes) reader.feed({&byte, 1}, keys);
  } else {
    reader.feed(bytes, keys);
  }
  reader.end(keys);
  return keys;
}

struct Case {
  std::string_view typed;
  std::vector<Key> keys;
};

void expectKeys(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const std::string shown = testing::PrintToString(std::string(c.typed));
    EXPECT_EQ(readKeys(c.typed), c.keys) << shown;
    EXPECT_EQ(readKeys(c.typed, true), c.keys) << shown << " byte by byte";
  }
}

TEST(KeyReader, GivesBoundKeysAndDropsUnboundOnesWhole) {
  expectKeys({
      {"12 +\n",
       {typed('1'), typed('2'), typed(' '), typed('+'), key(EditKey::kEnter)}},
      {"\x1b[1;5C"
       "5",
       {key(EditKey::kWordRight), typed('5')}},  // Ctrl-Right
      {"\x1bOA\x1b[3~", {key(EditKey::kUp), key(EditKey::kDelete)}},
      {"\x1b[5~\x1b[6~"
       "7",
       {typed('7')}},  // Page Up, Page Down
      {"\x1b[15~\x1b[2~\x1b[1;2D"
       "8",
       {typed('8')}},  // F5, Insert, Shift-Left
      {"\x1bOP"
       "9",
       {typed('9')}},  // F1
      {"\x1b"
       "b\x1b"
       "f",
       {key(EditKey::kWordLeft), key(EditKey::kWordRight)}},  // Alt-b, Alt-f
      {"\x1b\x1b[D\x1b\x1bOC",
       {key(EditKey::kWordLeft), key(EditKey::kWordRight)}},  // Alt-arrows
      {"\x1b\x1b[A\x1b\x1b[5~"
       "6",
       {typed('6')}},  // Alt-Up, Alt-Page Up
      // Esc before a control key is that key.
      {"\x1b\x0c\x1b\r", {key(EditKey::kRedraw), key(EditKey::kEnter)}},
      // Alt-Escape and x, one key that does nothing.
      {"\x1b\x1b"
       "x",
       {key(EditKey::kNone)}},
      // No sequence: what the bytes as typed ask, the control byte and the
      // digit after SS3 with them.
      {"\x1b[1;5\n", {key(EditKey::kNone)}},
      {"\x1bO5", {key(EditKey::kNone)}},
      // Overlong, unbound.
      {"\x1b["
       "11111111111111111111"
       "~x",
       {typed('x')}},
      // A CSI sequence ends at any final byte, '@' the first of them.
      {"\x1b[@x", {typed('x')}},
  });
}

// Where a key ends: each row's key is incomplete until its last byte.
TEST(KeyReader, GivesAKeyOnlyAtItsLastByte) {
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
  for (const std::string_view bytes : kKeys) {
    KeyReader reader;
    std::vector<Key> keys;
    for (std::size_t size = 1; size < bytes.size(); ++size) {
      reader.feed(bytes.substr(size - 1, 1), keys);
      EXPECT_TRUE(keys.empty())
          << testing::PrintToString(std::string(bytes.substr(0, size)));
    }
    reader.feed(bytes.substr(bytes.size() - 1), keys);
    EXPECT_EQ(keys.size(), 1U) << testing::PrintToString(std::string(bytes));
  }
}

// Whole, in one piece: the editor acts on a key only when all of its
// sequence has come.
TEST(KeyReader, EveryBindingIsOneKey) {
  for (const KeyBinding& binding : boundKeySequences()) {
    const std::string shown =
        testing::PrintToString(std::string(binding.sequence));
    EXPECT_NE(binding.key, EditKey::kNone) << shown;
    EXPECT_EQ(readKeys(binding.sequence, true),
              std::vector<Key>{key(binding.key)})
        << shown;
  }
}

TEST(KeyReader, DecodesTypedBytes) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  expectKeys({
      {"1 a\xc3\xa4", typedText(L"1 a\u00e4")},
      // Up goes on to the editor, F5 and Page Up are dropped whole.
      {"\x1b[A2\x1b[15~\x1b[5~3", {key(EditKey::kUp), typed('2'), typed('3')}},
      // A byte that begins no character stands for itself...
      {"\xff"
       "4",
       typedText(L"\xdcff"
                 L"4")},
      // ...and so does each byte of a character cut off by the end...
      {"5\xe2\x82", typedText(L"5\xdce2\xdc82")},
      // ...or by a key.
      {"\xc3\x1b[A", {typed(L'\xdcc3'), key(EditKey::kUp)}},
      // A typed NUL is a character of the line.
      {"6\0"
       "7"sv,
       typedText(L"6\0"
                 L"7"sv)},
      {"", {}},
  });
}

// ESC and a character beyond ASCII is Alt with it, which does nothing, as
// Alt-x does; one that comes where a sequence's next byte would ends the
// sequence as a byte no sequence has there does, and is typed.
TEST(KeyReader, ACharacterBeyondAsciiInASequenceEndsItAndIsTyped) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const Key none = key(EditKey::kNone);
  expectKeys({
      {"\x1b\xc3\xa4"
       "x",
       {none, typed('x')}},
      {"\x1b\x1b\xc3\xa4"
       "x",
       {none, typed('x')}},
      {"\x1b\xc3", {none}},
      {"\x1b[\xc3\xa4"
       "x",
       {none, typed(L'\u00e4'), typed('x')}},
      {"\x1b[1;\xc3\xa4", {none, typed(L'\u00e4')}},
      {"\x1bO\xc3\xa4", {none, typed(L'\u00e4')}},
      {"\x1b\x1b[\xe2\x82\xac", {none, typed(L'\u20ac')}},
      {"\x1b[1\xff", {none, typed(L'\xdcff')}},
      {"\x1b[\xc3", {none, typed(L'\xdcc3')}},
      // The byte before the ESC that began no character is one of its own,
      // not the character that Alt takes.
      {"\xc3\x1b\xc3\xa4"
       "x",
       {typed(L'\xdcc3'), none, typed('x')}},
  });
}

// A bracketed paste is text: no key in it is dropped or taken as a key,
// each line in it is carried out, and its keys say they were pasted.
TEST(KeyReader, APasteIsTextToItsEnd) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const Key enter{EditKey::kEnter, L'\0', true};
  expectKeys({
      {"1\x1b[200~2\t\x12\x1b[5~\x1b[20\xc3\xa4\x1b[201~3\x1b[5~4",
       {typed('1'), pasted('2'), pasted('\t'), pasted('\x12'), pasted('\x1b'),
        pasted('['), pasted('5'), pasted('~'), pasted('\x1b'), pasted('['),
        pasted('2'), pasted('0'), pasted(L'\u00e4'), typed('3'), typed('4')}},
      {"\x1b[200~5\r6\n\x1b[201~\r",
       {pasted('5'), enter, pasted('6'), enter, key(EditKey::kEnter)}},
      // The start of an end marker that is none, broken off by the ESC of
      // the end marker itself.
      {"\x1b[200~7\x1b[20\x1b[201~8",
       {pasted('7'), pasted('\x1b'), pasted('['), pasted('2'), pasted('0'),
        typed('8')}},
  });
  KeyReader reader;
  std::vector<Key> keys;
  reader.feed("\x1b[200~7\x1b[201", keys);
  EXPECT_TRUE(reader.inPaste());
  reader.feed("~", keys);
  EXPECT_FALSE(reader.inPaste());
  EXPECT_EQ(keys, std::vector<Key>{pasted('7')});
}

// Ctrl-V (also as ESC Ctrl-V) makes the next character text, whatever key
// it would be, and whole, beyond ASCII too; in a paste it is text itself.
TEST(KeyReader, CtrlVGivesTheNextCharacterAsText) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  expectKeys({
      {"\x16\t\x16\x01\x16\x16", typedText(L"\t\x01\x16")},
      {"\x16\r1", typedText(L"\r1")},
      {"\x16\x1b"
       "b",
       typedText(L"\x1b"
                 L"b")},
      // An arrow's ESC only: the rest of its sequence is typed.
      {"\x16\x1b[A", typedText(L"\x1b[A")},
      {"\x16\xc3\xa4\t", {typed(L'\u00e4'), key(EditKey::kComplete)}},
      {"\x1b\x16\x12", typedText(L"\x12")},
      // A character broken off by a key is the text, and the key a key.
      {"\x16\xc3\x1b[A", {typed(L'\xdcc3'), key(EditKey::kUp)}},
      {"\x1b[200~\x16\t\x1b[201~\t",
       {pasted('\x16'), pasted('\t'), key(EditKey::kComplete)}},
      {"1\x16", typedText(L"1")},
  });
}

// An ESC that nothing followed at once is Escape, where the caller asks
// for it; else, and wherever more came with it, it begins the key of the
// bytes after it, as Alt-b when b comes later.
TEST(KeyReader, ALoneEscapeIsEscapeWhereAskedFor) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const struct {
    std::string_view before;
    bool loneEscapeIsAKey;
    std::string_view after;
    std::vector<Key> keys;
  } kCases[] = {
      {"\x1b", true, "b", {key(EditKey::kEscape), typed('b')}},
      {"\x1b", false, "b", {key(EditKey::kWordLeft)}},
      {"\x1b"
       "b",
       true,
       "",
       {key(EditKey::kWordLeft)}},
      {"\x1b[", true, "A", {key(EditKey::kUp)}},
      {"\x1b\x1b", true, "[D", {key(EditKey::kWordLeft)}},
      {"\xc3\x1b", true, "", {typed(L'\xdcc3'), key(EditKey::kEscape)}},
      {"\x1b[200~\x1b", true, "x", {pasted('\x1b'), pasted('x')}},
      {"\x16\x1b", true, "b", {typed('\x1b'), typed('b')}},
  };
  for (const auto& c : kCases) {
    KeyReader reader;
    std::vector<Key> keys;
    reader.feed(c.before, keys);
    reader.pause(c.loneEscapeIsAKey, keys);
    reader.feed(c.after, keys);
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(std::string(c.before))
                            << (c.loneEscapeIsAKey ? " Escape" : "");
  }
}

// A paste whose end never came (Ctrl-C, or input the terminal dropped)
// ends at endPaste(): the keys after it are keys again, and the bytes held
// back of a partial character, key or end marker are gone.
TEST(KeyReader, APasteEndsAtEndPaste) {
  const ThreadLocaleForTest locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const std::vector<Key> keysAfter = {key(EditKey::kBackspace),
                                      key(EditKey::kCutToStart),
                                      key(EditKey::kLeft), typed('2')};
  const struct {
    std::string_view before;
    std::vector<Key> keys;
  } kCases[] = {
      {"\x1b[200~1", {pasted('1')}},
      {"\x1b[200~1\xc3", {pasted('1')}},
      {"\x1b[200~1\x1b[20", {pasted('1')}},
      {"1\x1b[", {typed('1')}},
      {"\x16", {}},  // a Ctrl-V that no character followed
  };
  for (const auto& c : kCases) {
    KeyReader reader;
    std::vector<Key> keys;
    reader.feed(c.before, keys);
    reader.endPaste();
    EXPECT_FALSE(reader.inPaste());
    reader.feed("\x7f\x15\x1b[D2", keys);
    std::vector<Key> expected = c.keys;
    expected.insert(expected.end(), keysAfter.begin(), keysAfter.end());
    EXPECT_EQ(keys, expected) << testing::PrintToString(std::string(c.before));
  }
}

}  // namespace

}  // namespace crpn
