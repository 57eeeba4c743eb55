// SPDX-License-Identifier: MIT
// Number entry: a token that the command loop classified as a number, read
// exactly as the C runtime's "%lf%c%lf" scan reads it (a real part, one
// separator character, an imaginary part negated when the separator is
// '-'), but without the scan: decimals and hex numbers through
// std::from_chars, values out of range as the scan gives them.
#ifndef CRPN_CONSOLE_NUMBER_ENTRY_H_
#define CRPN_CONSOLE_NUMBER_ENTRY_H_

#include <string_view>

#include "complex/complex.h"

namespace crpn {

// `token` holds no NUL byte and at most 1023 characters.
Complex scanNumber(std::string_view token);

// The same through sscanf itself: the reference, for tests and benchmarks.
Complex scanNumberByRuntime(std::string_view token);

}  // namespace crpn

#endif  // CRPN_CONSOLE_NUMBER_ENTRY_H_
