// SPDX-License-Identifier: MIT
// The bytes typed at a terminal as the line editor's characters, and its
// lines back as bytes, in the encoding of the current thread's locale. A
// typed line must reach the calculator as the same bytes would through a
// pipe, so nothing is dropped: a byte that begins no character of the
// encoding stands for itself as one of the code points U+DC00..U+DCFF,
// which no encoding produces, and goes back out as that byte.
#ifndef CRPN_TERMINAL_TERMINAL_TEXT_H_
#define CRPN_TERMINAL_TERMINAL_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace crpn {

// Byte b that begins no character stands as kEscapedByteBase + b.
inline constexpr wchar_t kEscapedByteBase = 0xDC00;
// A typed NUL, which the editor keeps as the escaped byte 0.
inline constexpr wchar_t kEscapedNul = kEscapedByteBase;

constexpr bool isEscapedByte(wchar_t character) {
  return character >= kEscapedByteBase && character <= kEscapedByteBase + 0xFF;
}

// U+0080..U+009F, the C1 control characters.
constexpr bool isC1Control(wchar_t character) {
  return character >= 0x80 && character <= 0x9F;
}

// How a character that cannot be shown appears: "\U+" and its code in
// hexadecimal, at least four digits ("\U+0088", "\U+DCFF", "\U+1F600").
std::wstring codeText(wchar_t character);

// Decodes the character at the start of `bytes` into `character` and
// returns how many bytes it took; 0 when the bytes begin a character that
// needs more of them (call again with more, or with `atEnd` when no more
// will come, so that they are given back as escaped bytes).
std::size_t decodeCharacter(std::string_view bytes, bool atEnd,
                            wchar_t& character);

// All of `bytes` decoded, as decodeCharacter decodes them at the end.
std::wstring decodedText(std::string_view bytes);

// Writes the bytes of `character` to `out`, which has room for MB_LEN_MAX
// bytes, and returns their number: an escaped byte gives that byte, a
// character the encoding cannot write gives nothing.
std::size_t encodeCharacter(wchar_t character, char* out);

// The name of the user's character type, as newlocale(..., "", ...) finds
// it: LC_ALL, else LC_CTYPE, else LANG, the first that is set and not
// empty; "" when none is.
std::string_view userCharacterTypeName();

// Whether a locale of that name is the C (POSIX) locale, by the names the
// C library must take for it, not by its character set's name, which each
// C library spells its own way.
bool namesTheCLocale(std::string_view name);

}  // namespace crpn

#endif  // CRPN_TERMINAL_TERMINAL_TEXT_H_
