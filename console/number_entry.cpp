#include "console/number_entry.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

// A plain decimal number: an optional '-' (when allowed), digits with an
// optional fraction, or a fraction alone, then an optional exponent with
// at least one digit.
struct PlainDecimal {
  const char* end = nullptr;  // nullptr: none starts here
  bool negative = false;
  // All its digits as an integer, exact while there are at most 19 of
  // them, and the power of ten they are scaled by.
  std::uint64_t mantissa = 0;
  int digitCount = 0;
  int scale = 0;
};

constexpr int kMostExactDigits = 19;

// Adds the digits at p to `number`, returns where they end.
const char* readDigits(const char* p, const char* end, PlainDecimal& number) {
  for (; p != end; ++p) {
    const auto digit = static_cast<unsigned>(*p - '0');
    if (digit > 9) break;
    number.mantissa = number.mantissa * 10 + digit;  // wraps past 19 digits
    ++number.digitCount;
  }
  return p;
}

PlainDecimal readPlainDecimal(const char* p, const char* end,
                              bool minusAllowed) {
  PlainDecimal number;
  if (minusAllowed && p != end && *p == '-') {
    number.negative = true;
    ++p;
  }
  p = readDigits(p, end, number);
  if (p != end && *p == '.') {
    const int integerDigits = number.digitCount;
    p = readDigits(p + 1, end, number);
    number.scale = integerDigits - number.digitCount;
  }
  if (number.digitCount == 0) return number;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negativeExponent = false;
    if (q != end && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
    int exponent = 0;
    const char* exponentDigits = q;
    for (; q != end && *q >= '0' && *q <= '9'; ++q) {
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

// Exact powers of ten as doubles: every one up to 10^22 is representable.
constexpr double kExactPowersOfTen[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = 1ULL << 53;

// The value of `number` [first, number.end), correctly rounded as strtod
// rounds; false if it overflows or underflows, where the scan's own
// result is left to the scan.
bool valueOf(const char* first, const PlainDecimal& number, double& value) {
  // When the digits and the power of ten are both exact doubles, one IEEE
  // multiplication or division rounds the exact quotient correctly.
  if (number.digitCount <= kMostExactDigits &&
      number.mantissa <= kLargestExactInteger &&
      number.scale >= -kLargestExactPower &&
      number.scale <= kLargestExactPower) {
    const auto digits = static_cast<double>(number.mantissa);
    value = number.scale < 0 ? digits / kExactPowersOfTen[-number.scale]
                             : digits * kExactPowersOfTen[number.scale];
    if (number.negative) value = -value;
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
