#include "console/decimal_to_double.h"

#include <bit>

#include "complex/powers_of_ten.h"

// Eisel and Lemire's algorithm: w, shifted to have its leading bit set,
// times the 128-bit 10^q gives the leading bits of the result with a
// known one-sided error; when that error cannot change the 54 bits that
// decide the rounding, they are the exact result's, and otherwise (or
// when the result is exactly halfway, subnormal or out of range) the
// function gives up.
bool decimalToDoubleByProduct(std::uint64_t w, int q, double& value) {
  // Past the table every w * 10^q (0 < w < 2^64) is zero or infinite.
  if (q < kSmallestPowerOfTen || q > kLargestPowerOfTen) return false;
  const PowerOfTen& power = powerOfTen(q);
  const int leadingZeros = std::countl_zero(w);
  w <<= leadingZeros;

  const Uint128 product = Uint128{w} * power.high;
  auto high = static_cast<std::uint64_t>(product >> 64);
  auto low = static_cast<std::uint64_t>(product);
  // Leaving out w * power.low makes the product smaller by less than w;
  // only when adding that could carry into the bits kept is it needed.
  constexpr std::uint64_t kBelowKept = 0x1FF;
  if ((high & kBelowKept) == kBelowKept && low + w < low) {
    const Uint128 refinement = Uint128{w} * power.low;
    const auto refinementHigh = static_cast<std::uint64_t>(refinement >> 64);
    const auto refinementLow = static_cast<std::uint64_t>(refinement);
    const std::uint64_t mergedLow = low + refinementHigh;
    const std::uint64_t mergedHigh = high + (mergedLow < low ? 1 : 0);
    // The table's own truncation could still carry.
    if ((mergedHigh & kBelowKept) == kBelowKept &&
        mergedLow == ~std::uint64_t{0} && refinementLow + w < refinementLow) {
      return false;
    }
    high = mergedHigh;
    low = mergedLow;
  }

  // The 54 leading bits: the 53 of a double and one to round by.
  const auto topBit = static_cast<int>(high >> 63);
  std::uint64_t mantissa = high >> (topBit + 9);
  int biasedExponent =
      binaryExponentOfPowerOfTen(q) + 64 + 1023 - leadingZeros - (1 ^ topBit);
  // Seemingly halfway: the bits cannot tell which way the exact value
  // lies.
  if (low == 0 && (high & kBelowKept) == 0 && (mantissa & 3) == 1) {
    return false;
  }
  mantissa += mantissa & 1;
  mantissa >>= 1;
  if ((mantissa >> 53) != 0) {  // rounded up to the next power of two
    mantissa >>= 1;
    ++biasedExponent;
  }
  if (biasedExponent <= 0 || biasedExponent >= 0x7FF) return false;
  value =
      std::bit_cast<double>(static_cast<std::uint64_t>(biasedExponent) << 52 |
                            (mantissa & ((1ULL << 52) - 1)));
  return true;
}
