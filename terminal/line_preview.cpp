// SPDX-License-Identifier: MIT
#include "terminal/line_preview.h"

#include <algorithm>
#include <climits>

#include "terminal/terminal_text.h"

namespace crpn {

void LinePreview::startLine() {
  bytes_.clear();
  failing_.clear();
  failingSpans_.clear();
  characterStarts_.assign(1, 0);
  marked_.clear();
  below_.clear();
}

void LinePreview::look(std::wstring_view text, std::size_t changedFrom,
                       std::size_t cursor, bool withRegisters) {
  const std::size_t kept =
      std::min({changedFrom, text.size(), characterStarts_.size() - 1});
  characterStarts_.resize(kept + 1);
  bytes_.resize(characterStarts_.back());
  char encoded[MB_LEN_MAX];
  for (std::size_t c = kept; c < text.size(); ++c) {
    bytes_.append(encoded, encodeCharacter(text[c], encoded));
    characterStarts_.push_back(bytes_.size());
  }
  const LineOutlook outlook =
      calculator_.lookAhead(bytes_, characterStarts_[kept]);

  // The failing tokens that end before the first changed byte are as
  // before (a separator after them is unchanged too), and so are their
  // characters: only those after them are found again. Tokens begin and
  // end between characters: their separators are bytes of their own.
  const std::size_t unchangedBytes = characterStarts_[kept];
  while (!failing_.empty() && failing_.back().to >= unchangedBytes) {
    failing_.pop_back();
    failingSpans_.pop_back();
  }
  failing_.resize(std::min(failing_.size(), outlook.failing.size()));
  failingSpans_.resize(failing_.size());
  const auto character = [&](std::size_t byte) {
    return static_cast<std::size_t>(std::lower_bound(characterStarts_.begin(),
                                                     characterStarts_.end(),
                                                     byte) -
                                    characterStarts_.begin());
  };
  for (std::size_t i = failing_.size(); i < outlook.failing.size(); ++i) {
    const FailingToken& token = outlook.failing[i];
    failing_.push_back(token);
    failingSpans_.push_back({character(token.from), character(token.to)});
  }
  marked_.clear();
  for (std::size_t i = 0; i < failingSpans_.size(); ++i) {
    const MarkedSpan& span = failingSpans_[i];
    if (failing_[i].beginsName && cursor >= span.from && cursor <= span.to) {
      continue;
    }
    marked_.push_back(span);
  }

  below_.clear();
  if (!withRegisters || text.empty()) return;
  below_ = decodedText(outlook.registers);
}

}  // namespace crpn
