// SPDX-License-Identifier: MIT
#include "console/calculator_at_terminal.h"

#include <algorithm>

#include "base/ascii.h"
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

namespace {

// Whether the command loop finds a token on `line`: one without any (an
// empty line, blanks) changes nothing, and is no step to take back. Any
// byte that separates no tokens begins one (a NUL too, an empty token).
bool hasToken(std::string_view line) {
  return !std::all_of(line.begin(), line.end(), [](char c) {
    return isTokenSeparator(static_cast<unsigned char>(c));
  });
}

}  // namespace

void CalculatorAtTerminal::enterLine(std::string_view line, bool sameStep) {
  // The lines of a paste join the step that its first line with a token
  // began; before that line the paste has no step to join.
  if (!sameStep) pasteHasStep_ = false;
  if (hasToken(line)) {
    steps_.enter(stack_, line, pasteHasStep_);
    pasteHasStep_ = true;
  }
  lookahead_.startAgain();
}

std::optional<std::string> CalculatorAtTerminal::takeBack() {
  pasteHasStep_ = false;
  lookahead_.startAgain();
  return steps_.takeBack(stack_);
}

std::string CalculatorAtTerminal::xText() const {
  return std::string(formatComplex(stack_.x).view());
}

}  // namespace crpn
