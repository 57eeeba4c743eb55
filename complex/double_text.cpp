#include "complex/double_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// The one 128-bit type of the compilers in use; __extension__ keeps
// -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 Uint128;  // NOLINT(modernize-use-using)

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
Uint128 powerOfTen(int n) {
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
    const Uint128 n = Uint128{f} * powerOfTen(q);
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
  const Uint128 d = powerOfTen(p);
  out.quotient = static_cast<std::uint64_t>(n / d);
  out.remainderVersusHalf = compare((n % d) * 2, d);
  return true;
}

// The largest power of ten that is a double exactly.
constexpr int kLargestExactPower = 22;

// 10^(22 n) for n from -14 to 14, each the double nearest to it, as the
// compiler reads the literals.
constexpr double kPowersOfTenBy22[] = {
    1e-308, 1e-286, 1e-264, 1e-242, 1e-220, 1e-198, 1e-176, 1e-154,
    1e-132, 1e-110, 1e-88,  1e-66,  1e-44,  1e-22,  1e0,    1e22,
    1e44,   1e66,   1e88,   1e110,  1e132,  1e154,  1e176,  1e198,
    1e220,  1e242,  1e264,  1e286,  1e308};
constexpr int kLargestStep = 14;

// 10^r for r from -21 to 21: exact from 10^0 up, the nearest double
// below.
constexpr double kPowersOfTenAround1[] = {
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
    1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,
    1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,
    1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21};
constexpr int kMiddle = 21;

// v * 10^q as v * 10^(22 n) * 10^r, |r| < 22, by multiplications alone (a
// division would take several times as long). At most four roundings of
// at most 2^-53 of their results: the two powers (exact for n = 0 and 1,
// and for r >= 0) and the two products. The first product lies between v
// and the last, so none overflows or underflows.
double scaleByPowerOfTen(double v, int q) {
  const int n = q / kLargestExactPower;  // toward zero
  const int r = q - n * kLargestExactPower;
  if (n != 0) v *= kPowersOfTenBy22[n + kLargestStep];
  return v * kPowersOfTenAround1[r + kMiddle];
}

// v * 10^(5 - k) as a double, rounded to an integer, where k estimates
// floor(log10(v)). A subnormal v is exact too; only the products round. The
// estimate is often one too small, which a seventh digit shows; then k is
// raised and y multiplied by 0.1. The scaling and the step by 0.1 (itself
// within 2^-54 of a tenth) round by at most 2^-53 of the result five times and
// once by 2^-54, so below 2^20 the error is under 6 * 2^-33 < 2^-30: rounding
// the double to an integer gives the exact value's rounding unless it lies
// within 2^-24 of a point halfway between two integers. False there.
bool scaleQuickly(double v, int& k, std::uint64_t& rounded) {
  constexpr int kLargestScale = kLargestStep * kLargestExactPower + kMiddle;
  const int q = 5 - k;
  if (q > kLargestScale || q < -kLargestScale) return false;
  double y = scaleByPowerOfTen(v, q);
  const bool sevenDigits = y >= 1e6;
  y = sevenDigits ? y * 0.1 : y;  // without a branch: taken at random
  k += sevenDigits ? 1 : 0;
  if (!(y < 0x1p20)) return false;
  // 0 < y < 2^20: truncation is the floor, and the signed conversion is a
  // single instruction.
  const auto whole = static_cast<std::int64_t>(y);
  const double fraction = y - static_cast<double>(whole);  // exact
  constexpr double kMargin = 0x1p-24;
  if (fraction > 0.5 - kMargin && fraction < 0.5 + kMargin) return false;
  rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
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
bool sixDigits(double v, std::uint64_t bits, std::uint32_t& digits,
               int& exponent) {
  // floor(log10(v)) is floor(e * log10(2)) or one more, where v lies in
  // [2^e, 2^(e + 1)); for a subnormal, e comes from its highest set bit.
  const int biased = static_cast<int>(bits >> 52);
  const int e =
      biased != 0 ? biased - 1023 : 63 - std::countl_zero(bits) - 1074;
  int k = (e * 78913) >> 18;
  std::uint64_t rounded = 0;
  int quickK = k;
  bool decided = scaleQuickly(v, quickK, rounded);
  if (decided && rounded < kSixDigits) {  // the estimate was one too large
    quickK = k - 1;
    decided = scaleQuickly(v, quickK, rounded);
  }
  if (decided && rounded >= kSixDigits && rounded <= kSevenDigits) {
    digits = static_cast<std::uint32_t>(rounded);
    exponent = quickK;
  } else if (!sixDigitsExactly(bits, k, digits, exponent)) {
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
  const std::uint32_t low = digits % 10000;
  const std::uint64_t word =
      pair(digits / 10000) | pair(low / 100) << 16 | pair(low % 100) << 32;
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
  if (ordinary && !sixDigits(std::bit_cast<double>(magnitude), magnitude,
                             digits, exponent)) {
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
