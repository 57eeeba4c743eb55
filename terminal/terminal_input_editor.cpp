#include "terminal/line_editor.h"
#include "terminal/terminal_input.h"

namespace crpn {

std::unique_ptr<InputSource> makeTerminalInput(std::string_view prompt) {
  return std::make_unique<LineEditorInput>(prompt);
}

}  // namespace crpn
