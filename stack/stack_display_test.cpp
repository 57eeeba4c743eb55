#include "stack/stack_display.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(StackDisplay, ShowsTFirstAndXLast) {
  RegisterStack s;
  s.opEnter({1, 0});
  s.opEnter({-2.5, -0.0});
  s.opEnter({std::numeric_limits<double>::infinity(), 1e-7});
  StackDisplay display;
  EXPECT_EQ(display.render(s), "0+0i\n1+0i\n-2.5+-0i\ninf+1e-07i\n");
  s.opPop();
  EXPECT_EQ(display.render(s), "0+0i\n0+0i\n1+0i\n-2.5+-0i\n");
}

TEST(StackDisplay, HoldsTheLongestTexts) {
  RegisterStack s;
  for (int i = 0; i < 4; ++i) s.opEnter({-1.2345678e-300, -1.2345678e-300});
  StackDisplay display;
  EXPECT_EQ(display.render(s).size(), 4 * 28u);
}

}  // namespace
