#include "terminal/terminal_input.h"

namespace crpn {

std::unique_ptr<InputSource> makeTerminalInput(
    std::string_view /*prompt*/,
    std::span<const std::string_view> /*commandNames*/) {
  return nullptr;
}

}  // namespace crpn
