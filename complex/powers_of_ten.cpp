#include "complex/powers_of_ten.h"

#include <array>
#include <bit>
#include <cstddef>

namespace {

// An unsigned integer of 28 * 64 bits, enough for 2^1791; used only by the
// compiler, to compute the table.
class WideInteger {
 public:
  static constexpr int kWords = 28;
  static constexpr int kBits = 64 * kWords;

  static constexpr WideInteger powerOfTwo(int n) {
    WideInteger x;
    x.words_[n / 64] = 1ULL << (n % 64);
    return x;
  }
  constexpr int bitLength() const {
    for (int i = kWords - 1; i >= 0; --i) {
      if (words_[i] != 0) return 64 * i + 64 - std::countl_zero(words_[i]);
    }
    return 0;
  }
  constexpr void multiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& word : words_) {
      const Uint128 product = Uint128{word} * factor + carry;
      word = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
  }
  // Rounds toward zero; floor(floor(x / a) / b) is floor(x / (a b)), so
  // repeated divisions give the exact quotient by their product.
  constexpr void divideBy(std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = kWords - 1; i >= 0; --i) {
      const Uint128 dividend = Uint128{remainder} << 64 | words_[i];
      words_[i] = static_cast<std::uint64_t>(dividend / divisor);
      remainder = static_cast<std::uint64_t>(dividend % divisor);
    }
  }
  constexpr void addOne() {
    std::uint64_t carry = 1;
    for (std::uint64_t& word : words_) {
      word += carry;
      carry = word < carry ? 1 : 0;
    }
  }
  // The integer shifted right by n bits (n >= 0).
  constexpr WideInteger shiftedRight(int n) const {
    WideInteger x;
    const int wordShift = n / 64;
    const int bitShift = n % 64;
    for (int i = 0; i + wordShift < kWords; ++i) {
      x.words_[i] = words_[i + wordShift] >> bitShift;
      if (bitShift != 0 && i + wordShift + 1 < kWords) {
        x.words_[i] |= words_[i + wordShift + 1] << (64 - bitShift);
      }
    }
    return x;
  }
  // The 128 bits that start with the highest set one, truncated; the
  // integer is not 0.
  constexpr PowerOfTen leadingBits() const {
    const int length = bitLength();
    if (length >= 128) {
      const WideInteger x = shiftedRight(length - 128);
      return {x.words_[1], x.words_[0]};
    }
    const Uint128 x = (Uint128{words_[1]} << 64 | words_[0]) << (128 - length);
    return {static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x)};
  }

 private:
  std::uint64_t words_[kWords]{};
};

}  // namespace

// Computed by the compiler.
constexpr std::array<PowerOfTen, kPowersOfTenCount> kPowersOfTen = [] {
  std::array<PowerOfTen, kPowersOfTenCount> powers{};
  // Negative q: floor(2^b / 5^n) is floor(2^K / 5^n) shifted right by
  // K - b bits, for the one K = 1791 that bounds every b.
  constexpr int kTopBit = WideInteger::kBits - 1;
  WideInteger reciprocal = WideInteger::powerOfTwo(kTopBit);
  WideInteger power = WideInteger::powerOfTwo(0);
  for (int n = 1; n <= -kSmallestPowerOfTen; ++n) {
    reciprocal.divideBy(5);
    power.multiplyBy(5);
    const int z = power.bitLength();  // 5^n is no power of two
    const int b = n <= 27 ? z + 127 : 2 * z + 128;
    WideInteger value = reciprocal.shiftedRight(kTopBit - b);
    value.addOne();
    powers[static_cast<std::size_t>(-n - kSmallestPowerOfTen)] =
        value.leadingBits();
  }
  power = WideInteger::powerOfTwo(0);
  for (int q = 0; q <= kLargestPowerOfTen; ++q) {
    powers[static_cast<std::size_t>(q - kSmallestPowerOfTen)] =
        power.leadingBits();
    power.multiplyBy(5);
  }
  return powers;
}();

namespace {

// Entries checked against an independent computation, at the ends and
// where the definition changes.
constexpr bool tableHas(int q, std::uint64_t high, std::uint64_t low) {
  const PowerOfTen& power =
      kPowersOfTen[static_cast<std::size_t>(q - kSmallestPowerOfTen)];
  return power.high == high && power.low == low;
}
static_assert(tableHas(-342, 0xEEF453D6923BD65A, 0x113FAA2906A13B3F));
static_assert(tableHas(-28, 0xFD87B5F28300CA0D, 0x8BCA9D6E188853FC));
static_assert(tableHas(-27, 0x9E74D1B791E07E48, 0x775EA264CF55347E));
static_assert(tableHas(-1, 0xCCCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCD));
static_assert(tableHas(0, 0x8000000000000000, 0));
static_assert(tableHas(1, 0xA000000000000000, 0));
static_assert(tableHas(308, 0x8E679C2F5E44FF8F, 0x570F09EAA7EA7648));
static_assert(tableHas(330, 0x96C6E0EAB509E64D, 0x5ECA783430DC19F5));

}  // namespace
