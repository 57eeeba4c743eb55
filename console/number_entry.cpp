#include "console/number_entry.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "base/ascii.h"

namespace crpn {

namespace {

// Whether the scan would read on past a plain decimal number that ends
// before c: into an exponent that turns out incomplete ("1e", "1e+"), or
// into a hexadecimal number ("0x1p3"). Then its result is not the plain
// number's.
bool scanReadsOn(char c) {
  return c == 'e' || c == 'E' || c == 'x' || c == 'X';
}

// Reads the field at [p, end) into `value` if it is a plain decimal number
// (an optional '-', digits with an optional fraction or a fraction alone,
// an optional exponent with at least one digit) that the scan would read
// the same way, and returns its end; else nullptr. std::from_chars finds
// the end itself, so the digits are read once. It also reads "inf" and
// "nan", which the first character rules out; the scan's spellings of
// those are its own.
const char* readPlainDecimal(const char* p, const char* end, double& value) {
  const char* const first = p != end && *p == '-' ? p + 1 : p;
  if (first == end || (!isDecimalDigit(*first) && *first != '.'))
    return nullptr;
  const std::from_chars_result result = std::from_chars(p, end, value);
  // Out of range: the scan's own result, with its rounding to zero or
  // infinity, is left to the scan.
  if (result.ec != std::errc()) return nullptr;
  if (result.ptr != end && scanReadsOn(*result.ptr)) return nullptr;
  return result.ptr;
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

// The fast path saves about half of the whole program's instructions against
// the scan alone (49% ordinary, 55% hard, 34% roots, 56% numbers mix; generated
// scripts, callgrind). It takes only tokens whose every field it can prove the
// scan reads the same way: the scan's "%lf" reads the longest prefix that could
// begin a number, which for a plain decimal followed by anything but
// scanReadsOn() is that decimal, and converts it with strtod's correct
// rounding, which std::from_chars shares. Everything else (hex, inf and nan, a
// dangling exponent, a separator not followed by a plain number, values out of
// range) goes to the scan itself.
Complex scanNumber(std::string_view token) {
  const char* const end = token.data() + token.size();
  double real = 0.0;
  const char* const realEnd = readPlainDecimal(token.data(), end, real);
  if (realEnd == nullptr) return scanNumberByRuntime(token);
  if (realEnd == end) return {real, 0.0};
  const char separator = *realEnd;
  if (scanReadsOn(separator)) return scanNumberByRuntime(token);

  // After the separator the scan's "%lf" takes a sign, '+' or '-'; with
  // nothing left it reads nothing and the imaginary part stays 0.
  double imaginary = 0.0;
  const char* q = realEnd + 1;
  if (q != end) {
    if (*q == '+' && ++q != end && *q == '-') return scanNumberByRuntime(token);
    if (readPlainDecimal(q, end, imaginary) == nullptr) {
      return scanNumberByRuntime(token);
    }
  }
  if (separator == '-') imaginary = -imaginary;
  return {real, imaginary};
}

}  // namespace crpn
