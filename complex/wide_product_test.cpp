// SPDX-License-Identifier: MIT
#include "complex/wide_product.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace crpn {

namespace {

bool operator==(WideProduct a, WideProduct b) {
  return a.high == b.high && a.low == b.low;
}

// The halves' way is the only one on 32-bit machines; here it is checked
// where its carries matter, and against the 128-bit integer where there is
// one.
TEST(WideProduct, HalvesGiveTheFullProduct) {
  constexpr std::uint64_t kMax = ~std::uint64_t{0};
  struct Case {
    std::uint64_t a, b;
    WideProduct expected;
  } const cases[] = {
      {0, kMax, {0, 0}},
      {kMax, 1, {0, kMax}},
      {kMax, kMax, {kMax - 1, 1}},
      {1ULL << 32, 1ULL << 32, {1, 0}},
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
      {0xFFFFFFFF00000000, 0xFFFFFFFF, {0xFFFFFFFE, 0x0000000100000000}},
      {0x8000000000000000, 0xCCCCCCCCCCCCCCCC, {0x6666666666666666, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(wideProductByHalves(c.a, c.b) == c.expected) << c.a << c.b;
    EXPECT_TRUE(wideProduct(c.a, c.b) == c.expected) << c.a << c.b;
  }
  std::mt19937_64 random(64);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  for (int i = 0; i < 100000; ++i) {
    // Random lengths, so that short halves and carries both come up.
    const std::uint64_t a = random() >> (random() % 64);
    const std::uint64_t b = random() >> (random() % 64);
    ASSERT_TRUE(wideProductByHalves(a, b) == wideProduct(a, b)) << a << b;
  }
}

}  // namespace

}  // namespace crpn
