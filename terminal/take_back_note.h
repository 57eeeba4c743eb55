// SPDX-License-Identifier: MIT
// The line written when lines entered are taken back: which they were, in
// one row of the window, their characters shown as the line editor shows
// them (a control character as ^X, a byte that is no character as its
// code), so that nothing typed acts on the terminal.
#ifndef CRPN_TERMINAL_TAKE_BACK_NOTE_H_
#define CRPN_TERMINAL_TAKE_BACK_NOTE_H_

#include <string>
#include <string_view>

namespace crpn {

// `lines` (the step's, joined by '\n') in a note for rows `columns` wide,
// ended by '\n'. In the current thread's locale.
std::string takeBackNote(std::string_view lines, int columns);

}  // namespace crpn

#endif  // CRPN_TERMINAL_TAKE_BACK_NOTE_H_
