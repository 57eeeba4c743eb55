// SPDX-License-Identifier: MIT
#include "console/calculator_at_terminal.h"

#include <gtest/gtest.h>

#include "stack/register_stack.h"

namespace crpn {

namespace {

// What Ctrl-L and the return from a stop draw above the prompt: the four
// lines of the registers as they stand, and not a byte more.
TEST(CalculatorAtTerminal, DisplaysTheRegistersAsTheyStand) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  EXPECT_EQ(calculator.display(), "0+0i\n0+0i\n0+0i\n0+0i\n");
  stack.opEnter({1.5, -2});
  EXPECT_EQ(calculator.display(), "0+0i\n0+0i\n0+0i\n1.5-2i\n");
}

}  // namespace

}  // namespace crpn
