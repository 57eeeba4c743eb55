// SPDX-License-Identifier: MIT
// The calculator as its terminal knows it: what it is told, never what it
// would have to find again in the calculator's output. The console gives
// this to the terminal session, which asks it for the prompt and the
// registers, for what a line would do before it is entered (the preview
// and the tokens to mark), and to take entered lines back.
#ifndef CRPN_TERMINAL_CALCULATOR_H_
#define CRPN_TERMINAL_CALCULATOR_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace crpn {

// A token of a line that would give the help text instead of running: a
// name that is no command, or a token over the length limit.
struct FailingToken {
  // Its bytes in the line, [from, to).
  std::size_t from = 0;
  std::size_t to = 0;
  // It is the beginning of a command's name, which typing on may complete.
  bool beginsName = false;
  friend bool operator==(const FailingToken&, const FailingToken&) = default;
};

// What a line would do were it entered now, worked out on a copy: views
// into the calculator's own memory, valid until its next call.
struct LineOutlook {
  // The tokens that would give the help text, in the line's order (none
  // after a token that would end the run).
  std::span<const FailingToken> failing;
  // The registers as the line would leave them, t first and x last, each
  // as the display writes it, two blanks between them. Where a token of
  // the line would give the help text, the registers as they are before
  // it, after a note that says so; where one would end the run, as they
  // are before it.
  std::string_view registers;
};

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

  // What `line` (the bytes of the line being edited, no line break) would
  // do from the registers as they stand. Its first `unchanged` bytes are
  // those of the line given the call before (0 after enterLine and
  // takeBack), so that what was worked out for them need not be again: a
  // key at the end of a long line costs what it costs on a short one.
  virtual LineOutlook lookAhead(std::string_view line,
                                std::size_t unchanged) = 0;

  // The user entered `line`, which the calculator runs next: a step that
  // takeBack can take back. `sameStep`: it came in the same paste as the
  // line entered before it, and is taken back with it.
  virtual void enterLine(std::string_view line, bool sameStep) = 0;

  // Takes back the newest step not yet taken back: the registers and the
  // root memory become what they were before it. Gives its lines, joined
  // by '\n'; nothing where no step is left.
  virtual std::optional<std::string> takeBack() = 0;

  // x as the display writes it.
  virtual std::string xText() const = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_CALCULATOR_H_
