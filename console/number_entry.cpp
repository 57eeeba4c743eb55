// SPDX-License-Identifier: MIT
#include "console/number_entry.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

#include "base/ascii.h"

namespace crpn {

namespace {

// The C locale's letters in either case, as the scan takes them.
char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool startsWithWord(const char* p, const char* end, std::string_view word) {
  if (static_cast<std::size_t>(end - p) < word.size()) return false;
  for (const char c : word) {
    if (lowered(*p++) != c) return false;
  }
  return true;
}

// Roughly the power of ten (or, for hex digits, of two) of the number
// [p, q) reads, the exponent after `marker` included: only its sign is
// asked, for a value out of range, which is beyond 1e308 or below 1e-324.
long approximateExponent(const char* p, const char* q, char marker) {
  const long perDigit = marker == 'e' ? 1 : 4;
  long exponent = 0;
  bool seen = false;
  bool afterPoint = false;
  for (; p != q && lowered(*p) != marker; ++p) {
    if (*p == '.') {
      afterPoint = true;
    } else if (seen || *p != '0') {
      seen = true;
      if (!afterPoint) exponent += perDigit;
    } else if (afterPoint) {
      exponent -= perDigit;
    }
  }
  if (p == q) return exponent;
  ++p;  // the marker
  const bool negative = p != q && *p == '-';
  if (p != q && (*p == '+' || *p == '-')) ++p;
  long written = 0;
  for (; p != q && isDecimalDigit(*p); ++p) {
    if (written < 1000000) written = written * 10 + (*p - '0');
  }
  return exponent + (negative ? -written : written);
}

// The magnitude of an out-of-range value as the scan gives it: infinity on
// overflow, zero on underflow (where the nearest subnormal is not zero,
// the conversion gives it and no error).
double outOfRange(long exponent) {
  return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Each reader takes a field's text after its sign, as the scan's "%lf"
// reads it (the longest text that could begin a number, one character of
// look-ahead), and returns the end of what the scan takes, or nullptr
// where it reads no number. The value is rounded correctly, as strtod
// rounds, which std::from_chars shares.

// Where std::from_chars stops at an exponent marker after a mantissa, the
// exponent has no digits: the scan takes the marker and its sign as well.
const char* takeDanglingExponent(const char* p, const char* q, const char* end,
                                 char marker) {
  if (q == end || lowered(*q) != marker) return q;
  // A marker after a whole exponent is the separator.
  for (const char* r = p; r != q; ++r) {
    if (lowered(*r) == marker) return q;
  }
  ++q;
  return q != end && (*q == '+' || *q == '-') ? q + 1 : q;
}

// After "0x": hex digits with an optional fraction, then an optional "p"
// exponent, taken dangling too. With no digit at all the scan reads no
// number, but for a lone point, which it takes as zero (and then no
// exponent). The field is found here, not by std::from_chars, which takes
// a sign after "0x", "inf" and "nan", and "p+-2" for an exponent.
const char* readHex(const char* p, const char* end, double& magnitude) {
  const auto isHexDigit = [](char c) {
    return isDecimalDigit(c) || (lowered(c) >= 'a' && lowered(c) <= 'f');
  };
  const char* q = p;
  bool digits = false;
  bool point = false;
  for (; q != end && isHexDigit(*q); ++q) digits = true;
  if (q != end && *q == '.') {
    point = true;
    for (++q; q != end && isHexDigit(*q); ++q) digits = true;
  }
  if (!digits) {
    magnitude = 0.0;
    return point ? q : nullptr;
  }
  if (q != end && lowered(*q) == 'p') {
    ++q;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    while (q != end && isDecimalDigit(*q)) ++q;
  }
  if (std::from_chars(p, q, magnitude, std::chars_format::hex).ec ==
      std::errc::result_out_of_range) {
    magnitude = outOfRange(approximateExponent(p, q, 'p'));
  }
  return q;
}

// "inf", or "infinity" whole (a part of it beyond "inf" is no number), or
// "nan" (without a parenthesis after it), in either case.
const char* readInfinityOrNan(const char* p, const char* end,
                              double& magnitude) {
  if (startsWithWord(p, end, "inf")) {
    magnitude = std::numeric_limits<double>::infinity();
    if (p + 3 == end || lowered(p[3]) != 'i') return p + 3;
    return startsWithWord(p, end, "infinity") ? p + 8 : nullptr;
  }
  if (startsWithWord(p, end, "nan")) {
    magnitude = std::numeric_limits<double>::quiet_NaN();
    return p + 3;
  }
  return nullptr;
}

// A hex number, an infinity or a NaN, with its sign at p: apart from the
// decimals, and not inlined, so that their path stays short (a compiler
// that does not know the attribute ignores it).
[[gnu::noinline]] const char* readOtherField(const char* p, const char* digits,
                                             const char* end, bool hex,
                                             double& value) {
  double magnitude = 0.0;
  const char* const fieldEnd = hex ? readHex(digits + 2, end, magnitude)
                                   : readInfinityOrNan(digits, end, magnitude);
  if (fieldEnd != nullptr) value = *p == '-' ? -magnitude : magnitude;
  return fieldEnd;
}

// One "%lf" field from p: its end, or nullptr where the scan reads no
// number (and leaves the value as it was).
const char* readField(const char* p, const char* end, double& value) {
  const char* digits = p != end && (*p == '+' || *p == '-') ? p + 1 : p;
  if (digits == end) return nullptr;
  const char first = *digits;
  const bool hex =
      first == '0' && end - digits >= 2 && lowered(digits[1]) == 'x';
  if ((isDecimalDigit(first) && !hex) || first == '.') {
    // Digits with an optional fraction, or a fraction alone, then an
    // optional exponent: std::from_chars reads them in one pass, and a
    // '-' before them too, but no '+'.
    const std::from_chars_result read =
        std::from_chars(*p == '+' ? digits : p, end, value);
    if (read.ec == std::errc::invalid_argument) return nullptr;
    if (read.ec == std::errc::result_out_of_range) {
      const double magnitude =
          outOfRange(approximateExponent(digits, read.ptr, 'e'));
      value = *p == '-' ? -magnitude : magnitude;
    }
    return takeDanglingExponent(digits, read.ptr, end, 'e');
  }
  return readOtherField(p, digits, end, hex, value);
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

// Every token is read here, as the scan reads it, which the tests hold
// against the scan itself on random and adversarial tokens. Against
// reading plain decimals so and handing every other token to the scan (41%
// of the hard mix's), it saves 25.6% of the whole program's instructions
// on the numbers mix and 5.0% on the hard one, and costs 0.2% on the
// ordinary and the roots mixes (generated scripts of 200,000 tokens,
// callgrind). Keeping hex numbers, infinities and NaNs out of line
// (readOtherField) saves 2.3% on the ordinary mix, 1.9% on the numbers and
// hard ones and 1.3% on the roots one.
Complex scanNumber(std::string_view token) {
  const char* const end = token.data() + token.size();
  double real = 0.0;
  const char* const realEnd = readField(token.data(), end, real);
  if (realEnd == nullptr || realEnd == end) return {real, 0.0};
  // "%c" takes any character; then "%lf" reads the imaginary part, which
  // stays 0 if no number is there.
  const char separator = *realEnd;
  double imaginary = 0.0;
  readField(realEnd + 1, end, imaginary);
  if (separator == '-') imaginary = -imaginary;
  return {real, imaginary};
}

}  // namespace crpn
