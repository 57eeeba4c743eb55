// SPDX-License-Identifier: MIT
#include "terminal/line_rewrites.h"

#include <cwctype>
#include <utility>

#include "terminal/line_keys.h"

namespace crpn {

namespace {

// Characters [firstFrom, firstTo) and [secondFrom, secondTo) of `line`,
// the first before the second, swapped, what lies between them kept.
Rewrite swapped(std::wstring_view line, std::size_t firstFrom,
                std::size_t firstTo, std::size_t secondFrom,
                std::size_t secondTo) {
  std::wstring text(line.substr(secondFrom, secondTo - secondFrom));
  text += line.substr(firstTo, secondFrom - firstTo);
  text += line.substr(firstFrom, firstTo - firstFrom);
  return {firstFrom, secondTo, std::move(text), secondTo};
}

}  // namespace

std::optional<Rewrite> transposeCharacters(std::wstring_view line,
                                           std::size_t cursor) {
  if (cursor == 0) return std::nullopt;
  const std::size_t middle =
      cursor >= line.size() ? characterStartBefore(line, line.size()) : cursor;
  const std::size_t from = characterStartBefore(line, middle);
  const std::size_t to = characterEndAfter(line, middle);
  if (from == middle || middle == to) return std::nullopt;
  return swapped(line, from, middle, middle, to);
}

std::optional<Rewrite> transposeWords(std::wstring_view line,
                                      std::size_t cursor) {
  // The word that ends first at or after the cursor; none there, the last
  // word (without the white space after it, which stays at the end).
  const std::size_t secondFrom =
      wordStartBefore(line, wordEndAfter(line, cursor));
  const std::size_t secondTo = wordEndAfter(line, secondFrom);
  const std::size_t firstFrom = wordStartBefore(line, secondFrom);
  const std::size_t firstTo = wordEndAfter(line, firstFrom);
  // No word before the second (only what is no word, or nothing).
  if (firstFrom == secondFrom || firstTo > secondFrom) return std::nullopt;
  return swapped(line, firstFrom, firstTo, secondFrom, secondTo);
}

Rewrite changeCase(std::wstring_view line, std::size_t cursor,
                   CaseChange change) {
  const std::size_t end = wordEndAfter(line, cursor);
  Rewrite rewrite{cursor, end, std::wstring(line.substr(cursor, end - cursor)),
                  end};
  bool inRun = false;
  for (std::size_t at = cursor; at < end; at = characterEndAfter(line, at)) {
    // The letter only: its marks have no case.
    const bool letterOrDigit =
        std::iswalnum(static_cast<wint_t>(line[at])) != 0;
    const bool capital =
        change == CaseChange::kCapitalized && !inRun && letterOrDigit;
    rewrite.text[at - cursor] = static_cast<wchar_t>(
        capital ? std::towupper(static_cast<wint_t>(line[at]))
                : std::towlower(static_cast<wint_t>(line[at])));
    inRun = letterOrDigit;
  }
  return rewrite;
}

}  // namespace crpn
