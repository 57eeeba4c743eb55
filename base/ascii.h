// SPDX-License-Identifier: MIT
// Character classes that do not depend on the locale, as the command line,
// the command loop, number entry, the token reader and the terminal's keys
// need them: the C library's isdigit() and isspace() may count more
// characters in some locales.
#ifndef CRPN_BASE_ASCII_H_
#define CRPN_BASE_ASCII_H_

namespace crpn {

constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The white space of the C locale: what separates the tokens of the input,
// as the "%s" scan separates them, and so what the terminal's kill keys and
// Tab take as the ends of a token. (A character as an int-like code, so
// that bytes and wide characters both fit.)
constexpr bool isTokenSeparator(unsigned long c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace crpn

#endif  // CRPN_BASE_ASCII_H_
