// 128-bit approximations of the powers of ten, 10^-342 to 10^330, for the
// conversions between decimal text and doubles in both directions: a
// 64-by-128-bit product with one of them scales a double's significand by
// a power of ten with a small, known error.
#ifndef CRPN_COMPLEX_POWERS_OF_TEN_H_
#define CRPN_COMPLEX_POWERS_OF_TEN_H_

#include <array>
#include <cstddef>
#include <cstdint>

// The one 128-bit type of the compilers in use, for the products with the
// table; __extension__ keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 Uint128;  // NOLINT(modernize-use-using)

struct PowerOfTen {
  std::uint64_t high;
  std::uint64_t low;
};

inline constexpr int kSmallestPowerOfTen = -342;
inline constexpr int kLargestPowerOfTen = 330;

// Entry q - kSmallestPowerOfTen holds the 128 leading bits of 5^q, which
// are those of 10^q (10^q = 5^q * 2^q), the leading bit set: 10^q is
// about (high * 2^64 + low) * 2^(binaryExponentOfPowerOfTen(q) - 127).
// For q >= 0 the bits are truncated. For q < 0 they are those of
// floor(2^b / 5^-q) + 1, with b = z + 127 for q >= -27 and 2z + 128
// below, where 2^z is the least power of two not below 5^-q: for
// -27 <= q the value just above 5^q, for smaller q the truncation of a
// value just above it. The error bounds of Eisel and Lemire's decimal
// conversion hold for exactly these values; either way an entry is within
// one unit of its last bit of the exact value.
inline constexpr std::size_t kPowersOfTenCount =
    kLargestPowerOfTen - kSmallestPowerOfTen + 1;
extern const std::array<PowerOfTen, kPowersOfTenCount> kPowersOfTen;

// 10^q for kSmallestPowerOfTen <= q <= kLargestPowerOfTen.
inline const PowerOfTen& powerOfTen(int q) {
  return kPowersOfTen[static_cast<std::size_t>(q - kSmallestPowerOfTen)];
}

// floor(log2(10^q)): 217706 / 2^16 is log2(10) closely enough for
// |q| < 1000.
constexpr int binaryExponentOfPowerOfTen(int q) { return (217706 * q) >> 16; }

#endif  // CRPN_COMPLEX_POWERS_OF_TEN_H_
