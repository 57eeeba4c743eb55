// SPDX-License-Identifier: MIT
// What the editing keys do to a line (the word moves, the kill keys, Tab,
// Ctrl-R, Ctrl-]), apart from the line editor's state. A
// token is what the token reader takes: bytes between the white space of
// the C locale, which in a calculator is what readline's Ctrl-W deletes.
#ifndef CRPN_TERMINAL_LINE_KEYS_H_
#define CRPN_TERMINAL_LINE_KEYS_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crpn {

// White space between tokens, as the token reader takes it (the C
// locale's), and a line of nothing else.
bool isBlank(wchar_t c);
bool isBlankLine(std::wstring_view line);

// A letter and the combining marks after it are one character to every
// key: a combining mark is a character of no width (wcwidth 0) in the
// thread's locale, as the drawing takes it, and joins the one before it.
// A mark with nothing before it is a character of its own.
bool joinsCharacterBefore(wchar_t c);
// Where the character before `cursor` begins (Left, Backspace), and where
// the one at `cursor` ends with its marks (Right, Delete).
std::size_t characterStartBefore(std::wstring_view line, std::size_t cursor);
std::size_t characterEndAfter(std::wstring_view line, std::size_t cursor);
// `at`, or past the marks there when `at` is inside a character: where a
// cursor put there stands.
std::size_t characterBoundaryFrom(std::wstring_view line, std::size_t at);

// The token cuts and the word moves go by whole characters, each taken as
// the character its marks join.

// Where the token before `cursor` begins, with the white space between it
// and the cursor (Ctrl-W, Alt-Backspace).
std::size_t tokenStartBefore(std::wstring_view line, std::size_t cursor);

// Where the token after `cursor` ends, with the white space between the
// cursor and it (Alt-d).
std::size_t tokenEndAfter(std::wstring_view line, std::size_t cursor);

// Where the word moves go (Ctrl-Left, Alt-b; Ctrl-Right, Alt-f): back to
// the start of the word before the cursor, on to the end of the word after
// it, a word being a run of letters, digits and the characters *?_-.[]~=
// (so that a move keeps to the word moves users had before).
std::size_t wordStartBefore(std::wstring_view line, std::size_t cursor);
std::size_t wordEndAfter(std::wstring_view line, std::size_t cursor);

// Where Ctrl-] and Alt-Ctrl-] go: the start of the first character after
// the one at `cursor`, or of the last one before `cursor`, that begins
// with `sought` (its marks aside); none where there is none.
std::optional<std::size_t> findCharacterAfter(std::wstring_view line,
                                              std::size_t cursor,
                                              wchar_t sought);
std::optional<std::size_t> findCharacterBefore(std::wstring_view line,
                                               std::size_t cursor,
                                               wchar_t sought);

struct Completion {
  // What Tab inserts at the cursor: the rest of the only name and a space,
  // else what all names have in common beyond the typed part.
  std::wstring insert;
  // The names that begin with the part of the token before the cursor,
  // sorted; a second Tab lists them when there are several.
  std::vector<std::string_view> candidates;
};

Completion completeCommand(std::wstring_view line, std::size_t cursor,
                           std::span<const std::string_view> names);

// The rows in which a second Tab lists `names` (sorted) on a screen
// `width` columns wide: in as many columns as fit, each as wide as the
// longest name and two spaces, sorted down the columns, as readline lists
// them; one name a row when even one is wider than the window. No row has
// trailing spaces.
std::vector<std::string> namesInColumns(std::span<const std::string_view> names,
                                        int width);

struct HistoryMatch {
  std::size_t line;  // index into the lines
  std::size_t at;    // where the pattern is found in it, the last time
};

// The newest of `lines` (the oldest first) before index `before` that
// contains `pattern`.
std::optional<HistoryMatch> findInHistory(std::span<const std::wstring> lines,
                                          std::wstring_view pattern,
                                          std::size_t before);

// `pattern` as the search's prompt shows it, so that what is sought reads
// as it was typed: a C1 control character, an escaped byte (U+DC00..U+DCFF)
// or another character that the thread's locale cannot show as \U+XXXX.
std::wstring visibleInPrompt(std::wstring_view pattern);

}  // namespace crpn

#endif  // CRPN_TERMINAL_LINE_KEYS_H_
