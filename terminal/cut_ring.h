// SPDX-License-Identifier: MIT
// The text the kill keys cut, kept for Ctrl-Y and Alt-y: the sixteen
// newest cuts, of this run only. As in readline, a cut right after another
// joins it, and Alt-y goes round the cuts from the newest to older ones.
#ifndef CRPN_TERMINAL_CUT_RING_H_
#define CRPN_TERMINAL_CUT_RING_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crpn {

class CutRing {
 public:
  // Keeps `piece`, cut from before the cursor if `backwards`. With
  // `joinsNewest` (the key before cut too) it joins the newest cut: before
  // it when cut backwards, else after it.
  void add(std::wstring_view piece, bool backwards, bool joinsNewest);
  // Ctrl-Y: the newest cut; none before the first cut.
  std::optional<std::wstring_view> yankNewest();
  // Alt-y: the cut before the one given last, older each time, and from
  // the oldest round to the newest again.
  std::optional<std::wstring_view> yankOlder();

 private:
  // The newest last.
  std::vector<std::wstring> cuts_;
  std::size_t yanked_ = 0;  // the cut given last
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_CUT_RING_H_
