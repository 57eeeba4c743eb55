// Character classes that do not depend on the locale, as the command line,
// the command loop and number entry need them: the C library's isdigit()
// may count more characters as digits in some locales.
#ifndef CRPN_BASE_ASCII_H_
#define CRPN_BASE_ASCII_H_

namespace crpn {

constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace crpn

#endif  // CRPN_BASE_ASCII_H_
