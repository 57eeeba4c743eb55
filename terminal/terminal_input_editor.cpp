#include "terminal/line_editor.h"
#include "terminal/terminal_input.h"

namespace crpn {

std::unique_ptr<InputSource> makeTerminalInput(
    std::string_view prompt, std::span<const std::string_view> commandNames) {
  return std::make_unique<LineEditorInput>(prompt, commandNames);
}

}  // namespace crpn
