// SPDX-License-Identifier: MIT
#include "stack/stack_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace crpn {

namespace {

std::string shown(StackDisplay& display, const RegisterStack& stack) {
  char buffer[StackDisplay::kRenderCapacity];
  return {buffer, display.render(stack, buffer)};
}

// The display as it is defined: each register formatted afresh.
std::string formattedAfresh(const RegisterStack& stack) {
  std::string text;
  for (const Complex& value : {stack.t, stack.z, stack.y, stack.x}) {
    (text += formatComplex(value).view()) += '\n';
  }
  return text;
}

TEST(StackDisplay, ShowsTFirstAndXLast) {
  RegisterStack s;
  s.opEnter({1, 0});
  s.opEnter({-2.5, -0.0});
  s.opEnter({std::numeric_limits<double>::infinity(), 1e-7});
  StackDisplay display;
  EXPECT_EQ(shown(display, s), "0+0i\n1+0i\n-2.5+-0i\ninf+1e-07i\n");
  s.opPop();
  EXPECT_EQ(shown(display, s), "0+0i\n0+0i\n1+0i\n-2.5+-0i\n");
}

TEST(StackDisplay, HoldsTheLongestTexts) {
  RegisterStack s;
  for (int i = 0; i < 4; ++i) s.opEnter({-1.2345678e-300, -1.2345678e-300});
  StackDisplay display;
  EXPECT_EQ(shown(display, s).size(), 4 * 28u);
}

TEST(StackDisplay, TellsApartValuesThatCompareEqual) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  RegisterStack s;
  StackDisplay display;
  for (const Complex& value :
       {Complex{0.0, 0.0}, Complex{-0.0, 0.0}, Complex{0.0, -0.0},
        Complex{nan, 0.0}, Complex{-nan, 0.0}, Complex{0.0, 0.0}}) {
    s.opEnter(value);
    EXPECT_EQ(shown(display, s), formattedAfresh(s));
  }
}

TEST(StackDisplay, AgreesWithFreshFormattingThroughLongRuns) {
  // Many values come and go, more than the display remembers.
  std::mt19937 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  RegisterStack s;
  StackDisplay display;
  for (int i = 0; i < 20000; ++i) {
    switch (random() % 6) {
      case 0: s.opEnter({static_cast<double>(random() % 50), 0}); break;
      case 1: s.opSwap(); break;
      case 2: s.opPop(); break;
      case 3: s.opPush(); break;
      case 4: s.opAdd(); break;
      default:
        s.opEnter({1.0 / static_cast<double>(random() % 7),
                   -static_cast<double>(random() % 3)});
        break;
    }
    ASSERT_EQ(shown(display, s), formattedAfresh(s)) << i;
  }
}

}  // namespace

}  // namespace crpn
