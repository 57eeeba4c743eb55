// SPDX-License-Identifier: MIT
#include "complex/complex.h"

#include <cmath>

#include "complex/double_text.h"

namespace crpn {

Complex add(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }

Complex subtract(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }

Complex multiply(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex divide(Complex a, Complex b) {
  const Complex conjugate{b.re, -b.im};
  // Only the real part of b * conjugate is needed; its imaginary part is 0.
  const double denominator = b.re * b.re + b.im * b.im;
  // For (7+1i)/(3-4i) this is (7+1i)(3+4i) = 17+31i, which over 25 gives 0.68+1.24i.
  const Complex numerator = multiply(a, conjugate);
  return {numerator.re / denominator, numerator.im / denominator};
}

Complex toPolar(Complex z) {
  return {std::sqrt(z.re * z.re + z.im * z.im), std::atan2(z.im, z.re)};
}

Complex fromPolar(Complex polar) {
  return {polar.re * std::cos(polar.im), polar.re * std::sin(polar.im)};
}

Complex complexExp(Complex z) {
  const double modulus = std::exp(z.re);
  return {modulus * std::cos(z.im), modulus * std::sin(z.im)};
}

char* writeComplexText(Complex z, char* out) {
  char* p = writeDoubleText(z.re, out);
  // False for -0 and NaN as well, which therefore keep any sign of their own after the '+'.
  const bool negative = z.im < 0;
  *p++ = negative ? '-' : '+';
  p = writeDoubleText(negative ? -z.im : z.im, p);
  *p++ = 'i';
  return p;
}

ComplexText formatComplex(Complex z) {
  ComplexText text;
  text.size =
      static_cast<std::size_t>(writeComplexText(z, text.bytes) - text.bytes);
  return text;
}

}  // namespace crpn
