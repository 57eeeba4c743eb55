// SPDX-License-Identifier: MIT
#include "terminal/terminal_type.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace crpn {

namespace {

// Terminals that have their own ways of moving the cursor, or none, by the
// start of their terminal database names.
constexpr std::string_view kWithoutAnsiSequences[] = {
    "dumb", "vt52", "adm",      "tvi9",    "wy50", "wy60",
    "hp26", "tek",  "glasstty", "unknown", "lpr",  "printer",
};

// Whether the terminal database has an entry of that name, where the
// curses library would look for it: $TERMINFO, ~/.terminfo, the folders
// of $TERMINFO_DIRS and the system's own, each by the name's first letter
// (or its code in hex, as some systems keep them).
bool isKnownToTheSystem(std::string_view term) {
  if (term.empty() || term.find('/') != std::string_view::npos ||
      term.front() == '.') {
    return false;
  }
  std::string folders;
  const auto add = [&folders](std::string_view folder) {
    if (!folder.empty()) {
      folders += folder;
      folders += ':';
    }
  };
  if (const char* own = std::getenv("TERMINFO")) add(own);
  if (const char* home = std::getenv("HOME"))
    add(std::string(home) + "/.terminfo");
  const char* listed = std::getenv("TERMINFO_DIRS");
  add(listed != nullptr ? listed : "");
  add("/etc/terminfo:/lib/terminfo:/usr/share/terminfo:/usr/lib/terminfo");
  char hex[3];
  static_cast<void>(std::snprintf(
      hex, sizeof hex, "%02x",
      static_cast<unsigned>(static_cast<unsigned char>(term.front()))));
  std::size_t start = 0;
  while (start < folders.size()) {
    const std::size_t end = folders.find(':', start);
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    for (const std::string& letter :
         {std::string(1, term.front()), std::string(hex)}) {
      const std::string path = folder + "/" + letter + "/" + std::string(term);
      if (access(path.c_str(), F_OK) == 0) return true;
    }
  }
  return false;
}

}  // namespace

bool takesEscapeSequences(std::string_view term, bool knownToTheSystem) {
  if (term.empty() || !knownToTheSystem) return false;
  return std::ranges::none_of(
      kWithoutAnsiSequences,
      [term](std::string_view other) { return term.starts_with(other); });
}

bool takesEscapeSequences(const char* term) {
  if (term == nullptr) return false;
  return takesEscapeSequences(term, isKnownToTheSystem(term));
}

}  // namespace crpn
