// SPDX-License-Identifier: MIT
#include "complex/double_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/little_endian.h"
#include "complex/powers_of_ten.h"
#include "complex/wide_product.h"

namespace crpn {

namespace {

// v = f * 2^e2 with f's leading bit set (bit 63) lies in [2^e, 2^(e + 1))
// for e = e2 + 63; scaled by 10^q it has `bitsBelowPoint(e, q)` of the
// 128 bits of the product f * powerOfTen(q) below its point.
constexpr int bitsBelowPoint(int e, int q) {
  return 126 - e - binaryExponentOfPowerOfTen(q);
}

// For every binary exponent, both scalings leave between 103 and 114
// bits below the point: the results lie in [10^4, 10^7), and the product
// in [2^126, 2^128).
constexpr bool pointStaysIn103To114() {
  for (int e = -1074; e <= 1023; ++e) {
    const int k = decimalExponentEstimate(e);
    for (const int q : {5 - k, 4 - k}) {
      const int below = bitsBelowPoint(e, q);
      if (below < 103 || below > 114) return false;
    }
  }
  return true;
}
static_assert(pointStaysIn103To114());

// The smallest six- and seven-digit numbers.
constexpr std::uint32_t kSixDigits = 100000;
constexpr std::uint64_t kSevenDigits = 1000000;

// A value in fixed point: its whole part, and the 64 bits below the point.
struct FixedPoint {
  std::uint64_t whole;
  std::uint64_t fraction;
};

// The six significant digits of v (positive and finite, given by its
// bits) rounded to nearest, and the decimal exponent of the first: v is
// about digits * 10^(exponent - 5). From a 64-bit product with a tabled
// power of ten; false where its error could change the rounding, which
// the caller leaves to the library.
//
// With k from decimalExponentEstimate, v * 10^(5 - k) lies in [10^5,
// 10^7) and v * 10^(4 - k) in [10^4, 10^6); whichever has six digits
// before the point is rounded. The product with the truncated entry falls
// short of the exact one by less than f < 2^64, which is less than
// 2^(128 - 103) = 2^25 in the 64 bits of the fraction, and the product's
// bits below those 64 take less than one more: only a fraction within
// 2^32 of one half is left undecided. Just above a whole number
// the whole part may come out one too small with a fraction near one,
// which rounds up to the right result either way.
bool sixDigits(std::uint64_t bits, std::uint32_t& digits, int& exponent) {
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t f = bits & ((1ULL << 52) - 1);
  int e2 = -1074;
  if (biased != 0) {
    f |= 1ULL << 52;
    e2 = biased - 1075;
  }
  // f with its leading bit set.
  const int leadingZeros = std::countl_zero(f);
  f <<= leadingZeros;
  e2 -= leadingZeros;
  const int k = decimalExponentEstimate(e2 + 63);

  // v * 10^q; the shifts by below - 64 (39 to 50) and 128 - below (14 to
  // 25) stay inside a word, as pointStaysIn103To114() proves.
  auto scaled = [f, e2](int q) {
    const WideProduct product = wideProduct(f, powerOfTen(q));
    const int below = bitsBelowPoint(e2 + 63, q);
    return FixedPoint{
        product.high >> (below - 64),
        product.high << (128 - below) | product.low >> (below - 64)};
  };
  // Both are computed, and one chosen without a branch: which it is, is
  // anyone's guess.
  const FixedPoint estimate = scaled(5 - k);
  const FixedPoint next = scaled(4 - k);
  const bool seven = estimate.whole >= kSevenDigits;
  const FixedPoint y = seven ? next : estimate;
  constexpr std::uint64_t kHalf = 1ULL << 63;
  constexpr std::uint64_t kMargin = 1ULL << 32;
  if (y.fraction - (kHalf - kMargin) <= 2 * kMargin) return false;
  const std::uint64_t rounded = y.whole + (y.fraction > kHalf ? 1 : 0);
  if (rounded < kSixDigits || rounded > kSevenDigits) return false;
  digits = static_cast<std::uint32_t>(rounded);
  exponent = k + (seven ? 1 : 0);
  if (digits == kSevenDigits) {  // 999999.5 and the like round up to 1e6
    digits = kSixDigits;
    ++exponent;
  }
  return true;
}

// "00" to "99".
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The six digits of `digits` (in [10^5, 10^6)) as the bytes of a word,
// first digit lowest, and in `significant` how many are left once
// trailing zeros are dropped. Kept in a register: put together through
// memory, the bytes would be stored piecemeal and loaded whole, which the
// processor cannot forward and makes wait.
std::uint64_t sixDigitWord(std::uint32_t digits, int& significant) {
  auto pair = [](std::uint32_t value) {
    const std::size_t at = 2 * std::size_t{value};
    return std::uint64_t{static_cast<unsigned char>(kDigitPairs[at])} |
           std::uint64_t{static_cast<unsigned char>(kDigitPairs[at + 1])} << 8;
  };
  // Each pair straight from `digits`, so that the three do not wait for
  // one another.
  const std::uint64_t word = pair(digits / 10000) |
                             pair(digits / 100 % 100) << 16 |
                             pair(digits % 100) << 32;
  // '0' bytes made zero; the first digit is never 0.
  const std::uint64_t zeroed = (word ^ 0x303030303030ULL) << 16;
  significant = 6 - std::countl_zero(zeroed) / 8;
  return word;
}

// `word` with `byte` inserted before its byte `position` (0 to 6).
std::uint64_t insertByte(std::uint64_t word, int position, char byte) {
  const int shift = 8 * position;  // 0 to 48
  const std::uint64_t below = word & ((1ULL << shift) - 1);
  return below | std::uint64_t{static_cast<unsigned char>(byte)} << shift |
         (word >> shift) << (shift + 8);
}

char* writeSpecial(std::uint64_t bits, char* out) {
  const bool isNaN = (bits & ((1ULL << 52) - 1)) != 0;
  const char* text = isNaN ? "nan" : "inf";
  for (int i = 0; i < 3; ++i) *out++ = text[i];
  return out;
}

}  // namespace

char* writeDoubleTextByLibrary(double value, char* out) {
  return std::to_chars(out, out + kMaxDoubleText, value,
                       std::chars_format::general, 6)
      .ptr;
}

// The stores reach furthest for 10^-4 <= |v| < 10^-3: eight bytes after
// the sign and "0.000". The other forms end sooner.
static_assert(1 + 5 + 8 <= kDoubleTextRoom);
static_assert(kMaxDoubleText <= kDoubleTextRoom);

char* writeDoubleText(double value, char* out) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = bits & ~(1ULL << 63);
  const bool ordinary = magnitude != 0 && (magnitude >> 52) != 0x7FF;
  std::uint32_t digits = 0;
  int exponent = 0;
  if (ordinary && !sixDigits(magnitude, digits, exponent)) {
    return writeDoubleTextByLibrary(value, out);
  }
  // The sign without a branch: which values are negative is anyone's
  // guess. -0 and a NaN with its sign bit get it too.
  char* p = out;
  *p = '-';
  p += bits >> 63;
  if (magnitude == 0) {
    *p = '0';
    return p + 1;
  }
  if (!ordinary) return writeSpecial(magnitude, p);

  // Eight-byte stores, which may write past the end of the text into the
  // room the caller gives; p is at most out + 1.
  int significant = 0;
  const std::uint64_t six = sixDigitWord(digits, significant);
  if (exponent >= 0 && exponent < 6) {  // fixed notation, 1 <= |v| < 10^6
    // Whole numbers and fractions alike, without a branch between them.
    const int integerDigits = exponent + 1;
    const bool fraction = significant > integerDigits;
    const std::uint64_t withPoint = insertByte(six, integerDigits, '.');
    storeLittleEndian(p, fraction ? withPoint : six);
    return p + (fraction ? significant + 1 : integerDigits);
  }
  if (exponent < 0 && exponent >= -4) {  // 10^-4 <= |v| < 1
    constexpr char kZeroPoint[8] = {'0', '.', '0', '0', '0', '0', '0', '0'};
    std::memcpy(p, kZeroPoint, 8);
    p += 1 - exponent;  // "0." and one zero less than the exponent says
    storeLittleEndian(p, six);
    return p + significant;
  }
  // Exponent notation: d[.ddddd]e+XX.
  if (significant > 1) {
    storeLittleEndian(p, insertByte(six, 1, '.'));
    p += significant + 1;
  } else {
    storeLittleEndian(p, six);
    p += 1;
  }
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  int shown = exponent < 0 ? -exponent : exponent;
  if (shown >= 100) {
    *p++ = static_cast<char>('0' + shown / 100);
    shown %= 100;
  }
  std::memcpy(p, &kDigitPairs[2 * static_cast<std::size_t>(shown)], 2);
  return p + 2;
}

}  // namespace crpn
