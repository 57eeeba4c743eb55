// SPDX-License-Identifier: MIT
// The powers of ten that the formatter scales by, as 64-bit truncated
// mantissas computed at compile time, with the exponent formulas that go
// with them. The table is proven correct in powers_of_ten.cpp, at compile
// time; the formatter's rounding argument rests on it.
#ifndef CRPN_COMPLEX_POWERS_OF_TEN_H_
#define CRPN_COMPLEX_POWERS_OF_TEN_H_

#include <array>
#include <bit>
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

// What computes the table; the compiler alone runs it.
namespace powers_of_ten_detail {

// An unsigned integer of 26 * 32 bits, enough for 2^831 and 5^329; used
// only by the compiler, to compute the table.
class WideInteger {
 public:
  static constexpr int kWords = 26;
  static constexpr int kTopBit = 32 * kWords - 1;

  static constexpr WideInteger powerOfTwo(int n) {
    WideInteger x;
    x.words_[n / 32] = std::uint32_t{1} << (n % 32);
    return x;
  }
  constexpr int bitLength() const {
    for (int i = kWords - 1; i >= 0; --i) {
      if (words_[i] != 0) return 32 * i + 32 - std::countl_zero(words_[i]);
    }
    return 0;
  }
  constexpr void multiplyBy5() {
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words_) {
      carry += std::uint64_t{word} * 5;
      word = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
  }
  // Rounds toward zero; floor(floor(x / 5) / 5) is floor(x / 25), so
  // repeated divisions give the exact quotient by 5^n.
  constexpr void divideBy5() {
    std::uint64_t remainder = 0;
    for (int i = kWords - 1; i >= 0; --i) {
      const std::uint64_t dividend = remainder << 32 | words_[i];
      words_[i] = static_cast<std::uint32_t>(dividend / 5);
      remainder = dividend % 5;
    }
  }
  // The 64 bits from the highest set one down, truncated; zeros below
  // bit 0.
  constexpr std::uint64_t leadingBits() const {
    std::uint64_t bits = 0;
    for (int i = bitLength() - 1, n = 0; n < 64; --i, ++n) {
      const bool set = i >= 0 && ((words_[i / 32] >> (i % 32)) & 1) != 0;
      bits = bits << 1 | (set ? 1 : 0);
    }
    return bits;
  }

 private:
  std::uint32_t words_[kWords]{};
};

// 10^q = 5^q * 2^q; for q = -n < 0 the bits of an entry are
// those of floor(2^831 / 5^n), which has more than 64 bits, and truncating
// it drops nothing above them. `exponents` holds each entry's exponent as
// the wide integer gives it, for the check below.
struct PowerTable {
  std::array<std::uint64_t, kPowerCount> entries{};
  std::array<int, kPowerCount> exponents{};
};

constexpr PowerTable makePowerTable() {
  PowerTable table;
  auto set = [&table](int q, const WideInteger& x, int shift) {
    const auto i = static_cast<std::size_t>(q - kSmallestPower);
    table.entries[i] = x.leadingBits();
    table.exponents[i] = x.bitLength() - 1 + shift;
  };
  WideInteger reciprocal = WideInteger::powerOfTwo(WideInteger::kTopBit);
  for (int n = 1; n <= -kSmallestPower; ++n) {
    reciprocal.divideBy5();
    set(-n, reciprocal, -n - WideInteger::kTopBit);
  }
  WideInteger power = WideInteger::powerOfTwo(0);
  for (int q = 0; q <= kLargestPower; ++q) {
    set(q, power, q);
    power.multiplyBy5();
  }
  return table;
}

}  // namespace powers_of_ten_detail

// Entry q - kSmallestPower is the 64 bits of 10^q from its leading one
// down, truncated: 10^q = (entry + d) * 2^(binaryExponentOfPowerOfTen(q) -
// 63) with 0 <= d < 1. In the header, so that the formatter's loads from
// it are those of a table of its own (from another unit they cost the
// formatter 7% more instructions).
inline constexpr std::array<std::uint64_t, kPowerCount> kPowersOfTen =
    powers_of_ten_detail::makePowerTable().entries;

constexpr std::uint64_t powerOfTen(int q) {
  return kPowersOfTen[static_cast<std::size_t>(q - kSmallestPower)];
}

}  // namespace crpn

#endif  // CRPN_COMPLEX_POWERS_OF_TEN_H_
