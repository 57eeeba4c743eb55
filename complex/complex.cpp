#include "complex/complex.h"

#include <charconv>
#include <cmath>

Complex add(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }

Complex subtract(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }

Complex multiply(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex divide(Complex a, Complex b) {
  const Complex conjugate{b.re, -b.im};
  // Only the real part of b * conjugate is needed; its imaginary part is 0.
  const double denominator = b.re * b.re + b.im * b.im;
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

namespace {

// Shortest "%lg" equivalent: general format with six significant digits
// prints the same bytes as the C runtime, inf, nan and -0 included.
char* formatDouble(char* first, char* last, double v) {
  return std::to_chars(first, last, v, std::chars_format::general, 6).ptr;
}

}  // namespace

ComplexText formatComplex(Complex z) {
  ComplexText text;
  char* const last = text.bytes + ComplexText::kCapacity;
  char* p = formatDouble(text.bytes, last, z.re);
  const bool negative = z.im < 0;
  *p++ = negative ? '-' : '+';
  p = formatDouble(p, last, negative ? -z.im : z.im);
  *p++ = 'i';
  text.size = static_cast<std::size_t>(p - text.bytes);
  return text;
}
