// SPDX-License-Identifier: MIT
// The calculator's side of the terminal's interface: the terminal session
// asks it for the prompt, the registers as they are shown and the command
// names, instead of reading them back out of the output, for what a line
// would do, and to take lines back.
#ifndef CRPN_CONSOLE_CALCULATOR_AT_TERMINAL_H_
#define CRPN_CONSOLE_CALCULATOR_AT_TERMINAL_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/line_lookahead.h"
#include "console/step_history.h"
#include "stack/register_stack.h"
#include "terminal/calculator.h"

namespace crpn {

class CalculatorAtTerminal : public Calculator {
 public:
  // `stack` is the one the command loop runs on; it must outlive this. The
  // terminal calls this only while the loop waits for a line, so takeBack
  // changes `stack` between two of the loop's tokens; the loop's display
  // keeps texts by the values' bits, and so shows the change.
  explicit CalculatorAtTerminal(RegisterStack& stack) : stack_(stack) {}

  std::string_view prompt() const override;
  // The registers as the display before the prompt shows them: a line is
  // only read after the display and the prompt of the stack as it stands.
  std::string display() const override;
  std::span<const std::string_view> commandNames() const override;
  LineOutlook lookAhead(std::string_view line, std::size_t unchanged) override;
  void enterLine(std::string_view line, bool sameStep) override;
  std::optional<std::string> takeBack() override;
  std::string xText() const override;

 private:
  RegisterStack& stack_;
  LineLookahead lookahead_;
  StepHistory steps_;
  // Whether the last line entered, and those of its paste before it, made
  // a step, which the paste's next lines join.
  bool pasteHasStep_ = false;
};

}  // namespace crpn

#endif  // CRPN_CONSOLE_CALCULATOR_AT_TERMINAL_H_
