// SPDX-License-Identifier: MIT
#include "terminal/line_history.h"

#include "terminal/line_keys.h"

namespace crpn {

namespace {

constexpr std::size_t kLinesKept = 500;

}  // namespace

void LineHistory::startLine() {
  shown_ = lines_.size();
  edits_.clear();
}

void LineHistory::remember(std::wstring_view line) {
  if (!isBlankLine(line) && (lines_.empty() || lines_.back() != line)) {
    if (lines_.size() == kLinesKept) lines_.erase(lines_.begin());
    lines_.emplace_back(line);
  }
  startLine();
}

std::wstring_view LineHistory::entered() const {
  return shown_ < lines_.size() ? std::wstring_view(lines_[shown_]) : L"";
}

void LineHistory::keep(std::wstring_view edited) {
  if (edited == entered()) {
    if (shown_ < edits_.size()) edits_[shown_].reset();
    return;
  }
  if (shown_ >= edits_.size()) edits_.resize(shown_ + 1);
  edits_[shown_] = std::wstring(edited);
}

std::wstring_view LineHistory::recall(std::size_t entry,
                                      std::wstring_view edited) {
  keep(edited);
  shown_ = entry;
  if (entry < edits_.size() && edits_[entry]) return *edits_[entry];
  return entry < lines_.size() ? std::wstring_view(lines_[entry]) : L"";
}

}  // namespace crpn
