// SPDX-License-Identifier: MIT
#include "console/number_entry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace crpn {

namespace {

// Counts past the ten differences that are printed, so the final check still sees the full number.
int mismatches = 0;

void check(const std::string& token) {
  const Complex fast = scanNumber(token);
  const Complex scanned = scanNumberByRuntime(token);
  // The increment runs only when the two readings differ, and it must stay left of the limit test
  // so that later differences are counted too. Hexfloat prints doubles exactly, so values one bit
  // apart look different in the message.
  if (!sameBits(fast, scanned) && ++mismatches <= 10) {
    ADD_FAILURE() << "token \"" << token << "\": " << std::hexfloat << fast.re
                  << ", " << fast.im << " instead of " << scanned.re << ", "
                  << scanned.im;
  }
}

// The expected texts are written out here, so this test does not depend on the runtime scan. In
// "1--2i" the first '-' is the separator and negates the -2 that follows, giving 1+2i. In "0.1.2"
// the second point is the separator, and in "1e5e3" the second 'e' is.
TEST(NumberEntry, EntersWhatTheRuntimeScanReads) {
  struct Case {
    const char* token;
    // The value as text() prints it: a negative imaginary zero appears as "+-0i", as for "5-",
    // where the missing imaginary part is zero and the '-' negates it.
    const char* entered;
  } const cases[] = {
      {"12.345+6.78i", "12.345+6.78i"},
      {"5-3i", "5-3i"},
      {"-2.5", "-2.5+0i"},
      {"5i", "5+0i"},
      {"5-", "5+-0i"},
      {"1,5", "1+5i"},
      {"5*3", "5+3i"},
      {"1e3", "1000+0i"},
      {"1e-3+2i", "0.001+2i"},
      {"1--2i", "1+2i"},
      {"0.1.2", "0.1+2i"},
      {".", "0+0i"},
      {"-.", "0+0i"},
      {"-.5", "-0.5+0i"},
      {"0x1p3", "8+0i"},
      {"1e400", "inf+0i"},
      {"1e", "1+0i"},
      {"0+1i", "0+1i"},
      {"3-i", "3+-0i"},
      {"2+i", "2+0i"},
      {"1e5e3", "100000+3i"},
      {"7\xE9"
       "2",
       "7+2i"},  // a byte above 0x7F is a separator like any other
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(scanNumber(c.token)), c.entered) << c.token;
  }
}

// Tokens built from the pieces where a scan and a plain decimal parser
// part ways: signs, exponent edges, dangling exponents, long mantissas,
// leading zeros, hex, inf and nan spellings, subnormals, overflow.
TEST(NumberEntry, ReaderAgreesWithTheScanOnAdversarialTokens) {
  mismatches = 0;
  // Each entry serves as both real and imaginary part. The longest has 456 characters, so two of
  // them with a separator and a tail of two characters each make 916, within the 1023 that
  // scanNumber accepts. Keep to that limit when adding longer entries.
  const std::vector<std::string> numbers = {
      "0",
      "-0",
      "00",
      "007",
      "1",
      "-1",
      "12.345",
      "5.",
      ".5",
      "-.5",
      ".",
      "-.",
      "-",
      "+",
      "1e",
      "1e+",
      "1e-",
      "1E5",
      "1e+5",
      "1e-5",
      "1.e5",
      ".e5",
      "1e5e",
      "1e0000000000000000000000000000005",
      "1e-307",
      "2e-308",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "2.2250738585072011e-308",
      "1e-400",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.7976931348623159e308",
      "1e309",
      "123456789012345678901234567890",
      "0.000000000000000000000000000001",
      "0.00000000123456789012345678901",
      "00000000000000000000123.456",
      "000000001234567890123456789",
      "12345678.87654321",
      "1234567890123456789",
      "12345678901234567890",
      "9007199254740993",
      "9007199254740992.5",
      // Exactly halfway between two doubles, and just above halfway far
      // past the digits that fit in 64 bits: the library's slow path.
      "1.00000000000000011102230246251565404236316680908203125",
      "1.00000000000000011102230246251565404236316680908203125" +
          std::string(400, '0') + "1",
      "9007199254740993.0000000000000000000001",
      "0x1p3",
      "0X1P-2",
      "0x",
      "0x.8",
      "inf",
      "-inf",
      "INFINITY",
      "nan",
      "NaN(123)",
      "i",
      "e5",
      "1x",
      "-0x10",
      "0xg",
      "0x1p",
      "0x1p+",
      "0x.",
      "0x.p3",
      "0x1.p3",
      "0x1.8p1",
      "0x1e",
      "0xp3",
      "0x-1",
      "0x1.fffffffffffff8p0",
      "0x1.000000000000080000000001p0",
      "0x1p-1074",
      "0x1p-1075",
      "0x1.8p-1074",
      "0x1.fffffffffffff8p1023",
      "0x1p99999999999999999999",
      "0x1p-99999999999999999999",
      "0x.00000000000000000000000000000000000001p0",
      "0x" + std::string(300, '0') + "1p3",
      "00x1",
      "infi",
      "infin",
      "infinity",
      "Infinit",
      "nan(",
      "nanq",
      "1e99999999999999999999",
      "1e-99999999999999999999",
      "0.0e99999999999999999999",
      "+.5",
      "+-1",
  };
  // The empty separator runs the two fields together, so "1" and "1e5" become "11e5". With a
  // two-character one, the second character is left as a sign for the imaginary part.
  const std::vector<std::string> separators = {
      "",  "+", "-",    "i",    ",",  "*",  "e", "E",
      "x", ".", "\x80", "\xFF", "+-", "--", "++"};
  // A tail may extend the second number instead of following it: "x" turns "0" into "0x", and "e+"
  // leaves an exponent without digits.
  const std::vector<std::string> tails = {"", "i", "e", "e+", "x", ".5", "z"};
  for (const std::string& re : numbers) {
    for (const std::string& separator : separators) {
      for (const std::string& im : numbers) {
        for (const std::string& tail : tails) check(re + separator + im + tail);
      }
    }
  }
  // Every byte as the separator.
  for (int c = 1; c < 256; ++c) {
    // Starts at 1 because a token holds no NUL. Digits are included and lengthen the real part:
    // '5' gives "1.552.5i", read as 1.552, the separator '.', then 5.
    const char byte = static_cast<char>(c);
    check(std::string("1.5") + byte + "2.5i");
    // Braces make a string of these two characters; parentheses would select the constructor
    // taking a count and a character.
    check(std::string{'7', byte});
  }
  EXPECT_EQ(mismatches, 0);
}

// Mantissas whose digits alone are far out of range, hundreds of zeros
// after the point or hundreds of digits before it, with every exponent
// that brings the value back to a power of `targets` (inside the range, at
// its edges, past either end). Where the library reports a value out of
// range, the reader decides between zero and infinity by a power counted
// from the digits, so one zero or digit counted wrongly gives one for the
// other.
TEST(NumberEntry, ReaderAgreesWithTheScanOnLongMantissasAcrossTheRange) {
  mismatches = 0;
  struct Mantissa {
    std::string text;
    int power;  // of the first significant digit, in the exponent's base
  };
  const auto across = [](const std::vector<Mantissa>& mantissas,
                         const std::vector<int>& targets, char marker) {
    for (const Mantissa& mantissa : mantissas) {
      for (const int target : targets) {
        const std::string field =
            mantissa.text + marker + std::to_string(target - mantissa.power);
        if (field.size() > 1000) continue;  // a token holds at most 1023
        check(field);
        check("-" + field + "+1i");
        check("1-" + field + "i");
      }
    }
  };
  const auto repeated = [](int count, const char* digits) {
    std::string text;
    for (int i = 0; i < count; ++i) text += digits[i % std::strlen(digits)];
    return text;
  };
  std::vector<Mantissa> decimals;
  std::vector<Mantissa> hex;
  for (const int n : {1, 20, 310, 330, 400, 700, 990}) {
    const std::string zeros(n, '0');
    decimals.push_back({"0." + zeros + "1", -n - 1});
    decimals.push_back({"." + zeros + "123456789", -n - 1});
    decimals.push_back({zeros + "." + zeros + "7", -n - 1});
    decimals.push_back({zeros + "5", 0});
    decimals.push_back({"1" + zeros, n});
    decimals.push_back({repeated(n, "9876543210"), n - 1});
    const int half = (n + 1) / 2;
    decimals.push_back(
        {repeated(half, "31415") + "." + repeated(half, "92653"), half - 1});
    hex.push_back({"0x0." + zeros + "1", -4 * n - 4});
    hex.push_back({"0x" + zeros + ".f", -1});
    hex.push_back({"0x1" + zeros, 4 * n});
    hex.push_back({"0x" + repeated(n, "fedcba9876543210"), 4 * n - 1});
  }
  across(decimals,
         {-2000, -400, -325, -324, -323, -308, -1, 0, 1, 308, 309, 400, 2000},
         'e');
  across(hex, {-4000, -1100, -1075, -1074, -1022, 0, 1023, 1024, 1100, 4000},
         'p');
  EXPECT_EQ(mismatches, 0);
}

// Every part is optional, so the result can be empty, a lone "-" or ".", or an exponent with no
// mantissa.
std::string randomDecimal(std::mt19937_64& random) {
  static constexpr char kDigits[] = "0123456789";
  std::string decimal;
  if (random() % 3 == 0) decimal += '-';
  const int whole = static_cast<int>(random() % 20);
  for (int i = 0; i < whole; ++i) decimal += kDigits[random() % 10];
  if (random() % 2 == 0) {
    decimal += '.';
    const int fraction = static_cast<int>(random() % 32);
    for (int i = 0; i < fraction; ++i) decimal += kDigits[random() % 10];
  }
  if (random() % 3 == 0) {
    decimal += "eE"[random() % 2];
    if (random() % 2 == 0) decimal += "+-"[random() % 2];
    // Zero digits leave a dangling "e" or "e+"; three reach 999, far outside the range of a double
    // in either direction.
    const int exponent = static_cast<int>(random() % 4);
    for (int i = 0; i < exponent; ++i) decimal += kDigits[random() % 10];
  }
  return decimal;
}

// A hex float, or an infinity or NaN spelling, with random cuts and cases.
std::string randomOther(std::mt19937_64& random) {
  static constexpr char kHex[] = "0123456789abcdefABCDEF";
  std::string field;
  if (random() % 3 == 0) field += "+-"[random() % 2];
  if (random() % 4 == 0) {
    static const char* const kWords[] = {"inf", "INFINITY", "Infinity", "nan",
                                         "NaN", "infinit",  "na",       "i"};
    // Cut spellings such as "infinit" and "na" test where a partly matched word stops.
    field += kWords[random() % 8];
    return field;
  }
  field += random() % 2 == 0 ? "0x" : "0X";
  // Up to 17 hex digits, one more than 64 bits hold.
  const int whole = static_cast<int>(random() % 18);
  for (int i = 0; i < whole; ++i) field += kHex[random() % 22];
  if (random() % 2 == 0) {
    field += '.';
    const int fraction = static_cast<int>(random() % 18);
    for (int i = 0; i < fraction; ++i) field += kHex[random() % 22];
  }
  if (random() % 2 == 0) {
    field += "pP"[random() % 2];
    if (random() % 2 == 0) field += "+-"[random() % 2];
    const int exponent = static_cast<int>(random() % 5);
    for (int i = 0; i < exponent; ++i) field += "0123456789"[random() % 10];
  }
  return field;
}

TEST(NumberEntry, ReaderAgreesWithTheScanOnRandomHexAndWords) {
  mismatches = 0;
  // The fixed seed gives the same tokens on every run, so a reported mismatch can be repeated.
  std::mt19937_64 random(47);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  static constexpr char kSeparators[] = "+-i,*pPxX.";
  for (int i = 0; i < 200000; ++i) {
    std::string token = random() % 2 == 0 ? randomOther(random) : "1";
    // Only the first field loses its plus sign; the imaginary one may keep it. Reading token[0] is
    // valid because randomOther returns at least a word or the "0x" prefix.
    if (token[0] == '+') token.erase(0, 1);
    if (random() % 2 == 0) {
      // The size includes the terminating NUL, which is left out because a token must not contain
      // one.
      token += kSeparators[random() % (sizeof kSeparators - 1)];
      token += randomOther(random);
      if (random() % 2 == 0) token += 'i';
    }
    check(token);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberEntry, ReaderAgreesWithTheScanOnRandomTokens) {
  mismatches = 0;
  std::mt19937_64 random(31);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  static constexpr char kSeparators[] = "+-i,*eE.x/ ";
  for (int i = 0; i < 300000; ++i) {
    std::string token = randomDecimal(random);
    if (random() % 2 == 0) {
      // Subtracting 2 leaves out both the terminating NUL and the space before it, since white
      // space would end a token.
      token += kSeparators[random() % (sizeof kSeparators - 2)];
      token += randomDecimal(random);
      if (random() % 2 == 0) token += 'i';
    }
    check(token);
    // A random double's shortest text, as scripts written by programs hold.
    const auto v = std::bit_cast<double>(random());
    // Each number takes at most 24 characters at 17 significant digits, so two with a separator
    // need 49 and the NUL.
    char printed[64];
    // The second number keeps its own sign, so a negative value puts "+-" or "--" in the middle.
    // Its precision runs through 0 to 17.
    static_cast<void>(std::snprintf(printed, sizeof printed, "%.17g%c%.*g", v,
                                    "+-"[i % 2], i % 18, v * 0.5));
    check(printed);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace

}  // namespace crpn
