// SPDX-License-Identifier: MIT
// Real powers and n-th roots of a Complex, computed through its polar form.
#ifndef CRPN_COMPLEX_POWER_H_
#define CRPN_COMPLEX_POWER_H_

#include <cstdint>

#include "complex/complex.h"

namespace crpn {

// 8 * atan(1), computed once at start-up.
extern const double TWO_PI;

// z to the real power p; the argument of the result is brought into
// [0, 2pi) when non-negative and into (-2pi, 0] when negative.
Complex realPower(Complex z, double p);

// The root of degree n >= 1 of z with branch index b. Branch 0, and any b
// outside 1 .. n-1, is the principal root; branch b lies b steps of 2pi/n
// counter-clockwise from it.
Complex nthRoot(Complex z, std::int32_t n, std::int32_t b);

}  // namespace crpn

#endif  // CRPN_COMPLEX_POWER_H_
