#include "console/decimal_to_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Outcome {
  int decided = 0;
  int refused = 0;
  int wrong = 0;
};

// Compares decimalToDouble with strtod on w * 10^q, bit for bit, where it
// decides.
void check(std::uint64_t w, int q, Outcome& outcome) {
  double value = -1.0;
  if (!decimalToDouble(w, q, value)) {
    ++outcome.refused;
    return;
  }
  ++outcome.decided;
  char text[48];
  static_cast<void>(std::snprintf(text, sizeof text, "%llue%d",
                                  static_cast<unsigned long long>(w), q));
  const double expected = std::strtod(text, nullptr);
  if (std::bit_cast<std::uint64_t>(value) !=
          std::bit_cast<std::uint64_t>(expected) &&
      ++outcome.wrong <= 10) {
    ADD_FAILURE() << text << ": " << std::hexfloat << value << " instead of "
                  << expected;
  }
}

// Every exponent the table covers and some past it, with mantissas of
// every length: random ones, and those at the edges of the 64 and 53
// bits.
TEST(DecimalToDouble, AgreesWithStrtodAtEveryPowerOfTen) {
  std::mt19937_64 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  const std::vector<std::uint64_t> edges = {
      1,
      9,
      10,
      (1ULL << 53) - 1,
      1ULL << 53,
      (1ULL << 53) + 1,
      (1ULL << 54) + 1,
      10000000000000000000ULL,
      9999999999999999999ULL,
      ~0ULL,
  };
  Outcome outcome;
  for (int q = -360; q <= 330; ++q) {
    for (const std::uint64_t w : edges) check(w, q, outcome);
    for (int i = 0; i < 300; ++i) {
      check(random() >> (random() % 64), q, outcome);
    }
  }
  EXPECT_EQ(outcome.wrong, 0);
  // The fast path is worth having only if it decides nearly always.
  EXPECT_LT(outcome.refused, outcome.decided / 4);
}

// Exact halves between two neighbouring doubles must round to even; the
// 128-bit product cannot see them, so it has to refuse rather than
// guess.
TEST(DecimalToDouble, ExactHalvesRoundToEvenOrAreRefused) {
  std::mt19937_64 random(11);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  Outcome outcome;
  for (int i = 0; i < 20000; ++i) {
    // An odd 54-bit integer lies halfway between two 53-bit ones.
    const std::uint64_t odd = (1ULL << 53) | random() >> 11 | 1;
    const int shift = static_cast<int>(random() % 11);
    check(odd << shift, 0, outcome);
    // Times 5^k and divided by 10^k, still the same half.
    std::uint64_t scaled = odd;
    for (int k = 1; k <= 4; ++k) {
      scaled *= 5;
      check(scaled, -k, outcome);
    }
  }
  EXPECT_EQ(outcome.wrong, 0);
}

}  // namespace
