#include "terminal/line_editor.h"
#include "terminal/terminal_input.h"

std::unique_ptr<InputSource> makeTerminalInput() {
  return std::make_unique<LineEditorInput>();
}
