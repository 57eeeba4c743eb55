#include "console/decimal_to_double.h"

#include <array>
#include <bit>

namespace {

// The one 128-bit type of the compilers in use; __extension__ keeps
// -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 Uint128;  // NOLINT(modernize-use-using)

// ---------------------------------------------------------------------------
// The table of 10^q for the 128-bit products: the 128 leading bits of 5^q
// (10^q = 5^q * 2^q, so the bits are the same), the leading bit set. For
// q >= 0 they are truncated. For q < 0 they are those of floor(2^b / 5^-q)
// + 1, with b = z + 127 for q >= -27 and 2z + 128 below, where 2^z is the
// least power of two not below 5^-q: for -27 <= q the value just above
// 5^q, for smaller q the truncation of a value just above it. The error
// bounds of the algorithm below hold for exactly these values. Outside
// [-342, 308] every w * 10^q with w < 2^64 is zero or infinite.

constexpr int kSmallestPower = -342;
constexpr int kLargestPower = 308;

struct Power {
  std::uint64_t high;
  std::uint64_t low;
};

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
    for (std::uint64_t& word : words_) {
      if (++word != 0) break;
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
  constexpr Power leadingBits() const {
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

constexpr auto kPowers = [] {
  std::array<Power, kLargestPower - kSmallestPower + 1> powers{};
  // Negative q: floor(2^b / 5^n) is floor(2^K / 5^n) shifted right by
  // K - b bits, for the one K = 1791 that bounds every b.
  constexpr int kTopBit = WideInteger::kBits - 1;
  WideInteger reciprocal = WideInteger::powerOfTwo(kTopBit);
  WideInteger power = WideInteger::powerOfTwo(0);
  for (int n = 1; n <= -kSmallestPower; ++n) {
    reciprocal.divideBy(5);
    power.multiplyBy(5);
    const int z = power.bitLength();  // 5^n is no power of two
    const int b = n <= 27 ? z + 127 : 2 * z + 128;
    WideInteger value = reciprocal.shiftedRight(kTopBit - b);
    value.addOne();
    powers[static_cast<std::size_t>(-n - kSmallestPower)] = value.leadingBits();
  }
  power = WideInteger::powerOfTwo(0);
  for (int q = 0; q <= kLargestPower; ++q) {
    powers[static_cast<std::size_t>(q - kSmallestPower)] = power.leadingBits();
    power.multiplyBy(5);
  }
  return powers;
}();

// Entries worked out by hand, at the ends and where the definition
// changes.
constexpr bool tableHas(int q, std::uint64_t high, std::uint64_t low) {
  const Power& power = kPowers[static_cast<std::size_t>(q - kSmallestPower)];
  return power.high == high && power.low == low;
}
static_assert(tableHas(-342, 0xEEF453D6923BD65A, 0x113FAA2906A13B3F));
static_assert(tableHas(-28, 0xFD87B5F28300CA0D, 0x8BCA9D6E188853FC));
static_assert(tableHas(-27, 0x9E74D1B791E07E48, 0x775EA264CF55347E));
static_assert(tableHas(-1, 0xCCCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCD));
static_assert(tableHas(0, 0x8000000000000000, 0));
static_assert(tableHas(1, 0xA000000000000000, 0));
static_assert(tableHas(308, 0x8E679C2F5E44FF8F, 0x570F09EAA7EA7648));

// ---------------------------------------------------------------------------

}  // namespace

// Eisel and Lemire's algorithm: w, shifted to have its leading bit set,
// times the 128-bit 10^q gives the leading bits of the result with a
// known one-sided error; when that error cannot change the 54 bits that
// decide the rounding, they are the exact result's, and otherwise (or
// when the result is exactly halfway, subnormal or out of range) the
// function gives up.
bool decimalToDoubleByProduct(std::uint64_t w, int q, double& value) {
  if (q < kSmallestPower || q > kLargestPower) return false;
  const Power& power = kPowers[static_cast<std::size_t>(q - kSmallestPower)];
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
    if ((mergedHigh & kBelowKept) == kBelowKept && mergedLow + 1 == 0 &&
        refinementLow + w < refinementLow) {
      return false;
    }
    high = mergedHigh;
    low = mergedLow;
  }

  // The 54 leading bits: the 53 of a double and one to round by.
  const auto topBit = static_cast<int>(high >> 63);
  std::uint64_t mantissa = high >> (topBit + 9);
  // 217706 / 2^16 is log2(10) closely enough for |q| < 1000.
  int biasedExponent =
      ((217706 * q) >> 16) + 64 + 1023 - leadingZeros - (1 ^ topBit);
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
