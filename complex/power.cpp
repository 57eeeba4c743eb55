// SPDX-License-Identifier: MIT
#include "complex/power.h"

#include <cmath>

namespace crpn {

const double TWO_PI = 8 * std::atan(1.0);

namespace {

// Repeated subtraction of 2pi gives the reference results, but it never ends
// for infinity, stalls once 2pi is below the argument's precision, and takes
// too long well before that. Huge finite arguments are therefore first
// brought below one turn by a remainder, after which the loop ends at once.
constexpr double kDirectReductionTurns = 1024;

double reduceArgument(double a) {
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) >= kDirectReductionTurns * TWO_PI) a = std::fmod(a, TWO_PI);
  if (a >= 0) {
    while (a >= TWO_PI) a -= TWO_PI;
  } else {
    while (a <= -TWO_PI) a += TWO_PI;
  }
  return a;
}

}  // namespace

Complex realPower(Complex z, double p) {
  const Complex polar = toPolar(z);
  const double modulus = std::pow(polar.re, p);
  const double argument = reduceArgument(polar.im * p);
  return fromPolar({modulus, argument});
}

Complex nthRoot(Complex z, std::int32_t n, std::int32_t b) {
  const Complex polar = toPolar(z);
  const double inverse = 1.0 / static_cast<double>(n);
  const double modulus = std::pow(polar.re, inverse);
  double argument = polar.im * inverse;
  if (0 < b && b < n) {
    argument = (static_cast<double>(b) * TWO_PI) / static_cast<double>(n) +
               polar.im * inverse;
  }
  return fromPolar({modulus, argument});
}

}  // namespace crpn
