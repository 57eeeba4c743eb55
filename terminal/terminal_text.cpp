#include "terminal/terminal_text.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace crpn {

namespace {

constexpr wchar_t kEscapeBase = 0xDC00;

wchar_t escapeByte(char byte) {
  return static_cast<wchar_t>(kEscapeBase + static_cast<unsigned char>(byte));
}

bool isEscapedByte(wchar_t character) {
  return character >= kEscapeBase && character <= kEscapeBase + 0xFF;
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

std::size_t encodeCharacter(wchar_t character, char* out) {
  if (isEscapedByte(character)) {
    out[0] = static_cast<char>(character - kEscapeBase);
    return 1;
  }
  std::mbstate_t state{};
  const std::size_t size = std::wcrtomb(out, character, &state);
  return size == static_cast<std::size_t>(-1) ? 0 : size;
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
