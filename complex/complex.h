// SPDX-License-Identifier: MIT
// The calculator's one value type and the pure arithmetic on it: the four
// operations, rectangular/polar conversion, the exponential and the text form.
#ifndef CRPN_COMPLEX_COMPLEX_H_
#define CRPN_COMPLEX_COMPLEX_H_

#include <cstddef>
#include <string_view>

#include "complex/double_text.h"

namespace crpn {

// A complex number, or the same record read in polar form (modulus in `re`,
// argument in radians in `im`). Infinities and NaNs are ordinary contents.
struct Complex {
  double re = 0.0;
  double im = 0.0;

  constexpr Complex() = default;
  constexpr Complex(double real, double imaginary) : re(real), im(imaginary) {}
};

Complex add(Complex a, Complex b);
Complex subtract(Complex a, Complex b);
Complex multiply(Complex a, Complex b);
// a / b through the conjugate of b, unscaled: a zero divisor yields NaN or
// infinite parts by IEEE rules.
Complex divide(Complex a, Complex b);
// (modulus, argument) with the argument from atan2, in [-pi, pi].
Complex toPolar(Complex z);
Complex fromPolar(Complex polar);
Complex complexExp(Complex z);

// The text of one number, "%lg%c%lgi": the sign character is '-' only when
// the imaginary part is strictly negative, so -0 shows as "+-0".
// Returned by value so that several texts can be held at once.
struct ComplexText {
  // Two "%lg" fields, the sign between them and the 'i'.
  static constexpr std::size_t kMaxSize = 2 * kMaxDoubleText + 2;
  static constexpr std::size_t kCapacity = 32;
  // The second field is written after the first and the sign, with the
  // room its writer needs; the 'i' then falls inside that room.
  static_assert(kCapacity >= kMaxDoubleText + 1 + kDoubleTextRoom);
  static_assert(kDoubleTextRoom > kMaxDoubleText);
  char bytes[kCapacity];
  std::size_t size;

  std::string_view view() const { return {bytes, size}; }
};

ComplexText formatComplex(Complex z);

// The same text written at `out`, which has room for ComplexText::kCapacity
// bytes; returns its end. For callers that keep texts in place.
char* writeComplexText(Complex z, char* out);

}  // namespace crpn

#endif  // CRPN_COMPLEX_COMPLEX_H_
