// SPDX-License-Identifier: MIT
#include "console/command_line.h"

#include <string_view>

#include "base/ascii.h"
#include "base/version.h"

namespace crpn {

namespace {

constexpr int kMaxPositionals = 4;

// An empty argument fails both tests and counts as positional; a lone "-" is a flag, since its
// second character is the terminating NUL.
bool isFlagArgument(const char* argument) {
  if (argument[0] == '?') return true;
  return argument[0] == '-' && !isDecimalDigit(argument[1]);
}

// Upper-casing comes before the mask, so 0xE1 ends as 'a', not 'A'. The result stays within
// 0..127.
unsigned char flagIndex(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const unsigned char upper =
      (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte;
  // The mask is deliberate: byte 0xBF switches on '?' like the '?' itself.
  return upper & 0x7F;
}

}  // namespace

bool CommandLine::wantsUsage() const {
  return flagTable['?'] || positionalCount > kMaxPositionals;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!isFlagArgument(argument)) {
      ++line.positionalCount;
      continue;
    }
    for (const char* c = argument; *c != '\0'; ++c) {
      line.flagTable[flagIndex(*c)] = true;
    }
  }
  return line;
}

void printUsage(const char* programName, Output& out) {
  const std::string_view name(programName);
  out.write(name);
  out.write("  Version ");
  out.write(kCrpnVersion);
  out.write("\nAnwendung: ");
  out.write(name);
  out.write(" [-Flags]\n  Flags: v = Testausdrucke\n");
}

}  // namespace crpn
