// SPDX-License-Identifier: MIT
// The C runtime's "%lg" text of a double: the reference the display must
// match byte for byte.
#ifndef CRPN_TESTS_SUPPORT_PRINTF_TEXT_H_
#define CRPN_TESTS_SUPPORT_PRINTF_TEXT_H_

#include <cstddef>
#include <cstdio>
#include <string>

namespace crpn {

inline std::string printfText(double v) {
  char out[32];
  const int n = std::snprintf(out, sizeof out, "%lg", v);
  return {out, static_cast<std::size_t>(n)};
}

}  // namespace crpn

#endif  // CRPN_TESTS_SUPPORT_PRINTF_TEXT_H_
