#include "complex/powers_of_ten.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace crpn {

namespace {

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

// 10^q = 5^q * 2^q; for q = -n < 0 the bits of kPowersOfTen's entries are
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

constexpr PowerTable kPowerTable = makePowerTable();

constexpr std::uint64_t tabled(int q) {
  return kPowerTable.entries[static_cast<std::size_t>(q - kSmallestPower)];
}

constexpr bool exponentsMatchTheFormula() {
  for (int q = kSmallestPower; q <= kLargestPower; ++q) {
    if (kPowerTable.exponents[static_cast<std::size_t>(q - kSmallestPower)] !=
        binaryExponentOfPowerOfTen(q)) {
      return false;
    }
  }
  return true;
}
static_assert(exponentsMatchTheFormula());
// Entries checked against an independent computation, at the ends and
// around where 5^q outgrows 64 bits.
static_assert(tabled(-303) == 0xAF8E5410288E1B6F);
static_assert(tabled(-28) == 0xFD87B5F28300CA0D);
static_assert(tabled(-1) == 0xCCCCCCCCCCCCCCCC);
static_assert(tabled(0) == 0x8000000000000000);
static_assert(tabled(1) == 0xA000000000000000);
static_assert(tabled(27) == 0xCECB8F27F4200F3A);
static_assert(tabled(28) == 0x813F3978F8940984);
static_assert(tabled(308) == 0x8E679C2F5E44FF8F);
static_assert(tabled(329) == 0xF13E34AABB430A15);

}  // namespace

// Only the entries are kept; the exponents stay with the compiler.
constexpr std::array<std::uint64_t, kPowerCount> kPowersOfTen =
    kPowerTable.entries;

}  // namespace crpn
