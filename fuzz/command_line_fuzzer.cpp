// SPDX-License-Identifier: MIT
// Feeds arbitrary argument vectors to the command-line scan and the start of
// the program: the input is split at NUL bytes into the arguments after the
// program name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_line.h"
#include "console/program.h"
#include "tests/support/memory_io.h"

// The entry point libFuzzer calls, named as it requires.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::vector<std::string> arguments{"crpn"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0) arguments.push_back(current);

  std::vector<const char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());

  const crpn::CommandLine line = crpn::parseCommandLine(argc, argv.data());
  if (line.positionalCount < 0 || line.positionalCount > argc - 1) std::abort();

  crpn::MemoryInput noInput("");
  crpn::NullOutput output;
  if (crpn::runProgram(argc, argv.data(), noInput, output) != 0) std::abort();
  return 0;
}
