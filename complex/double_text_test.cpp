// SPDX-License-Identifier: MIT
#include "complex/double_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace crpn {

namespace {

std::string fast(double v) {
  char out[kDoubleTextRoom];
  return {out, writeDoubleText(v, out)};
}

// Values next to v: a few representable neighbours on either side.
void addNeighbours(double v, std::vector<double>& values) {
  double below = v;
  double above = v;
  for (int i = 0; i < 3; ++i) {
    below = std::nextafter(below, -INFINITY);
    above = std::nextafter(above, INFINITY);
    values.push_back(below);
    values.push_back(above);
  }
  values.push_back(v);
}

// The families where a six-digit formatter goes wrong: signed zeros and
// NaNs, infinities, subnormals, the ends of the range, powers of ten and
// the fixed/exponent boundaries, values that round up across a power of
// ten (999999.5), exact ties between two six-digit results, and integers.
std::vector<double> edgeValues() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {
      0.0,
      -0.0,
      kInf,
      -kInf,
      std::numeric_limits<double>::quiet_NaN(),
      -std::numeric_limits<double>::quiet_NaN(),
      std::bit_cast<double>(0x7FF0000000000001ULL),  // a signalling NaN
      std::bit_cast<double>(0xFFF8000000000123ULL),  // negative, payload
      std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::max(),
  };
  for (int e = -324; e <= 308; ++e) {
    const double power = std::pow(10.0, e);
    addNeighbours(power, values);
    // 9.999995 * 10^e rounds up to the next power of ten, 1.000005 to even
    // or away; both sit on the edge of the rounding.
    addNeighbours(9.999995 * power, values);
    addNeighbours(1.000005 * power, values);
    addNeighbours(1.234565 * power, values);
  }
  for (int e = -1074; e <= 1023; ++e) addNeighbours(std::ldexp(1.0, e), values);
  // Exact ties: integers and binary fractions with a 5 in the 7th digit.
  for (double v : {1234565.0, 1234575.0, 9999995.0, 1000005.0, 100000.5,
                   999999.5, 99999.95, 0.1234565, 2.5, 0.00001234565}) {
    addNeighbours(v, values);
  }
  for (std::int64_t i = 1; i < 3000000; i += 7) {
    values.push_back(static_cast<double>(i));
    values.push_back(static_cast<double>(i) / 2);
    values.push_back(static_cast<double>(i) / 1024);
  }
  // The generated scripts' numbers: hundredths.
  for (int i = -20000; i <= 20000; ++i) values.push_back(i / 100.0);
  // A geometric sweep through 14 decades, a step of a few units in the
  // seventh digit.
  double v = 1e-6;
  for (int i = 0; i < 870000; ++i) values.push_back(v *= 1.0000371);
  return values;
}

TEST(DoubleText, MatchesPrintfOnEdgeFamilies) {
  int failures = 0;
  for (const double v : edgeValues()) {
    for (const double signed_ : {v, -v}) {
      const std::string expected = printfText(signed_);
      if (fast(signed_) != expected && ++failures <= 10) {
        ADD_FAILURE() << std::hexfloat << signed_ << ": " << fast(signed_)
                      << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(DoubleText, MatchesPrintfOnRandomBitPatterns) {
  std::mt19937_64 random(1222);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  int failures = 0;
  for (int i = 0; i < 2000000; ++i) {
    std::uint64_t bits = random();
    // Half of them with exponents near 1, where ordinary values lie.
    if (i % 2 == 1)
      bits = (bits & 0x800FFFFFFFFFFFFFULL) |
             ((1023ULL - 60 + (bits >> 52) % 120) << 52);
    const auto v = std::bit_cast<double>(bits);
    const std::string expected = printfText(v);
    if (fast(v) != expected && ++failures <= 10) {
      ADD_FAILURE() << std::hexfloat << v << ": " << fast(v) << " instead of "
                    << expected;
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace

}  // namespace crpn
