// SPDX-License-Identifier: MIT
#include "console/calculator_at_terminal.h"

#include "complex/complex.h"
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

LineOutlook CalculatorAtTerminal::lookAhead(std::string_view line,
                                            std::size_t unchanged) {
  return lookahead_.lookAhead(stack_, line, unchanged);
}

void CalculatorAtTerminal::enterLine(std::string_view line, bool sameStep) {
  steps_.enter(stack_, line, sameStep);
  lookahead_.startAgain();
}

std::optional<std::string> CalculatorAtTerminal::takeBack() {
  lookahead_.startAgain();
  return steps_.takeBack(stack_);
}

std::string CalculatorAtTerminal::xText() const {
  return std::string(formatComplex(stack_.x).view());
}

}  // namespace crpn
