// SPDX-License-Identifier: MIT
#include "stack/register_stack.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "complex/power.h"

namespace crpn {

namespace {

bool sameBits(Complex a, Complex b) {
  return std::bit_cast<std::uint64_t>(a.re) ==
             std::bit_cast<std::uint64_t>(b.re) &&
         std::bit_cast<std::uint64_t>(a.im) ==
             std::bit_cast<std::uint64_t>(b.im);
}

}  // namespace

void RegisterStack::lift() {
  t = z;
  z = y;
  y = x;
}

void RegisterStack::drop() {
  x = y;
  y = z;
  z = t;
}

void RegisterStack::swap() { std::swap(x, y); }

void RegisterStack::dropWithResult(Complex result) {
  drop();
  x = result;
}

void RegisterStack::opEnter(Complex value) {
  lift();
  x = value;
}

void RegisterStack::opPi() { opEnter({4 * std::atan(1.0), 0.0}); }

void RegisterStack::opPush() { lift(); }

void RegisterStack::opPop() { drop(); }

void RegisterStack::opSwap() { swap(); }

void RegisterStack::opAdd() { dropWithResult(add(x, y)); }

void RegisterStack::opSub() { dropWithResult(subtract(y, x)); }

void RegisterStack::opMul() { dropWithResult(multiply(x, y)); }

void RegisterStack::opDiv() { dropWithResult(divide(y, x)); }

void RegisterStack::opPow() { dropWithResult(realPower(y, x.re)); }

void RegisterStack::opToPolar() { x = toPolar(x); }

void RegisterStack::opFromPolar() { x = fromPolar(x); }

void RegisterStack::opExp() { x = complexExp(x); }

void RegisterStack::opSqrt() {
  radicand = x;
  x = realPower(x, 0.5);
  rootDegree = 2;
  rootIndex = 1;
}

void RegisterStack::opCbrt() {
  radicand = x;
  x = realPower(x, 1.0 / 3.0);
  rootDegree = 3;
  rootIndex = 1;
}

namespace {

// The degree "rt" takes from a register: its truncation toward zero, or 0
// when that is no number or does not fit a degree whose negation fits too.
std::int32_t degreeOf(double value) {
  const double truncated = std::trunc(value);
  // Written so that NaN fails the test as well; checked before converting,
  // since an out-of-range conversion would be undefined.
  if (!(std::fabs(truncated) <= 2147483647.0)) return 0;
  return static_cast<std::int32_t>(truncated);
}

}  // namespace

void RegisterStack::opRt() {
  const std::int32_t degree = degreeOf(x.re);
  rootDegree = degree;
  rootIndex = 0;
  radicand = y;
  drop();
  if (degree != 0) opNe();
}

void RegisterStack::opNe() {
  const std::int32_t n = rootDegree;
  std::int32_t k = rootIndex;
  if (n > 0) {
    x = nthRoot(radicand, n, k);
    ++k;
  } else if (n < 0) {
    x = divide({1.0, 0.0}, nthRoot(radicand, -n, -k));
    --k;
  }
  if (k == n) k = 0;
  rootIndex = k;
}

bool RegisterStack::sameBits(const RegisterStack& other) const {
  return crpn::sameBits(x, other.x) && crpn::sameBits(y, other.y) &&
         crpn::sameBits(z, other.z) && crpn::sameBits(t, other.t) &&
         crpn::sameBits(radicand, other.radicand) &&
         rootDegree == other.rootDegree && rootIndex == other.rootIndex;
}

}  // namespace crpn
