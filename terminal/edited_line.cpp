// SPDX-License-Identifier: MIT
#include "terminal/edited_line.h"

#include <algorithm>
#include <utility>

#include "terminal/line_keys.h"

namespace crpn {

void EditedLine::noteChange(std::size_t from) {
  changedFrom_ = std::min(changedFrom_, from);
}

std::size_t EditedLine::takeChangedFrom() {
  const std::size_t from = std::min(changedFrom_, text_.size());
  changedFrom_ = kUnchanged;
  return from;
}

InsertedSpan EditedLine::replace(std::size_t from, std::size_t to,
                                 std::wstring_view text, std::size_t cursor) {
  changes_.push_back(
      {from, text_.substr(from, to - from), text.size(), cursor_});
  text_.replace(from, to - from, text);
  noteChange(from);
  moveCursor(cursor);
  return {from, text.size()};
}

void EditedLine::replaceAll(std::wstring_view text, std::size_t cursor) {
  // What both begin with, and of the rest what both end with, stays, so
  // that the drawing starts where they differ.
  const auto alike = [](auto from, auto to, auto otherFrom, auto otherTo) {
    return static_cast<std::size_t>(
        std::mismatch(from, to, otherFrom, otherTo).first - from);
  };
  const std::size_t head =
      alike(text_.begin(), text_.end(), text.begin(), text.end());
  const auto headLength = static_cast<std::ptrdiff_t>(head);
  const std::size_t tail = alike(text_.rbegin(), text_.rend() - headLength,
                                 text.rbegin(), text.rend() - headLength);
  replace(head, text_.size() - tail,
          text.substr(head, text.size() - head - tail), cursor);
}

void EditedLine::type(wchar_t character, bool continuesRun) {
  const bool joins = continuesRun && !changes_.empty() &&
                     changes_.back().removed.empty() &&
                     changes_.back().from + changes_.back().inserted == cursor_;
  if (joins) {
    ++changes_.back().inserted;
  } else {
    changes_.push_back({cursor_, {}, 1, cursor_});
  }
  text_.insert(cursor_, 1, character);
  noteChange(cursor_);
  moveCursor(cursor_ + 1);
}

void EditedLine::moveCursor(std::size_t cursor) {
  // Never between a letter and its combining marks (a search may find a
  // mark, a letter typed before marks takes them).
  cursor_ = characterBoundaryFrom(text_, cursor);
}

void EditedLine::show(std::wstring_view text, std::size_t cursor) {
  // Only what differs is drawn again.
  const auto differ =
      std::mismatch(text_.begin(), text_.end(), text.begin(), text.end());
  noteChange(static_cast<std::size_t>(differ.first - text_.begin()));
  text_.assign(text);
  moveCursor(cursor);
}

void EditedLine::forgetUndo() { changes_.clear(); }

void EditedLine::undo() {
  if (changes_.empty()) return;
  const Change change = std::move(changes_.back());
  changes_.pop_back();
  text_.replace(change.from, change.inserted, change.removed);
  noteChange(change.from);
  moveCursor(change.cursor);
}

}  // namespace crpn
