// SPDX-License-Identifier: MIT
// The command-line scan: flag arguments switch on entries of a table of
// 7-bit characters, all other arguments are counted as positional.
#ifndef CRPN_CONSOLE_COMMAND_LINE_H_
#define CRPN_CONSOLE_COMMAND_LINE_H_

#include <array>
#include <cstdint>

#include "io/output.h"

namespace crpn {

// One switch per 7-bit character code. Flags are recorded; only '?' is
// consulted.
using FlagTable = std::array<bool, 128>;

struct CommandLine {
  FlagTable flagTable{};
  std::int32_t positionalCount = 0;

  // The usage text is due: the '?' flag, or more than four positionals.
  bool wantsUsage() const;
};

// A flag argument begins with '?', or with '-' and a second character that
// is not a decimal digit (so -5 is positional and -.5 a flag). Every one of
// its characters, upper-cased and masked to 7 bits, switches on its entry.
CommandLine parseCommandLine(int argc, const char* const* argv);

void printUsage(const char* programName, Output& out);

}  // namespace crpn

#endif  // CRPN_CONSOLE_COMMAND_LINE_H_
