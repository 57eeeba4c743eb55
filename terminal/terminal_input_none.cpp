#include "terminal/terminal_input.h"

std::unique_ptr<InputSource> makeTerminalInput() { return nullptr; }
