// The input to read when both standard input and output are a terminal:
// the line editor when crpn is built with line editing, else none, and the
// input is read as it comes. The build picks which of
// terminal_input_editor.cpp and terminal_input_none.cpp defines it.
#ifndef CRPN_TERMINAL_TERMINAL_INPUT_H_
#define CRPN_TERMINAL_TERMINAL_INPUT_H_

#include <memory>
#include <span>
#include <string_view>

#include "io/io.h"

namespace crpn {

// The input shows `prompt` before it waits; Tab completes `commandNames`,
// which must outlive it.
std::unique_ptr<InputSource> makeTerminalInput(
    std::string_view prompt, std::span<const std::string_view> commandNames);

}  // namespace crpn

#endif  // CRPN_TERMINAL_TERMINAL_INPUT_H_
