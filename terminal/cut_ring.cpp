// SPDX-License-Identifier: MIT
#include "terminal/cut_ring.h"

namespace crpn {

namespace {

constexpr std::size_t kCutsKept = 16;

}  // namespace

void CutRing::add(std::wstring_view piece, bool backwards, bool joinsNewest) {
  if (!joinsNewest || cuts_.empty()) {
    if (cuts_.size() == kCutsKept) cuts_.erase(cuts_.begin());
    cuts_.emplace_back();
  }
  cuts_.back().insert(backwards ? 0 : cuts_.back().size(), piece);
}

std::optional<std::wstring_view> CutRing::yankNewest() {
  if (cuts_.empty()) return std::nullopt;
  yanked_ = cuts_.size() - 1;
  return cuts_[yanked_];
}

std::optional<std::wstring_view> CutRing::yankOlder() {
  if (cuts_.empty()) return std::nullopt;
  yanked_ = (yanked_ + cuts_.size() - 1) % cuts_.size();
  return cuts_[yanked_];
}

}  // namespace crpn
