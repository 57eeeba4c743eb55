// SPDX-License-Identifier: MIT
// The lines entered at the terminal as steps to take back, each with the
// registers and the root memory as they stood before it; in memory only.
#ifndef CRPN_CONSOLE_STEP_HISTORY_H_
#define CRPN_CONSOLE_STEP_HISTORY_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stack/register_stack.h"

namespace crpn {

class StepHistory {
 public:
  // As many as the terminal's history keeps lines; beyond them the oldest
  // steps go.
  static constexpr std::size_t kStepsKept = 500;

  // `line` is run next, from `before`; with `sameStep` it joins the newest
  // step (one paste), where there is one.
  void enter(const RegisterStack& before, std::string_view line, bool sameStep);
  // Sets `stack` to what it was before the newest step and removes the
  // step; gives its lines joined by '\n', or nothing where none is left.
  std::optional<std::string> takeBack(RegisterStack& stack);

 private:
  struct Step {
    RegisterStack before;
    std::string lines;
  };
  std::vector<Step> steps_;  // the oldest first
};

}  // namespace crpn

#endif  // CRPN_CONSOLE_STEP_HISTORY_H_
