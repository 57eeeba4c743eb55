#include "terminal/terminal_input.h"

namespace crpn {

std::unique_ptr<InputSource> makeTerminalInput() { return nullptr; }

}  // namespace crpn
