// SPDX-License-Identifier: MIT
#include "stack/register_stack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "tests/support/test_support.h"

namespace crpn {

namespace {

// "x y z t" of the stack, for compact expectations.
std::string registers(const RegisterStack& s) {
  return text(s.x) + " " + text(s.y) + " " + text(s.z) + " " + text(s.t);
}

RegisterStack entered(std::initializer_list<double> values) {
  RegisterStack s;
  for (double v : values) s.opEnter({v, 0});
  return s;
}

TEST(RegisterStack, StartsAllZero) {
  const RegisterStack s;
  EXPECT_EQ(registers(s), "0+0i 0+0i 0+0i 0+0i");
  EXPECT_EQ(text(s.radicand), "0+0i");
  EXPECT_EQ(s.rootDegree, 0);
  EXPECT_EQ(s.rootIndex, 0);
}

TEST(RegisterStack, SameBitsTellsApartWhatShowsDifferently) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  RegisterStack a = entered({1, nan});
  RegisterStack b = a;
  EXPECT_TRUE(a.sameBits(b));  // a NaN is the same as itself
  b.z = {-0.0, 0};
  EXPECT_FALSE(a.sameBits(b));
  b = a;
  b.t.im = -0.0;
  EXPECT_FALSE(a.sameBits(b));
  b = a;
  b.rootIndex = 1;  // the root memory counts too
  EXPECT_FALSE(a.sameBits(b));
}

TEST(RegisterStack, Movements) {
  struct Case {
    void (RegisterStack::*operation)();
    const char* expected;  // from x..t = 1, 2, 3, 4
  } const cases[] = {
      {&RegisterStack::opPush, "1+0i 1+0i 2+0i 3+0i"},
      {&RegisterStack::opPop, "2+0i 3+0i 4+0i 4+0i"},
      {&RegisterStack::opSwap, "2+0i 1+0i 3+0i 4+0i"},
      {&RegisterStack::opAdd, "3+0i 3+0i 4+0i 4+0i"},
      {&RegisterStack::opSub, "1+0i 3+0i 4+0i 4+0i"},
      {&RegisterStack::opMul, "2+0i 3+0i 4+0i 4+0i"},
      {&RegisterStack::opDiv, "2+0i 3+0i 4+0i 4+0i"},
      {&RegisterStack::opPow, "2+0i 3+0i 4+0i 4+0i"},
      {&RegisterStack::opPi, "3.14159+0i 1+0i 2+0i 3+0i"},
  };
  for (const Case& c : cases) {
    RegisterStack s = entered({4, 3, 2, 1});
    (s.*c.operation)();
    EXPECT_EQ(registers(s), c.expected);
  }
}

TEST(RegisterStack, EnteringAFifthNumberLosesTheFirst) {
  EXPECT_EQ(registers(entered({1, 2, 3, 4, 5})), "5+0i 4+0i 3+0i 2+0i");
}

TEST(RegisterStack, RepeatedDropsFillWithCopiesOfT) {
  RegisterStack s = entered({1, 2, 3, 4});
  s.opPop();
  EXPECT_EQ(registers(s), "3+0i 2+0i 1+0i 1+0i");
  s.opPop();
  s.opPop();
  EXPECT_EQ(registers(s), "1+0i 1+0i 1+0i 1+0i");
}

TEST(RegisterStack, TwoOperandCommandsTakeYAsLeftOperand) {
  struct Case {
    void (RegisterStack::*operation)();
    const char* expected;  // from y = 10, x = 2
  } const cases[] = {
      {&RegisterStack::opAdd, "12+0i"},  {&RegisterStack::opSub, "8+0i"},
      {&RegisterStack::opMul, "20+0i"},  {&RegisterStack::opDiv, "5+0i"},
      {&RegisterStack::opPow, "100+0i"},
  };
  for (const Case& c : cases) {
    RegisterStack s = entered({10, 2});
    (s.*c.operation)();
    EXPECT_EQ(text(s.x), c.expected);
  }
}

TEST(RegisterStack, OneOperandCommandsReplaceOnlyX) {
  RegisterStack s = entered({7, 8, 9});
  s.opEnter({3, 4});
  s.opToPolar();
  EXPECT_EQ(registers(s), "5+0.927295i 9+0i 8+0i 7+0i");
  s.opFromPolar();
  EXPECT_NEAR(s.x.re, 3, 1e-15);
  EXPECT_NEAR(s.x.im, 4, 1e-15);
  EXPECT_EQ(text(s.y) + text(s.z) + text(s.t), "9+0i8+0i7+0i");
  s.opEnter({0, std::atan(1.0) * 4});
  s.opExp();
  EXPECT_EQ(registers(s), "-1+1.22465e-16i 3+4i 9+0i 8+0i");
}

TEST(RegisterStack, PowIgnoresTheExponentsImaginaryPart) {
  RegisterStack s = entered({2});
  s.opEnter({3, 5});
  s.opPow();
  EXPECT_EQ(text(s.x), "8+0i");
}

struct RootCase {
  const char* name;
  std::initializer_list<Complex> entries;
  void (RegisterStack::*rootCommand)();
  // x after the root command, then after each "ne" in turn.
  std::initializer_list<const char*> xSequence;
};

TEST(RootCommands, NeCyclesThroughAllRoots) {
  const RootCase cases[] = {
      {"sqrt",
       {{-4, 0}},
       &RegisterStack::opSqrt,
       {"1.22465e-16+2i", "-3.67394e-16-2i", "1.22465e-16+2i",
        "-3.67394e-16-2i"}},
      {"cbrt",
       {{-1, 0}},
       &RegisterStack::opCbrt,
       {"0.5+0.866025i", "-1+1.22465e-16i", "0.5-0.866025i", "0.5+0.866025i"}},
      {"cbrt of -1 with -0i",
       {{-1, -0.0}},
       &RegisterStack::opCbrt,
       {"0.5-0.866025i"}},
      {"rt 3",
       {{8, 0}, {3, 0}},
       &RegisterStack::opRt,
       {"2+0i", "-1+1.73205i", "-1-1.73205i", "2+0i", "-1+1.73205i"}},
      {"rt -3",
       {{8, 0}, {-3, 0}},
       &RegisterStack::opRt,
       {"0.5+0i", "-0.25-0.433013i", "-0.25+0.433013i", "0.5+0i"}},
      {"rt 1", {{-2, 3}, {1, 0}}, &RegisterStack::opRt, {"-2+3i", "-2+3i"}},
      {"rt -1",
       {{4, 0}, {-1, 0}},
       &RegisterStack::opRt,
       {"0.25+0i", "0.25+0i"}},
      {"rt 0 leaves the radicand",
       {{5, 0}, {0, 0}},
       &RegisterStack::opRt,
       {"5+0i", "5+0i"}},
      {"rt 2.9 is degree 2",
       {{-8, 0}, {2.9, 0}},
       &RegisterStack::opRt,
       {"1.73191e-16+2.82843i", "-5.19574e-16-2.82843i"}},
      {"rt -2.9 is degree -2",
       {{4, 0}, {-2.9, 0}},
       &RegisterStack::opRt,
       {"0.5+0i", "-0.5-6.12323e-17i", "0.5+0i"}},
      {"rt 0.5 is degree 0",
       {{9, 0}, {0.5, 0}},
       &RegisterStack::opRt,
       {"9+0i", "9+0i"}},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.name);
    RegisterStack s;
    for (const Complex& v : c.entries) s.opEnter(v);
    (s.*c.rootCommand)();
    bool first = true;
    for (const char* expected : c.xSequence) {
      if (!first) s.opNe();
      first = false;
      EXPECT_EQ(text(s.x), expected);
    }
  }
}

TEST(RootCommands, RtDropsTheDegreeAndKeepsTheOldRegisters) {
  RegisterStack s = entered({7, 6});
  s.opEnter({8, 0});
  s.opEnter({3, 0});
  s.opRt();
  EXPECT_EQ(registers(s), "2+0i 6+0i 7+0i 7+0i");
  EXPECT_EQ(s.rootDegree, 3);
  EXPECT_EQ(s.rootIndex, 1);
}

TEST(RootCommands, DegreesOutOfRangeAreZero) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double degree : {inf, -inf, std::nan(""), 2147483648.0, -2147483648.0,
                        -2147483648.5, 1e300, -1e300}) {
    RegisterStack s = entered({7});
    s.opEnter({degree, 0});
    s.opRt();
    EXPECT_EQ(registers(s), "7+0i 0+0i 0+0i 0+0i") << degree;
    EXPECT_EQ(s.rootDegree, 0) << degree;
    s.opNe();
    EXPECT_EQ(text(s.x), "7+0i") << degree;
  }
}

TEST(RootCommands, LargestDegreesStepWithoutOverflow) {
  for (double degree : {2147483647.0, 2147483647.5, -2147483647.0}) {
    RegisterStack s = entered({1});
    s.opEnter({degree, 0});
    s.opRt();
    EXPECT_EQ(s.rootDegree, static_cast<std::int32_t>(degree));
    EXPECT_EQ(text(s.x), "1+0i");
    s.rootIndex = s.rootDegree > 0 ? s.rootDegree - 1 : s.rootDegree + 1;
    s.opNe();
    EXPECT_EQ(s.rootIndex, 0);
  }
}

TEST(RootCommands, NeContinuesAfterOtherCommands) {
  RegisterStack s = entered({16});
  s.opSqrt();
  s.opEnter({7, 0});
  s.opEnter({1, 0});
  s.opAdd();
  s.opNe();
  EXPECT_EQ(registers(s), "-4+4.89859e-16i 4+0i 0+0i 0+0i");
}

TEST(RootCommands, NeBeforeAnyRootDoesNothing) {
  RegisterStack s = entered({3});
  s.opNe();
  EXPECT_EQ(registers(s), "3+0i 0+0i 0+0i 0+0i");
}

}  // namespace

}  // namespace crpn
