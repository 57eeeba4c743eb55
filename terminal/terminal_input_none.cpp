#include "terminal/terminal_input.h"

namespace crpn {

std::unique_ptr<InputSource> makeTerminalInput(std::string_view /*prompt*/) {
  return nullptr;
}

}  // namespace crpn
