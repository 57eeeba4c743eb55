// SPDX-License-Identifier: MIT
#include "terminal/line_keys.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "base/ascii.h"
#include "terminal/terminal_text.h"

namespace crpn {

bool isBlank(wchar_t c) {
  return isTokenSeparator(static_cast<unsigned long>(c));
}

bool isBlankLine(std::wstring_view line) {
  return std::all_of(line.begin(), line.end(), isBlank);
}

bool joinsCharacterBefore(wchar_t c) {
  // NUL has no width either, but is drawn as ^@.
  return c != L'\0' && wcwidth(c) == 0;
}

std::size_t characterStartBefore(std::wstring_view line, std::size_t cursor) {
  std::size_t at = std::min(cursor, line.size());
  if (at == 0) return 0;
  --at;
  while (at > 0 && joinsCharacterBefore(line[at])) --at;
  return at;
}

std::size_t characterEndAfter(std::wstring_view line, std::size_t cursor) {
  std::size_t at = std::min(cursor, line.size());
  if (at == line.size()) return at;
  ++at;
  while (at < line.size() && joinsCharacterBefore(line[at])) ++at;
  return at;
}

std::size_t characterBoundaryFrom(std::wstring_view line, std::size_t at) {
  at = std::min(at, line.size());
  while (at > 0 && at < line.size() && joinsCharacterBefore(line[at])) ++at;
  return at;
}

namespace {

// From `at` back over the whole characters whose first code `belongs`
// holds for, or on over them.
template <typename Test>
std::size_t backOver(std::wstring_view line, std::size_t at, Test belongs) {
  while (at > 0) {
    const std::size_t start = characterStartBefore(line, at);
    if (!belongs(line[start])) break;
    at = start;
  }
  return at;
}

template <typename Test>
std::size_t onOver(std::wstring_view line, std::size_t at, Test belongs) {
  while (at < line.size() && belongs(line[at])) {
    at = characterEndAfter(line, at);
  }
  return at;
}

// iswalnum follows the locale, so which letters beyond ASCII belong to a word does too. The plus
// sign is no word character: in "2+3.5i" a word ends at index 1, though the whole is one token.
bool isWordCharacter(wchar_t c) {
  return std::iswalnum(static_cast<wint_t>(c)) != 0 ||
         std::wstring_view(L"*?_-.[]~=").find(c) != std::wstring_view::npos;
}

bool isNotBlank(wchar_t c) { return !isBlank(c); }
bool isNoWordCharacter(wchar_t c) { return !isWordCharacter(c); }

}  // namespace

std::size_t tokenStartBefore(std::wstring_view line, std::size_t cursor) {
  const std::size_t at = std::min(cursor, line.size());
  return backOver(line, backOver(line, at, isBlank), isNotBlank);
}

std::size_t tokenEndAfter(std::wstring_view line, std::size_t cursor) {
  const std::size_t at = std::min(cursor, line.size());
  return onOver(line, onOver(line, at, isBlank), isNotBlank);
}

std::size_t wordStartBefore(std::wstring_view line, std::size_t cursor) {
  const std::size_t at = std::min(cursor, line.size());
  return backOver(line, backOver(line, at, isNoWordCharacter), isWordCharacter);
}

std::size_t wordEndAfter(std::wstring_view line, std::size_t cursor) {
  const std::size_t at = std::min(cursor, line.size());
  return onOver(line, onOver(line, at, isNoWordCharacter), isWordCharacter);
}

std::optional<std::size_t> findCharacterAfter(std::wstring_view line,
                                              std::size_t cursor,
                                              wchar_t sought) {
  for (std::size_t at = characterEndAfter(line, cursor); at < line.size();
       at = characterEndAfter(line, at)) {
    if (line[at] == sought) return at;
  }
  return std::nullopt;
}

std::optional<std::size_t> findCharacterBefore(std::wstring_view line,
                                               std::size_t cursor,
                                               wchar_t sought) {
  for (std::size_t at = std::min(cursor, line.size()); at > 0;) {
    at = characterStartBefore(line, at);
    if (line[at] == sought) return at;
  }
  return std::nullopt;
}

// The candidates are views into the storage behind `names`, which must outlive the result. With
// nothing typed before the cursor, every name matches.
Completion completeCommand(std::wstring_view line, std::size_t cursor,
                           std::span<const std::string_view> names) {
  cursor = std::min(cursor, line.size());
  std::size_t start = cursor;
  while (start > 0 && !isBlank(line[start - 1])) --start;
  const std::wstring_view typed = line.substr(start, cursor - start);
  Completion result;
  for (const std::string_view name : names) {
    // The size test must come first: std::equal reads as many characters of the name as were
    // typed. Going through unsigned char keeps a byte above 0x7f from widening to a negative
    // value.
    if (name.size() >= typed.size() &&
        std::equal(
            typed.begin(), typed.end(), name.begin(), [](wchar_t t, char n) {
              return t == static_cast<wchar_t>(static_cast<unsigned char>(n));
            })) {
      result.candidates.push_back(name);
    }
  }
  std::sort(result.candidates.begin(), result.candidates.end());
  // std::unique drops only neighbours, hence the sort before it. A name given twice would
  // otherwise count as two candidates and get no space after it.
  result.candidates.erase(
      std::unique(result.candidates.begin(), result.candidates.end()),
      result.candidates.end());
  if (result.candidates.empty()) return result;
  const std::string_view first = result.candidates.front();
  std::size_t common = first.size();
  for (const std::string_view name : result.candidates) {
    // `common` can only shrink, and stays at least the typed length since every candidate begins
    // with that. For "pop" and "pow" it goes from 3 to 2.
    common = static_cast<std::size_t>(std::mismatch(first.begin(),
                                                    first.begin() + common,
                                                    name.begin(), name.end())
                                          .first -
                                      first.begin());
  }
  for (std::size_t i = typed.size(); i < common; ++i) {
    result.insert += static_cast<wchar_t>(static_cast<unsigned char>(first[i]));
  }
  if (result.candidates.size() == 1) result.insert += L' ';
  return result;
}

std::vector<std::string> namesInColumns(std::span<const std::string_view> names,
                                        int width) {
  std::size_t longest = 0;
  for (const std::string_view name : names) {
    longest = std::max(longest, name.size());
  }
  constexpr std::size_t kGap = 2;
  const std::size_t room = width > 0 ? static_cast<std::size_t>(width) : 0;
  // A row of c columns takes c * (longest + gap) - gap characters.
  const std::size_t columns =
      std::max<std::size_t>(1, (room + kGap) / (longest + kGap));
  // Rounded up, so a last column may be short: 5 names in 4 possible columns need 2 rows, which
  // fill only 3 columns.
  const std::size_t rows =
      names.empty() ? 0 : (names.size() + columns - 1) / columns;
  std::vector<std::string> lines(rows);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string& line = lines[i % rows];
    // Padding is added only when another name follows in the row, which is why no row ends in
    // spaces.
    if (!line.empty()) line.resize((i / rows) * (longest + kGap), ' ');
    line += names[i];
  }
  return lines;
}

std::optional<HistoryMatch> findInHistory(std::span<const std::wstring> lines,
                                          std::wstring_view pattern,
                                          std::size_t before) {
  // `i` stands one above the index looked at, so the unsigned count stops at 0 without wrapping.
  // As `before` itself is left out, passing the line of the last match goes on to an older one.
  for (std::size_t i = std::min(before, lines.size()); i > 0; --i) {
    const std::size_t at = lines[i - 1].rfind(pattern);
    if (at != std::wstring::npos) return HistoryMatch{i - 1, at};
  }
  return std::nullopt;
}

std::wstring visibleInPrompt(std::wstring_view pattern) {
  std::wstring shown;
  for (const wchar_t c : pattern) {
    if (isC1Control(c) || isEscapedByte(c) || wcwidth(c) < 0) {
      shown += codeText(c);
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace crpn
