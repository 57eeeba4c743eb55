// SPDX-License-Identifier: MIT
#include "terminal/take_back_note.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "terminal/line_layout.h"
#include "terminal/terminal_text.h"

namespace crpn {

std::string takeBackNote(std::string_view lines, int columns) {
  const std::size_t firstEnd = lines.find('\n');
  const std::string_view first = lines.substr(0, firstEnd);
  const auto more = firstEnd == std::string_view::npos
                        ? 0
                        : std::count(lines.begin(), lines.end(), '\n');
  std::string after;
  if (more == 1) {
    after = " (und 1 Zeile mehr)";
  } else if (more > 1) {
    after = " (und " + std::to_string(more) + " Zeilen mehr)";
  }

  constexpr std::string_view kTakenBack = "Zurueckgenommen: ";
  constexpr std::string_view kCut = "...";
  std::string note(kTakenBack);
  // The line as it would be laid out in one row, cut where the note would
  // leave its row (its last column too, where the terminal waits to wrap).
  LineLayout layout(std::max(1, columns), false);
  layout.replaceFrom(0, decodedText(first));
  const int room =
      columns - 1 - static_cast<int>(kTakenBack.size() + after.size());
  const auto cells = layout.cells();
  const bool cut = layout.start(cells.size()).column > room;
  const int kept = cut ? room - static_cast<int>(kCut.size()) : room;
  char bytes[MB_LEN_MAX];
  for (const Cell& cell : cells) {
    if (cell.place.column + cell.width > kept) break;
    note.append(bytes, encodeCharacter(cell.character, bytes));
  }
  if (cut) note += kCut;
  note += after;
  note += '\n';
  return note;
}

}  // namespace crpn
