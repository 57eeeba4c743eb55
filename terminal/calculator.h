// SPDX-License-Identifier: MIT
// The calculator as its terminal knows it: what it is told, never what it
// would have to find again in the calculator's output. The console gives
// this to the terminal session; a terminal that offers more than a line
// editor (a preview of what a line would leave in the registers, marking a
// token that would fail, taking the last line back) asks for it here.
#ifndef CRPN_TERMINAL_CALCULATOR_H_
#define CRPN_TERMINAL_CALCULATOR_H_

#include <span>
#include <string>
#include <string_view>

namespace crpn {

class Calculator {
 public:
  virtual ~Calculator() = default;

  // The prompt. Whenever the calculator writes, its output ends with the
  // prompt before it reads again, so that the terminal's cursor stands
  // after the prompt when a line is to be edited; a line that wrote nothing
  // (no token on it) leaves the prompt to the terminal.
  virtual std::string_view prompt() const = 0;

  // The display that stands above the prompt (the registers), as the
  // calculator showed it last, each line ended by '\n': Ctrl-L and the
  // return from a stop draw it again.
  virtual std::string display() const = 0;

  // The names of the commands, which Tab completes.
  virtual std::span<const std::string_view> commandNames() const = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_CALCULATOR_H_
