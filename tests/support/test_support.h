// SPDX-License-Identifier: MIT
// What the tests, fuzzers and benchmarks share about numbers: the text of
// a Complex and the C runtime's text of a double to hold it against, and
// bit equality of doubles. (Input and output in memory: memory_io.h.)
#ifndef CRPN_TESTS_SUPPORT_TEST_SUPPORT_H_
#define CRPN_TESTS_SUPPORT_TEST_SUPPORT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "complex/complex.h"
#include "tests/support/printf_text.h"

namespace crpn {

inline std::string text(Complex z) {
  return std::string(formatComplex(z).view());
}

// Equal bit for bit: -0 is not 0, and NaNs compare by their bits too.
inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool sameBits(Complex a, Complex b) {
  return sameBits(a.re, b.re) && sameBits(a.im, b.im);
}

}  // namespace crpn

#endif  // CRPN_TESTS_SUPPORT_TEST_SUPPORT_H_
