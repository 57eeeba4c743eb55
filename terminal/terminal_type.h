// SPDX-License-Identifier: MIT
// Whether the terminal named by TERM takes the ANSI sequences the line
// editor draws with (moving the cursor, erasing, scrolling back). Where it
// does not, the editor writes no escape sequence at all and keeps the line
// in one row. Nothing is read to decide it: the name is looked up in the
// system's terminal database only to see whether the system knows it.
#ifndef CRPN_TERMINAL_TERMINAL_TYPE_H_
#define CRPN_TERMINAL_TERMINAL_TYPE_H_

#include <string_view>

namespace crpn {

// Not where TERM is unset or empty, is "dumb", names a terminal known to
// take other sequences (vt52 and the like), or a name unknown to the
// system.
bool takesEscapeSequences(const char* term);

// The same, told whether the system's terminal database knows `term`.
bool takesEscapeSequences(std::string_view term, bool knownToTheSystem);

}  // namespace crpn

#endif  // CRPN_TERMINAL_TERMINAL_TYPE_H_
