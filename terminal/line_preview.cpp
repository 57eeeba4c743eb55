// SPDX-License-Identifier: MIT
#include "terminal/line_preview.h"

#include <algorithm>
#include <climits>

#include "terminal/terminal_text.h"

namespace crpn {

void LinePreview::startLine() {
  bytes_.clear();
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

  // Tokens begin and end between characters: their separators are bytes
  // of their own.
  const auto character = [&](std::size_t byte) {
    return static_cast<std::size_t>(std::lower_bound(characterStarts_.begin(),
                                                     characterStarts_.end(),
                                                     byte) -
                                    characterStarts_.begin());
  };
  marked_.clear();
  for (const FailingToken& token : outlook.failing) {
    const MarkedSpan span{character(token.from), character(token.to)};
    if (token.beginsName && cursor >= span.from && cursor <= span.to) continue;
    marked_.push_back(span);
  }

  below_.clear();
  if (!withRegisters || text.empty()) return;
  below_ = decodedText(outlook.registers);
}

}  // namespace crpn
