// SPDX-License-Identifier: MIT
#include "console/step_history.h"

#include <utility>

namespace crpn {

void StepHistory::enter(const RegisterStack& before, std::string_view line,
                        bool sameStep) {
  if (sameStep && !steps_.empty()) {
    (steps_.back().lines += '\n') += line;
    return;
  }
  if (steps_.size() == kStepsKept) steps_.erase(steps_.begin());
  steps_.push_back({before, std::string(line)});
}

std::optional<std::string> StepHistory::takeBack(RegisterStack& stack) {
  if (steps_.empty()) return std::nullopt;
  Step& newest = steps_.back();
  stack = newest.before;
  std::string lines = std::move(newest.lines);
  steps_.pop_back();
  return lines;
}

}  // namespace crpn
