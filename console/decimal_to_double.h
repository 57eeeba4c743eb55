// The double nearest to a decimal w * 10^q, for number entry: computed
// exactly, or refused, in the cases a few integer or floating-point
// operations can decide, so that the slower general conversion is left
// only the rest.
#ifndef CRPN_CONSOLE_DECIMAL_TO_DOUBLE_H_
#define CRPN_CONSOLE_DECIMAL_TO_DOUBLE_H_

#include <cstdint>

// Eisel and Lemire's 128-bit product: sets `value` to the double nearest
// to w * 10^q (w != 0), rounded to nearest-even as strtod rounds, and
// returns true; or returns false, leaving `value` alone, for a result
// that is subnormal, zero or out of range, and for the rare products too
// close to a rounding boundary to decide.
bool decimalToDoubleByProduct(std::uint64_t w, int q, double& value);

// The same for any w, with the commonest case first. Inline: number entry
// calls it for nearly every number.
inline bool decimalToDouble(std::uint64_t w, int q, double& value) {
  // Exact powers of ten as doubles: every one up to 10^22 is.
  static constexpr double kExactPowersOfTen[] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLargestExactPower = 22;
  constexpr std::uint64_t kLargestExactInteger = 1ULL << 53;
  // When w and 10^|q| are both exact doubles, one IEEE multiplication or
  // division rounds the exact result correctly (Clinger's case).
  if (w <= kLargestExactInteger && q >= -kLargestExactPower &&
      q <= kLargestExactPower) {
    const auto digits = static_cast<double>(w);
    value =
        q < 0 ? digits / kExactPowersOfTen[-q] : digits * kExactPowersOfTen[q];
    return true;
  }
  if (w == 0) {
    value = 0.0;
    return true;
  }
  return decimalToDoubleByProduct(w, q, value);
}

#endif  // CRPN_CONSOLE_DECIMAL_TO_DOUBLE_H_
