// SPDX-License-Identifier: MIT
// The proofs about the table of powers of ten, checked once by the
// compiler.
#include "complex/powers_of_ten.h"

#include <cstddef>

namespace crpn {

namespace {

constexpr powers_of_ten_detail::PowerTable kPowerTable =
    powers_of_ten_detail::makePowerTable();

constexpr bool exponentsMatchTheFormula() {
  for (int q = kSmallestPower; q <= kLargestPower; ++q) {
    if (kPowerTable.exponents[static_cast<std::size_t>(q - kSmallestPower)] !=
        binaryExponentOfPowerOfTen(q)) {
      return false;
    }
  }
  return true;
}
static_assert(exponentsMatchTheFormula());
// Entries checked against an independent computation, at the ends and
// around where 5^q outgrows 64 bits.
static_assert(powerOfTen(-303) == 0xAF8E5410288E1B6F);
static_assert(powerOfTen(-28) == 0xFD87B5F28300CA0D);
static_assert(powerOfTen(-1) == 0xCCCCCCCCCCCCCCCC);
static_assert(powerOfTen(0) == 0x8000000000000000);
static_assert(powerOfTen(1) == 0xA000000000000000);
static_assert(powerOfTen(27) == 0xCECB8F27F4200F3A);
static_assert(powerOfTen(28) == 0x813F3978F8940984);
static_assert(powerOfTen(308) == 0x8E679C2F5E44FF8F);
static_assert(powerOfTen(329) == 0xF13E34AABB430A15);

}  // namespace

}  // namespace crpn
