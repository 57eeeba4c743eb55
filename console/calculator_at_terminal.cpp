// SPDX-License-Identifier: MIT
#include "console/calculator_at_terminal.h"

#include "console/command_loop.h"
#include "stack/stack_display.h"

namespace crpn {

std::string_view CalculatorAtTerminal::prompt() const { return kPrompt; }

std::string CalculatorAtTerminal::display() const {
  std::string lines(StackDisplay::kRenderCapacity, '\0');
  StackDisplay display;
  lines.resize(display.render(stack_, lines.data()));
  return lines;
}

std::span<const std::string_view> CalculatorAtTerminal::commandNames() const {
  return crpn::commandNames();
}

}  // namespace crpn
