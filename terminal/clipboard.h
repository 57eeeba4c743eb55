// SPDX-License-Identifier: MIT
// Text put on the terminal's clipboard: the OSC 52 sequence, which most
// terminals take (some only where the user allows it), also over SSH.
#ifndef CRPN_TERMINAL_CLIPBOARD_H_
#define CRPN_TERMINAL_CLIPBOARD_H_

#include <string>
#include <string_view>

namespace crpn {

// ESC ] 52 ; c ; the base64 of `text`, BEL.
std::string clipboardSequence(std::string_view text);

}  // namespace crpn

#endif  // CRPN_TERMINAL_CLIPBOARD_H_
