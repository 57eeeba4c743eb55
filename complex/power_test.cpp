// SPDX-License-Identifier: MIT
#include "complex/power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/processor_nan.h"
#include "tests/support/test_support.h"

namespace crpn {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The reduction the results must equal for arguments of ordinary size.
double reducedBySubtraction(double a) {
  if (a >= 0) {
    while (a >= TWO_PI) a -= TWO_PI;
  } else {
    while (a <= -TWO_PI) a += TWO_PI;
  }
  return a;
}

TEST(TwoPi, IsEightTimesArctanOfOne) { EXPECT_EQ(TWO_PI, 8 * std::atan(1.0)); }

TEST(RealPower, ReducesTheArgumentLikeRepeatedSubtraction) {
  struct Case {
    Complex base;
    double exponent;
    std::string expected;
  } const cases[] = {
      {{-4, 0}, 0.5, "1.22465e-16+2i"},
      {{-8, 0}, 1.0 / 3, "1+1.73205i"},
      // 2pi is exactly TWO_PI and becomes 0: no residue in the imaginary part.
      {{-2, 0}, 2, "4+0i"},
      {{-1, 0}, 3, "-1+1.22465e-16i"},     // 3pi -> pi
      {{0, 1}, 5, "6.12323e-17+1i"},       // 5pi/2 -> pi/2
      {{-1, -0.0}, 2, "1+0i"},             // -2pi -> 0
      {{-1, -0.0}, 3, "-1-1.22465e-16i"},  // -3pi -> -pi
      {{2, 0}, 10, "1024+0i"},
      {{0, 0}, 0, "1+0i"},
      // Infinite modulus times sin(-0): the imaginary part is NaN.
      {{0, 0},
       -1,
       "inf+" + printfText(atRunTime(kInf) * atRunTime(-0.0)) + "i"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(realPower(c.base, c.exponent)), c.expected)
        << c.base.re << "," << c.base.im << " ^ " << c.exponent;
  }
}

// Base -1 has argument pi = TWO_PI / 2 exactly, so the exponent 2k gives
// the argument k turns with no rounding.
Complex unitPowerAt(double turns) { return realPower({-1, 0}, 2 * turns); }

TEST(RealPower, MatchesRepeatedSubtractionBelowTheRemainderThreshold) {
  for (double turns : {1.0, 1.5, 100.25, 1023.0, 1023.75, 1024 - 0x1p-40}) {
    for (double sign : {1.0, -1.0}) {
      const double a = reducedBySubtraction(sign * turns * TWO_PI);
      const Complex actual = unitPowerAt(sign * turns);
      EXPECT_EQ(actual.re, std::cos(a)) << sign * turns;
      EXPECT_EQ(actual.im, std::sin(a)) << sign * turns;
    }
  }
}

TEST(RealPower, ReducesHugeArgumentsByRemainderFirst) {
  for (double turns : {1024.0, 1024.5, 1e6 + 0.25, 1e300 / TWO_PI}) {
    for (double sign : {1.0, -1.0}) {
      const double a =
          reducedBySubtraction(std::fmod(sign * turns * TWO_PI, TWO_PI));
      const Complex actual = unitPowerAt(sign * turns);
      EXPECT_EQ(actual.re, std::cos(a)) << sign * turns;
      EXPECT_EQ(actual.im, std::sin(a)) << sign * turns;
    }
  }
}

TEST(RealPower, EndsForNonFiniteArguments) {
  // Each of these would loop forever under plain repeated subtraction.
  // cos and sin of an infinite argument give the processor's NaN, which the
  // modulus 1 keeps.
  for (const double infinity : {kInf, -kInf}) {
    EXPECT_EQ(text(realPower({0, 1}, infinity)),
              nanComplexText(atRunTime(1) * std::cos(atRunTime(infinity)),
                             atRunTime(1) * std::sin(atRunTime(infinity))))
        << infinity;
  }
  EXPECT_EQ(text(realPower({-1, 0}, kNaN)), "nan+nani");
  EXPECT_EQ(text(realPower({kNaN, 0}, 2)), "nan+nani");
}

TEST(NthRoot, BranchesOfTheCubeRootOfEight) {
  EXPECT_EQ(text(nthRoot({8, 0}, 3, 0)), "2+0i");
  EXPECT_EQ(text(nthRoot({8, 0}, 3, 1)), "-1+1.73205i");
  EXPECT_EQ(text(nthRoot({8, 0}, 3, 2)), "-1-1.73205i");
  EXPECT_EQ(text(nthRoot({-4, 0}, 2, 1)), "-3.67394e-16-2i");
}

// The principal root's argument is the scaled argument itself, not a sum
// with a zero turn, which would make an argument of -0 into +0 ("5-").
TEST(NthRoot, PrincipalRootKeepsTheSignOfAZeroArgument) {
  EXPECT_EQ(text(nthRoot({5, -0.0}, 3, 0)), "1.70998+-0i");
  EXPECT_EQ(text(nthRoot({5, 0.0}, 3, 0)), "1.70998+0i");
}

TEST(NthRoot, BranchesOutsideOneToNMinusOneArePrincipal) {
  const Complex z{-3, 4};
  const std::string principal = text(nthRoot(z, 5, 0));
  for (int b : {5, 6, -1, -4, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(text(nthRoot(z, 5, b)), principal) << b;
  }
  EXPECT_NE(text(nthRoot(z, 5, 4)), principal);
}

TEST(NthRoot, ArgumentIsNotReduced) {
  // Branch 3 of degree 4 at argument pi/4 lies at 3pi/2 + pi/16 and stays
  // there; the value shows the unreduced angle's rounding.
  const Complex z{0, 1};
  const double a = (3 * TWO_PI) / 4 + std::atan2(1.0, 0.0) * (1.0 / 4);
  const Complex root = nthRoot(z, 4, 3);
  EXPECT_EQ(root.re, std::cos(a));
  EXPECT_EQ(root.im, std::sin(a));
}

}  // namespace

}  // namespace crpn
