// SPDX-License-Identifier: MIT
#include "terminal/clipboard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace crpn {

std::string clipboardSequence(std::string_view text) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string sequence = "\x1b]52;c;";
  for (std::size_t at = 0; at < text.size(); at += 3) {
    const std::size_t n = std::min<std::size_t>(3, text.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const auto byte = i < n ? static_cast<unsigned char>(text[at + i]) : 0U;
      group = group << 8 | byte;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      sequence += i <= n ? kDigits[group >> (18 - 6 * i) & 0x3F] : '=';
    }
  }
  // BEL ends it: more terminals take it than ST.
  sequence += '\a';
  return sequence;
}

}  // namespace crpn
