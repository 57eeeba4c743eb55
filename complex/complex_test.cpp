// SPDX-License-Identifier: MIT
#include "complex/complex.h"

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

TEST(ComplexArithmetic, ResultsOfTheFormulas) {
  struct Case {
    Complex result;
    std::string expected;
  } const cases[] = {
      {add({1, 2}, {3, -5}), "4-3i"},
      {subtract({1, 2}, {3, -5}), "-2+7i"},
      {multiply({1, 1}, {2, -1}), "3+1i"},
      {divide({1, 0}, {0, 1}), "0-1i"},
      {divide({7, 1}, {3, -4}), "0.68+1.24i"},
      // 0 * (-3) - 6 * 0 is a negative zero, shown after a '+'.
      {divide({6, 0}, {-3, 0}), "-2+-0i"},
      // A zero divisor is not guarded: 0/0 in both parts, shown as the
      // runtime prints the NaN this processor makes for 0/0.
      {divide({1, 0}, {0, 0}), nanComplexText(atRunTime(0.0) / atRunTime(0.0),
                                              atRunTime(0.0) / atRunTime(0.0))},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.result), c.expected);
}

TEST(ComplexArithmetic, DivisionIsUnscaled) {
  // Both b.re * b.re and the numerator overflow: inf / inf, not 1.
  const Complex q = divide({1e300, 0}, {1e300, 0});
  EXPECT_TRUE(std::isnan(q.re));
  // The imaginary part of the numerator is a zero, and zero over the infinite denominator stays
  // zero.
  EXPECT_EQ(q.im, 0.0);
}

TEST(PolarForm, ConvertsBothWays) {
  const Complex polar = toPolar({3, 4});
  EXPECT_EQ(text(polar), "5+0.927295i");
  const Complex back = fromPolar(polar);
  // The argument, its cosine and its sine are each rounded, so the way back need not be exact.
  EXPECT_NEAR(back.re, 3, 1e-15);
  EXPECT_NEAR(back.im, 4, 1e-15);
  EXPECT_EQ(text(toPolar({0, 0})), "0+0i");
}

TEST(PolarForm, SignOfZeroImaginaryPartChoosesPlusOrMinusPi) {
  EXPECT_EQ(toPolar({-1, 0.0}).im, M_PI);
  EXPECT_EQ(toPolar({-1, -0.0}).im, -M_PI);
}

// M_PI falls short of pi by about 1.22e-16, and near pi the sine equals that distance, so the
// imaginary part is not zero.
TEST(ComplexExp, KeepsTheFormulasRoundingResidue) {
  EXPECT_EQ(text(complexExp({0, M_PI})), "-1+1.22465e-16i");
  EXPECT_EQ(text(complexExp({1, 0})), "2.71828+0i");
}

TEST(FormatComplex, TextForms) {
  struct Case {
    Complex value;
    const char* expected;
  } const cases[] = {
      {{0, 0}, "0+0i"},
      {{3, -4}, "3-4i"},
      {{1.0 / 3, 0}, "0.333333+0i"},
      {{1.5e-7, 2e6}, "1.5e-07+2e+06i"},
      {{100000, 123456.7}, "100000+123457i"},
      {{1e-4, 1e-5}, "0.0001+1e-05i"},
      {{5, -0.0}, "5+-0i"},
      {{-0.0, -1}, "-0-1i"},
      {{kInf, -kInf}, "inf-infi"},
      {{kNaN, kNaN}, "nan+nani"},
      {{-kNaN, -kNaN}, "-nan+-nani"},
      {{5e-324, -1.7976931348623157e308}, "4.94066e-324-1.79769e+308i"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.value), c.expected);
}

}  // namespace

}  // namespace crpn
