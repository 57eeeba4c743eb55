#include "terminal/line_editor.h"
#include "terminal/terminal_input.h"

namespace crpn {

std::unique_ptr<InputSource> makeTerminalInput() {
  return std::make_unique<LineEditorInput>();
}

}  // namespace crpn
