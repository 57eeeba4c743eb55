// SPDX-License-Identifier: MIT
#include "terminal/history_search.h"

namespace crpn {

namespace {

constexpr std::wstring_view kSeeking = L"Suche rueckwaerts \"";
constexpr std::wstring_view kNotFound = L"Nicht gefunden \"";

}  // namespace

HistorySearch::HistorySearch(std::wstring_view line, std::size_t cursor)
    : prompt_(kSeeking), lineBefore_(line), cursorBefore_(cursor) {
  prompt_ += L"\": ";
}

void HistorySearch::add(wchar_t character,
                        std::span<const std::wstring> lines) {
  sought_ += character;
  seek(found_ ? found_->line + 1 : lines.size(), lines);
}

void HistorySearch::takeBack(std::span<const std::wstring> lines) {
  if (!sought_.empty()) sought_.pop_back();
  seek(lines.size(), lines);
}

void HistorySearch::findOlder(std::span<const std::wstring> lines,
                              std::wstring_view soughtBefore) {
  if (sought_.empty()) sought_ = soughtBefore;
  seek(found_ ? found_->line : lines.size(), lines);
}

void HistorySearch::seek(std::size_t before,
                         std::span<const std::wstring> lines) {
  prompt_ = kSeeking;
  if (sought_.empty()) {
    found_.reset();
  } else if (const std::optional<HistoryMatch> next =
                 findInHistory(lines, sought_, before)) {
    found_ = next;
  } else {
    prompt_ = kNotFound;
  }
  prompt_ += visibleInPrompt(sought_);
  prompt_ += L"\": ";
}

}  // namespace crpn
