// SPDX-License-Identifier: MIT
// The full 128-bit product of two 64-bit integers, for the formatter's
// scaling by a power of ten: through the compiler's 128-bit integer where
// there is one, else out of 32-bit halves (the 32-bit machines).
#ifndef CRPN_COMPLEX_WIDE_PRODUCT_H_
#define CRPN_COMPLEX_WIDE_PRODUCT_H_

#include <cstdint>

namespace crpn {

struct WideProduct {
  std::uint64_t high;
  std::uint64_t low;
};

// Schoolbook multiplication of the halves; none of the sums overflows:
// each is below (2^32 - 1)^2 + 2 * (2^32 - 1) < 2^64.
constexpr WideProduct wideProductByHalves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFF;
  const std::uint64_t aLow = a & kHalf;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & kHalf;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t middle = aHigh * bLow + (lowLow >> 32);
  const std::uint64_t otherMiddle = aLow * bHigh + (middle & kHalf);
  return {aHigh * bHigh + (middle >> 32) + (otherMiddle >> 32),
          otherMiddle << 32 | (lowLow & kHalf)};
}

inline WideProduct wideProduct(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  // __extension__ keeps -Wpedantic quiet about the type.
  __extension__ using Wide = unsigned __int128;
  const Wide product = Wide{a} * b;
  return {static_cast<std::uint64_t>(product >> 64),
          static_cast<std::uint64_t>(product)};
#else
  return wideProductByHalves(a, b);
#endif
}

}  // namespace crpn

#endif  // CRPN_COMPLEX_WIDE_PRODUCT_H_
