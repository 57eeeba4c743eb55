// The powers of ten that the formatter scales by, as 64-bit truncated
// mantissas computed at compile time, with the exponent formulas that go
// with them. Their correctness is proven where the table is made
// (powers_of_ten.cpp); the formatter's rounding argument rests on it.
#ifndef CRPN_COMPLEX_POWERS_OF_TEN_H_
#define CRPN_COMPLEX_POWERS_OF_TEN_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace crpn {

// floor(log10(v)) is this k or k + 1 for v in [2^e, 2^(e + 1)): 78913 /
// 2^18 is log10(2) closely enough for the exponents of doubles. (Were it
// not, the count of the digits would show it and the library would be
// asked.)
constexpr int decimalExponentEstimate(int e) { return (e * 78913) >> 18; }

// floor(log2(10^q)): 217706 / 2^16 is log2(10) closely enough for |q| <=
// 329 (the table's check proves it for every entry).
constexpr int binaryExponentOfPowerOfTen(int q) { return (217706 * q) >> 16; }

// The formatter scales v in [2^e, 2^(e + 1)) by 10^(5 - k) and 10^(4 - k),
// k = decimalExponentEstimate(e), e from -1074 (the least subnormal) to
// 1023; so these are the powers the table holds.
inline constexpr int kSmallestPower = 4 - decimalExponentEstimate(1023);
inline constexpr int kLargestPower = 5 - decimalExponentEstimate(-1074);
inline constexpr std::size_t kPowerCount = kLargestPower - kSmallestPower + 1;

// Entry q - kSmallestPower is the 64 bits of 10^q from its leading one
// down, truncated: 10^q = (entry + d) * 2^(binaryExponentOfPowerOfTen(q) -
// 63) with 0 <= d < 1.
extern const std::array<std::uint64_t, kPowerCount> kPowersOfTen;

inline std::uint64_t powerOfTen(int q) {
  return kPowersOfTen[static_cast<std::size_t>(q - kSmallestPower)];
}

}  // namespace crpn

#endif  // CRPN_COMPLEX_POWERS_OF_TEN_H_
