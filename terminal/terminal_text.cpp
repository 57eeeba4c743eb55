// SPDX-License-Identifier: MIT
#include "terminal/terminal_text.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace crpn {

namespace {

wchar_t escapeByte(char byte) {
  return static_cast<wchar_t>(kEscapedByteBase +
                              static_cast<unsigned char>(byte));
}

}  // namespace

std::size_t decodeCharacter(std::string_view bytes, bool atEnd,
                            wchar_t& character) {
  if (bytes.empty()) return 0;
  std::mbstate_t state{};
  wchar_t decoded = 0;
  const std::size_t used =
      std::mbrtowc(&decoded, bytes.data(), bytes.size(), &state);
  if (used == static_cast<std::size_t>(-2) && !atEnd &&
      bytes.size() < MB_LEN_MAX) {
    return 0;
  }
  if (used == static_cast<std::size_t>(-1) ||
      used == static_cast<std::size_t>(-2)) {
    character = escapeByte(bytes[0]);
    return 1;
  }
  character = decoded;
  return used == 0 ? 1 : used;  // 0 is the NUL character, one byte
}

std::wstring decodedText(std::string_view bytes) {
  std::wstring text;
  while (!bytes.empty()) {
    wchar_t c = 0;
    bytes.remove_prefix(decodeCharacter(bytes, true, c));
    text += c;
  }
  return text;
}

std::size_t encodeCharacter(wchar_t character, char* out) {
  if (isEscapedByte(character)) {
    out[0] = static_cast<char>(character - kEscapedByteBase);
    return 1;
  }
  std::mbstate_t state{};
  const std::size_t size = std::wcrtomb(out, character, &state);
  return size == static_cast<std::size_t>(-1) ? 0 : size;
}

std::wstring codeText(wchar_t character) {
  constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
  // Through an unsigned type of 32 bits, whether wchar_t is signed (x86) or
  // not (ARM).
  const unsigned long code = static_cast<std::uint32_t>(character);
  int shift = 12;
  while (shift < 28 && (code >> (shift + 4)) != 0) shift += 4;
  std::wstring text = L"\\U+";
  for (; shift >= 0; shift -= 4) text += kHexDigits[(code >> shift) & 0xFU];
  return text;
}

std::string_view userCharacterTypeName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

bool namesTheCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX";
}

}  // namespace crpn
