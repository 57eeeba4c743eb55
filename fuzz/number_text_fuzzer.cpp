// SPDX-License-Identifier: MIT
// The two fast paths against the C runtime they must equal byte for byte:
// the text of a double (the first eight bytes as its bits) against
// snprintf("%lg"), and number entry (the bytes up to the first white space
// or NUL, as a token) against sscanf("%lf%c%lf"). Any difference aborts.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "complex/double_text.h"
#include "console/number_entry.h"
#include "tests/support/test_support.h"

namespace crpn {
namespace {

void checkText(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return;
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, sizeof bits);
  const auto value = std::bit_cast<double>(bits);
  char fast[kDoubleTextRoom];
  const std::string_view fastText(
      fast, static_cast<std::size_t>(writeDoubleText(value, fast) - fast));
  if (fastText != printfText(value)) std::abort();
}

void checkEntry(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A token as the reader hands it over: no white space, no NUL, at most
  // 1023 characters.
  const std::string_view token = bytes.substr(
      0, std::min<std::size_t>(
             bytes.find_first_of(std::string_view(" \t\n\v\f\r\0", 7)), 1023));
  const Complex fast = scanNumber(token);
  const Complex scanned = scanNumberByRuntime(token);
  if (!sameBits(fast, scanned)) std::abort();
}

}  // namespace
}  // namespace crpn

// The entry point libFuzzer calls, named as it requires.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  crpn::checkText(data, size);
  crpn::checkEntry(data, size);
  return 0;
}
