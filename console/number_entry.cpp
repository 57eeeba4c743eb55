#include "console/number_entry.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipDigits(const char* p, const char* end) {
  while (p != end && isDigit(*p)) ++p;
  return p;
}

// The end of a plain decimal number at p: an optional '-' (when
// `minusAllowed`), digits with an optional fraction, or a fraction alone,
// then an optional exponent with at least one digit. nullptr if p starts
// none.
const char* plainDecimalEnd(const char* p, const char* end, bool minusAllowed) {
  if (minusAllowed && p != end && *p == '-') ++p;
  const char* digits = p;
  p = skipDigits(p, end);
  bool anyDigit = p != digits;
  if (p != end && *p == '.') {
    const char* fraction = p + 1;
    p = skipDigits(fraction, end);
    anyDigit = anyDigit || p != fraction;
  }
  if (!anyDigit) return nullptr;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    const char* exponentDigits = q;
    q = skipDigits(q, end);
    if (q != exponentDigits) p = q;
  }
  return p;
}

// Whether the scan would read on past a plain decimal number that ends
// before c: into an exponent that turns out incomplete ("1e", "1e+"), or
// into a hexadecimal number ("0x1p3"). Then its result is not the plain
// number's.
bool scanReadsOn(char c) {
  return c == 'e' || c == 'E' || c == 'x' || c == 'X';
}

// Reads the plain decimal number [first, last) into value; false if it
// overflows or underflows, where the scan's result is left to the scan.
bool readDecimal(const char* first, const char* last, double& value) {
  const std::from_chars_result result = std::from_chars(first, last, value);
  return result.ec == std::errc() && result.ptr == last;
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
  const char* realEnd = plainDecimalEnd(p, end, true);
  double real = 0.0;
  if (realEnd == nullptr || !readDecimal(p, realEnd, real)) {
    return scanNumberByRuntime(token);
  }
  if (realEnd == end) return {real, 0.0};
  const char separator = *realEnd;
  if (scanReadsOn(separator)) return scanNumberByRuntime(token);

  // After the separator the scan's "%lf" takes a sign, '+' or '-'; with
  // nothing left it reads nothing and the imaginary part stays 0.
  double imaginary = 0.0;
  const char* q = realEnd + 1;
  if (q != end) {
    const bool plus = *q == '+';
    const char* number = plus ? q + 1 : q;
    const char* imaginaryEnd = plainDecimalEnd(number, end, !plus);
    if (imaginaryEnd == nullptr ||
        (imaginaryEnd != end && scanReadsOn(*imaginaryEnd)) ||
        !readDecimal(number, imaginaryEnd, imaginary)) {
      return scanNumberByRuntime(token);
    }
  }
  if (separator == '-') imaginary = -imaginary;
  return {real, imaginary};
}
