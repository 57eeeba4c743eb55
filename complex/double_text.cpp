#include "complex/double_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "complex/powers_of_ten.h"

namespace {

constexpr std::uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};
constexpr int kLargestPower64 = 19;

// 10^n for n <= 38, which is below 2^127.
Uint128 exactPowerOfTen(int n) {
  if (n <= kLargestPower64) return kPowersOfTen[n];
  return Uint128{kPowersOfTen[kLargestPower64]} *
         kPowersOfTen[n - kLargestPower64];
}

// The smallest six- and seven-digit numbers.
constexpr std::uint32_t kSixDigits = 100000;
constexpr std::uint64_t kSevenDigits = 1000000;

// The quotient of a value by a power of ten, and where the remainder lies
// against half the divisor: below, exactly at it (a tie), or above.
struct Scaled {
  std::uint64_t quotient;
  int remainderVersusHalf;
};

int compare(Uint128 a, Uint128 b) { return a < b ? -1 : (a > b ? 1 : 0); }

// v * 10^q, v = f * 2^e2, computed exactly in integers; false where the
// integers would not fit (tiny and huge values), which the caller leaves
// to the library.
bool scale(std::uint64_t f, int e2, int q, Scaled& out) {
  if (q >= 0) {
    // 10^q < 2^74 for q <= 22, and f < 2^53: the product fits. Here v <
    // 10^6, so e2 < 0: the quotient is a shift, the remainder a mask.
    const int shift = -e2;
    if (q > 22 || shift <= 0 || shift >= 127) return false;
    const Uint128 n = Uint128{f} * exactPowerOfTen(q);
    const Uint128 one = 1;
    out.quotient = static_cast<std::uint64_t>(n >> shift);
    out.remainderVersusHalf =
        compare(n & ((one << shift) - 1), one << (shift - 1));
    return true;
  }
  const int p = -q;
  if (e2 < 0) {
    // The divisor 10^p * 2^-e2 is at most f / 10^5, far below 2^64.
    const std::uint64_t d = kPowersOfTen[p] << -e2;
    out.quotient = f / d;
    out.remainderVersusHalf = compare(Uint128{f % d} * 2, d);
    return true;
  }
  if (e2 > 73 || p > 38) return false;
  const Uint128 n = Uint128{f} << e2;
  const Uint128 d = exactPowerOfTen(p);
  out.quotient = static_cast<std::uint64_t>(n / d);
  out.remainderVersusHalf = compare((n % d) * 2, d);
  return true;
}

// The six significant digits of v = f * 2^e2 rounded to nearest, and the
// decimal exponent of the first, from a 64-bit product with the leading
// half of a tabled power of ten; false where its error could change the
// rounding.
//
// floor(log10(v)) is k or k + 1, so v * 10^(5 - k) lies in [10^5, 10^7) and v *
// 10^(4 - k) in [10^4, 10^6); whichever has six digits before the point is
// rounded. The power's leading 64 bits are within one unit of the exact
// value's, so the product (at least 2^126) is within f < 2^64 of the exact one.
// For a result below 2^20, s >= 106 of its bits lie below the point, so the
// error is at most 2^(128 - s) <= 2^22 in the 64 bits of the fraction:
// only a fraction within 2^32 of one half is left undecided. Near a
// power of ten the whole part may be one off, which the rounding absorbs
// either way.
bool sixDigitsQuickly(std::uint64_t bits, int k, std::uint32_t& digits,
                      int& exponent) {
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

  struct Scaled {
    std::uint64_t whole;
    std::uint64_t fraction;  // the 64 bits below the point
  };
  // v * 10^q in fixed point.
  auto scaled = [f, e2](int q) {
    const Uint128 product = Uint128{f} * powerOfTen(q).high;
    const int below = 63 - e2 - binaryExponentOfPowerOfTen(q);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    return Scaled{high >> (below - 64),
                  high << (128 - below) | low >> (below - 64)};
  };
  // Both are computed, and one chosen without a branch: which it is, is
  // anyone's guess.
  const Scaled estimate = scaled(5 - k);
  const Scaled next = scaled(4 - k);
  const bool seven = estimate.whole >= kSevenDigits;
  const Scaled y = seven ? next : estimate;
  constexpr std::uint64_t kHalf = 1ULL << 63;
  constexpr std::uint64_t kMargin = 1ULL << 32;
  if (y.fraction - (kHalf - kMargin) <= 2 * kMargin) return false;
  const std::uint64_t rounded = y.whole + (y.fraction > kHalf ? 1 : 0);
  if (rounded < kSixDigits || rounded > kSevenDigits) return false;
  digits = static_cast<std::uint32_t>(rounded);
  exponent = k + (seven ? 1 : 0);
  return true;
}

// The six significant digits of v rounded to nearest (digits * 10^(k - 5)
// with digits in [10^5, 10^6)), from the exact integers of scale(); false
// for an exact tie, a subnormal or a value out of their range, which are
// left to the library.
bool sixDigitsExactly(std::uint64_t bits, int k, std::uint32_t& digits,
                      int& exponent) {
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;
  const std::uint64_t f = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int e2 = biased - 1075;
  Scaled scaled{};
  if (!scale(f, e2, 5 - k, scaled)) return false;
  // The estimate can be one too small, and near an exact power of two
  // perhaps one too large; a seventh or a missing sixth digit tells.
  if (scaled.quotient >= kSevenDigits || scaled.quotient < kSixDigits) {
    k += scaled.quotient < kSixDigits ? -1 : 1;
    if (!scale(f, e2, 5 - k, scaled)) return false;
    if (scaled.quotient >= kSevenDigits || scaled.quotient < kSixDigits) {
      return false;
    }
  }
  if (scaled.remainderVersusHalf == 0) return false;
  digits = static_cast<std::uint32_t>(scaled.quotient) +
           (scaled.remainderVersusHalf > 0 ? 1 : 0);
  exponent = k;
  return true;
}

// The six significant digits of v (positive and finite) rounded to
// nearest, and the decimal exponent of the first: v is about digits *
// 10^(exponent - 5). False where neither the quick nor the exact way can
// decide.
bool sixDigits(std::uint64_t bits, std::uint32_t& digits, int& exponent) {
  // floor(log10(v)) is floor(e * log10(2)) or one more, where v lies in
  // [2^e, 2^(e + 1)); for a subnormal, e comes from its highest set bit.
  const int biased = static_cast<int>(bits >> 52);
  const int e =
      biased != 0 ? biased - 1023 : 63 - std::countl_zero(bits) - 1074;
  const int k = (e * 78913) >> 18;
  if (!sixDigitsQuickly(bits, k, digits, exponent) &&
      !sixDigitsExactly(bits, k, digits, exponent)) {
    return false;
  }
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

// Stores the eight bytes of `word` at `out`, lowest first.
void storeWord(char* out, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) {
    word = __builtin_bswap64(word);
  }
  std::memcpy(out, &word, 8);
}

// `word` with `byte` inserted before its byte `position` (0 to 6).
std::uint64_t insertByte(std::uint64_t word, int position, char byte) {
  const int shift = 8 * position;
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
    storeWord(p, fraction ? withPoint : six);
    return p + (fraction ? significant + 1 : integerDigits);
  }
  if (exponent < 0 && exponent >= -4) {  // 10^-4 <= |v| < 1
    constexpr char kZeroPoint[8] = {'0', '.', '0', '0', '0', '0', '0', '0'};
    std::memcpy(p, kZeroPoint, 8);
    p += 1 - exponent;  // "0." and one zero less than the exponent says
    storeWord(p, six);
    return p + significant;
  }
  // Exponent notation: d[.ddddd]e+XX.
  if (significant > 1) {
    storeWord(p, insertByte(six, 1, '.'));
    p += significant + 1;
  } else {
    storeWord(p, six);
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
