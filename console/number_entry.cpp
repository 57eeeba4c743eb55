#include "console/number_entry.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "console/decimal_to_double.h"

namespace {

// A plain decimal number: an optional '-' (when allowed), digits with an
// optional fraction, or a fraction alone, then an optional exponent with
// at least one digit.
struct PlainDecimal {
  const char* end = nullptr;  // nullptr: none starts here
  bool negative = false;
  // Its value is mantissa * 10^scale, where the mantissa holds the first
  // 19 significant digits; if nonzero digits follow them, `truncated` is
  // set and the value lies between that and (mantissa + 1) * 10^scale.
  std::uint64_t mantissa = 0;
  int scale = 0;
  bool truncated = false;
};

// Up to 19 decimal digits always fit in 64 bits.
constexpr int kMostExactDigits = 19;

bool isDigit(char c) { return static_cast<unsigned>(c - '0') <= 9; }

// Whether the eight bytes of `chunk` are all decimal digits: a byte below
// '0' leaves a high nibble other than 3, one above '9' carries into it
// when 6 is added.
bool isEightDigits(std::uint64_t chunk) {
  return ((chunk & 0xF0F0F0F0F0F0F0F0) |
          (((chunk + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) ==
         0x3333333333333333;
}

// Subtracted from eight digit bytes, leaves their values, 0 to 9.
constexpr std::uint64_t kEightZeros = 0x3030303030303030;

// The number that eight digit values (bytes 0 to 9, the first lowest, as
// loaded little-endian) make: pairs, then groups of four, then all eight,
// each step one multiplication.
std::uint32_t eightDigitsValue(std::uint64_t values) {
  values = values * 10 + (values >> 8);
  values = ((values & 0x000000FF000000FF) * 0x000F424000000064 +
            ((values >> 16) & 0x000000FF000000FF) * 0x0000271000000001) >>
           32;
  return static_cast<std::uint32_t>(values);
}

// Reads the digits at p into `number`, returns where they end. Leading
// zeros add nothing to the mantissa and are not counted in `taken`;
// digits past the 19th are dropped, and a digit dropped before the point
// (`fraction` false) scales the value up by ten, where one kept after it
// scales it down. Inlined: each call site has its own `fraction`, which
// folds away.
[[gnu::always_inline]] inline const char* readDigits(const char* p,
                                                     const char* end,
                                                     bool fraction,
                                                     PlainDecimal& number,
                                                     int& taken) {
  // Locals, not the fields: a store through `number` might change the
  // characters for all the compiler knows, and would be redone each digit.
  std::uint64_t mantissa = number.mantissa;
  int count = taken;
  int scale = number.scale;
  bool truncated = number.truncated;
  // Long runs eight digits at a time while all eight fit; only in long
  // tokens, since a failed try costs short ones more than it saves.
  if (std::endian::native == std::endian::little && end - p >= 16) {
    while (end - p >= 8 && count <= kMostExactDigits - 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, p, 8);
      if (!isEightDigits(chunk)) break;
      // Leading zeros are not counted, only the digits from the first
      // nonzero one (the lowest nonzero byte) on.
      const std::uint64_t values = chunk - kEightZeros;
      if (mantissa != 0) {
        count += 8;
      } else if (values != 0) {
        count = 8 - std::countr_zero(values) / 8;
      }
      mantissa = mantissa * 100000000 + eightDigitsValue(values);
      p += 8;
      scale -= fraction ? 8 : 0;
    }
  }
  for (; p != end && isDigit(*p); ++p) {
    const auto digit = static_cast<unsigned>(*p - '0');
    if (count < kMostExactDigits) {
      mantissa = mantissa * 10 + digit;
      count += mantissa != 0 ? 1 : 0;
      scale -= fraction ? 1 : 0;
    } else {
      truncated = truncated || digit != 0;
      scale += fraction ? 0 : 1;
    }
  }
  number.mantissa = mantissa;
  taken = count;
  number.scale = scale;
  number.truncated = truncated;
  return p;
}

PlainDecimal readPlainDecimal(const char* p, const char* end,
                              bool minusAllowed) {
  PlainDecimal number;
  if (minusAllowed && p != end && *p == '-') {
    number.negative = true;
    ++p;
  }
  const char* const digits = p;
  int taken = 0;
  p = readDigits(p, end, false, number, taken);
  bool any = p != digits;
  if (p != end && *p == '.') {
    const char* const fraction = p + 1;
    p = readDigits(fraction, end, true, number, taken);
    any = any || p != fraction;
  }
  if (!any) return number;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negativeExponent = false;
    if (q != end && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
    const char* exponentDigits = q;
    int exponent = 0;
    for (; q != end && isDigit(*q); ++q) {
      if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
    }
    if (q != exponentDigits) {
      p = q;
      number.scale += negativeExponent ? -exponent : exponent;
    }
  }
  number.end = p;
  return number;
}

// The value of `number` [first, number.end), correctly rounded as strtod
// rounds; false if it overflows or underflows, where the scan's own
// result is left to the scan.
bool valueOf(const char* first, const PlainDecimal& number, double& value) {
  double magnitude = 0.0;
  // A truncated mantissa has 19 digits, too many for the exact case of
  // decimalToDouble; the exact value lies between it and the next one up,
  // and where both give the same double, that is the one.
  double upper = 0.0;
  const bool decided =
      number.truncated
          ? decimalToDoubleByProduct(number.mantissa, number.scale,
                                     magnitude) &&
                decimalToDoubleByProduct(number.mantissa + 1, number.scale,
                                         upper) &&
                magnitude == upper
          : decimalToDouble(number.mantissa, number.scale, magnitude);
  if (decided) {
    value = number.negative ? -magnitude : magnitude;
    return true;
  }
  const std::from_chars_result result =
      std::from_chars(first, number.end, value);
  return result.ec == std::errc() && result.ptr == number.end;
}

// Whether the scan would read on past a plain decimal number that ends
// before c: into an exponent that turns out incomplete ("1e", "1e+"), or
// into a hexadecimal number ("0x1p3"). Then its result is not the plain
// number's.
bool scanReadsOn(char c) {
  return c == 'e' || c == 'E' || c == 'x' || c == 'X';
}

}  // namespace

Complex scanNumberByRuntime(std::string_view token) {
  char text[1024];
  const std::size_t length = token.copy(text, sizeof text - 1);
  text[length] = '\0';
  double real = 0.0;
  double imaginary = 0.0;
  char separator = '\0';
  // A partial scan is no error: the fields it did not read keep their presets.
  static_cast<void>(
      // NOLINTNEXTLINE(cert-err34-c)
      std::sscanf(text, "%lf%c%lf", &real, &separator, &imaginary));
  if (separator == '-') imaginary = -imaginary;
  return {real, imaginary};
}

// The fast path takes only tokens whose every field it can prove the scan
// reads the same way: the scan's "%lf" reads the longest prefix that could
// begin a number, which for a plain decimal followed by anything but
// scanReadsOn() is that decimal, and converts it with strtod's correct
// rounding, which std::from_chars shares. Everything else (hex, inf and nan,
// a dangling exponent, a separator not followed by a plain number, values
// out of range) goes to the scan itself.
Complex scanNumber(std::string_view token) {
  const char* p = token.data();
  const char* const end = p + token.size();
  const PlainDecimal realPart = readPlainDecimal(p, end, true);
  double real = 0.0;
  if (realPart.end == nullptr || !valueOf(p, realPart, real)) {
    return scanNumberByRuntime(token);
  }
  if (realPart.end == end) return {real, 0.0};
  const char separator = *realPart.end;
  if (scanReadsOn(separator)) return scanNumberByRuntime(token);

  // After the separator the scan's "%lf" takes a sign, '+' or '-'; with
  // nothing left it reads nothing and the imaginary part stays 0.
  double imaginary = 0.0;
  const char* q = realPart.end + 1;
  if (q != end) {
    const bool plus = *q == '+';
    const char* number = plus ? q + 1 : q;
    const PlainDecimal imaginaryPart = readPlainDecimal(number, end, !plus);
    if (imaginaryPart.end == nullptr ||
        (imaginaryPart.end != end && scanReadsOn(*imaginaryPart.end)) ||
        !valueOf(number, imaginaryPart, imaginary)) {
      return scanNumberByRuntime(token);
    }
  }
  if (separator == '-') imaginary = -imaginary;
  return {real, imaginary};
}
