// SPDX-License-Identifier: MIT
// The keys that rewrite a piece of the line in place, apart from the line
// editor's state: Ctrl-T and Alt-t, which swap two characters or two
// words, and Alt-l and Alt-c, which change the case of a word. Each gives
// its rewrite as one replacement, which undo takes back as one change. A
// letter keeps its combining marks, and the words are those of the word
// moves (line_keys.h).
#ifndef CRPN_TERMINAL_LINE_REWRITES_H_
#define CRPN_TERMINAL_LINE_REWRITES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace crpn {

// `text` in place of characters [from, to), the cursor at `cursor` after.
struct Rewrite {
  std::size_t from = 0;
  std::size_t to = 0;
  std::wstring text;
  std::size_t cursor = 0;
};

// Ctrl-T: the character before the cursor and the one at it swapped, the
// cursor past both; at the end of the line the two before the cursor.
// None at the start of the line or on a line of one character.
std::optional<Rewrite> transposeCharacters(std::wstring_view line,
                                           std::size_t cursor);

// Alt-t: the word before and the word at or after the cursor swapped, the
// cursor past both; where no word follows the cursor, the last two words.
// None where there are not two words.
std::optional<Rewrite> transposeWords(std::wstring_view line,
                                      std::size_t cursor);

enum class CaseChange {
  kLower,        // Alt-l
  kCapitalized,  // Alt-c: a capital, then lower case, in each run of
                 // letters and digits
};

// From the cursor to the end of the word there or after it, in `change`'s
// case (in the thread's locale), the cursor at that end, as readline
// changes a word's case.
Rewrite changeCase(std::wstring_view line, std::size_t cursor,
                   CaseChange change);

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_REWRITES_H_
