#include "complex/double_text.h"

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

// The six significant digits of v (positive, finite) rounded to nearest,
// and the decimal exponent of the first: v is about digits * 10^(exponent
// - 5). False for an exact tie, a subnormal or a value out of the exact
// range; printf's rounding of those is left to the library.
bool sixDigits(std::uint64_t bits, std::uint32_t& digits, int& exponent) {
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;
  const std::uint64_t f = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int e2 = biased - 1075;
  // floor(log10(v)) is floor((e2 + 52) * log10(2)) or one more.
  int k = ((e2 + 52) * 78913) >> 18;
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
  if (digits == kSevenDigits) {  // 999999.5 and the like round up to 1e6
    digits = kSixDigits;
    ++k;
  }
  exponent = k;
  return true;
}

// Writes the six digits of `digits`, most significant first.
void writeSixDigits(std::uint32_t digits, char* out) {
  for (int i = 5; i >= 0; --i) {
    out[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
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
  std::uint32_t digits = 0;
  int exponent = 0;
  const bool ordinary = magnitude != 0 && (magnitude >> 52) != 0x7FF;
  if (ordinary && !sixDigits(magnitude, digits, exponent)) {
    return writeDoubleTextByLibrary(value, out);
  }
  char* p = out;
  if ((bits >> 63) != 0) *p++ = '-';  // -0 and a NaN with its sign bit too
  if (magnitude == 0) {
    *p = '0';
    return p + 1;
  }
  if (!ordinary) return writeSpecial(magnitude, p);

  // Six digits and how many of them count once trailing zeros are gone.
  char six[6];
  writeSixDigits(digits, six);
  int significant = 6;
  while (six[significant - 1] == '0') --significant;

  if (exponent >= -4 && exponent < 6) {  // fixed notation
    if (exponent >= 0) {
      const int integerDigits = exponent + 1;
      std::memcpy(p, six, static_cast<std::size_t>(integerDigits));
      p += integerDigits;
      if (significant > integerDigits) {
        *p++ = '.';
        const int fraction = significant - integerDigits;
        std::memcpy(p, six + integerDigits, static_cast<std::size_t>(fraction));
        p += fraction;
      }
      return p;
    }
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > exponent; --i) *p++ = '0';
    std::memcpy(p, six, static_cast<std::size_t>(significant));
    return p + significant;
  }
  *p++ = six[0];
  if (significant > 1) {
    *p++ = '.';
    std::memcpy(p, six + 1, static_cast<std::size_t>(significant - 1));
    p += significant - 1;
  }
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  int shown = exponent < 0 ? -exponent : exponent;
  if (shown >= 100) {
    *p++ = static_cast<char>('0' + shown / 100);
    shown %= 100;
  }
  *p++ = static_cast<char>('0' + shown / 10);
  *p++ = static_cast<char>('0' + shown % 10);
  return p;
}
