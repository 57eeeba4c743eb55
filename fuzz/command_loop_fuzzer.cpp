// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the command loop as its standard input. The
// sanitizers report any memory fault or undefined behaviour; the checks
// below report output the loop must never produce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/command_loop.h"
#include "tests/support/memory_io.h"

namespace crpn {
namespace {

// Keeps only what the checks need, so that huge outputs cost no memory.
class CheckingOutput : public OutputSink {
 public:
  bool write(std::string_view bytes) override {
    for (char c : bytes) {
      // Every byte the loop writes is printable ASCII or a line break.
      if (c != '\n' && (c < ' ' || c > '~')) std::abort();
    }
    if (!bytes.empty()) last_ = bytes.back();
    return true;
  }
  char last() const { return last_; }

 private:
  char last_ = '\0';
};

}  // namespace
}  // namespace crpn

// The entry point libFuzzer calls, named as it requires.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // Small chunks make token boundaries fall across reads.
  const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 64;
  crpn::MemoryInput input(
      std::string_view(reinterpret_cast<const char*>(data), size), chunk);
  crpn::CheckingOutput output;
  if (crpn::runCommandLoop(input, output) != 0) std::abort();
  // The run ends after a prompt ("quit"/"exit") or after the line break
  // that follows the last prompt at end of input.
  if (output.last() != ' ' && output.last() != '\n') std::abort();
  return 0;
}
