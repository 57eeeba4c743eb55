// SPDX-License-Identifier: MIT
// Writes a deterministic mixed script for throughput measurements: about
// 45% numbers (half of them complex), the rest operators and commands, with
// small integer exponents and degrees before "pow" and "rt". The hard mix
// makes every number one of the forms where number entry and the display
// leave their fast paths or come close to their edges: long mantissas,
// huge, tiny and subnormal values, hex floats, dangling exponents, odd
// separators, values that round across a power of ten, and divisions that
// give infinities and NaNs of both signs. The roots mix spends its time in
// the math library, as root finding does: each number is followed by "rt"
// with a degree from 2 to 9 and a few of "ne", "sqrt", "cbrt", "pow",
// "exp", "eu" and "ue". The numbers mix is numbers only, for checking
// number entry and the display against another build: the hard mix's
// numbers, and random doubles written with 1 to 17 digits or in hex.
//
//   generate_script TOKENS [SEED [hard|roots|numbers]] > script.txt
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// What a command needs in x before it, beyond the running stack.
enum class Operand { kAny, kExponent, kDegree };

struct Command {
  const char* name;
  Operand operand;
};

constexpr Command kCommands[] = {
    {"+", Operand::kAny},        {"-", Operand::kAny},
    {"*", Operand::kAny},        {"/", Operand::kAny},
    {"x", Operand::kAny},        {"push", Operand::kAny},
    {"pop", Operand::kAny},      {"eu", Operand::kAny},
    {"ue", Operand::kAny},       {"exp", Operand::kAny},
    {"pow", Operand::kExponent}, {"sqrt", Operand::kAny},
    {"cbrt", Operand::kAny},     {"rt", Operand::kDegree},
    {"ne", Operand::kAny},
};
constexpr int kCommandCount = sizeof kCommands / sizeof kCommands[0];

class Script {
 public:
  enum class Mix { kOrdinary, kHard, kRoots, kNumbers };

  Script(long tokens, std::uint64_t seed, Mix mix)
      : left_(tokens), mix_(mix), random_(seed) {}

  void write() {
    if (mix_ == Mix::kRoots) return writeRoots();
    if (mix_ == Mix::kNumbers) return writeNumbers();
    while (left_ > 0) {
      // Raw engine output only: the engine's sequence is fixed by the
      // standard, while the library's distributions are not.
      if (random_() % 100 < 38) {
        if (mix_ == Mix::kHard) {
          hardNumber();
        } else {
          number();
        }
      } else {
        const Command& command = kCommands[random_() % kCommandCount];
        if (command.operand != Operand::kAny) {
          smallInteger(command.operand == Operand::kDegree);
        }
        emit(command.name);
      }
    }
    std::putchar('\n');
  }

 private:
  void number() {
    // Hundredths from -100 to 100, printed exactly.
    const double re = static_cast<double>(random_() % 20001) / 100 - 100;
    char text[64];
    if (random_() % 2 == 0) {
      static_cast<void>(std::snprintf(text, sizeof text, "%.2f", re));
    } else {
      const double im = static_cast<double>(random_() % 20001) / 100 - 100;
      static_cast<void>(std::snprintf(text, sizeof text, "%.2f%+.2fi", re, im));
    }
    emit(text);
  }

  void hardNumber() {
    static constexpr const char* kFixed[] = {"0 0 /",
                                             "1 0 /",
                                             "-1 0 /",
                                             "1e308 1e308 *",
                                             "0x1p-1074",
                                             "5e-324",
                                             "2.4703282292062328e-324",
                                             "1.7976931348623157e308",
                                             "1e309",
                                             "1e",
                                             "1e+",
                                             "1e5e3",
                                             "3-i",
                                             "2+i",
                                             "5-",
                                             "1--2i",
                                             ".",
                                             "-.",
                                             "0.1.2",
                                             "999999.5",
                                             "9999995",
                                             "1234565",
                                             "0.00001234565",
                                             "99999.95",
                                             "1,5",
                                             "5*3",
                                             "0x1.8p3+0x10i",
                                             "-0x.8p1",
                                             "1e-5-1e-05i"};
    char text[96];
    switch (random_() % 4) {
      case 0:
        emit(kFixed[random_() % (sizeof kFixed / sizeof kFixed[0])]);
        return;
      case 1: {  // 20 to 30 significant digits, any exponent
        int n = 0;
        const int digits = 20 + static_cast<int>(random_() % 11);
        if (random_() % 2 == 0) text[n++] = '-';
        for (int i = 0; i < digits; ++i) {
          text[n++] = static_cast<char>('0' + random_() % 10);
          if (i == 0) text[n++] = '.';
        }
        static_cast<void>(
            std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n),
                          "e%d", static_cast<int>(random_() % 640) - 330));
        break;
      }
      case 2: {  // shortest round-trip texts of arbitrary bit patterns
        std::uint64_t bits[2] = {random_(), random_()};
        double parts[2];
        std::memcpy(parts, bits, sizeof parts);
        static_cast<void>(std::snprintf(text, sizeof text, "%.17g%+.17gi",
                                        std::fabs(parts[0]), parts[1]));
        if (text[0] == 'n' || text[0] == 'i') return emit("0x1p1023");
        break;
      }
      default: {  // six-digit edges: x.xxxxx5 at every scale
        static_cast<void>(std::snprintf(text, sizeof text, "%d.%05d5e%d",
                                        1 + static_cast<int>(random_() % 9),
                                        static_cast<int>(random_() % 100000),
                                        static_cast<int>(random_() % 40) - 20));
        break;
      }
    }
    emit(text);
  }

  void writeRoots() {
    static constexpr const char* kAfterRoot[] = {
        "ne", "ne", "ne", "sqrt", "cbrt", "eu", "ue", "exp", "pow"};
    static constexpr const char* kBetween[] = {"+", "-",   "*",   "/",
                                               "x", "pop", "push"};
    while (left_ > 0) {
      number();
      char degree[4];
      static_cast<void>(std::snprintf(degree, sizeof degree, "%d",
                                      2 + static_cast<int>(random_() % 8)));
      emit(degree);
      emit("rt");
      for (int i = 1 + static_cast<int>(random_() % 6); i > 0; --i) {
        const char* command = kAfterRoot[random_() % 9];
        if (std::strcmp(command, "pow") == 0) smallInteger(false);
        emit(command);
      }
      if (random_() % 2 == 0) emit(kBetween[random_() % 7]);
    }
    std::putchar('\n');
  }

  void writeNumbers() {
    while (left_ > 0) {
      if (random_() % 2 == 0) {
        hardNumber();
        continue;
      }
      std::uint64_t bits[2] = {random_(), random_()};
      double parts[2];
      std::memcpy(parts, bits, sizeof parts);
      parts[0] = std::fabs(parts[0]);
      if (!std::isfinite(parts[0]) || !std::isfinite(parts[1])) continue;
      const int digits = 1 + static_cast<int>(random_() % 17);
      char text[96];
      switch (random_() % 3) {
        case 0:
          static_cast<void>(
              std::snprintf(text, sizeof text, "%.*g", digits, parts[0]));
          break;
        case 1:
          static_cast<void>(std::snprintf(text, sizeof text, "%.*e%+.*gi",
                                          digits, parts[0], digits, parts[1]));
          break;
        default:
          static_cast<void>(
              std::snprintf(text, sizeof text, "%a%+ai", parts[0], parts[1]));
          break;
      }
      emit(text);
    }
    std::putchar('\n');
  }

  void smallInteger(bool degree) {
    char text[8];
    // Degrees from -3 to 5 (0 included); exponents from 0 to 4.
    const int value = degree ? static_cast<int>(random_() % 9) - 3
                             : static_cast<int>(random_() % 5);
    static_cast<void>(std::snprintf(text, sizeof text, "%d", value));
    emit(text);
  }

  void emit(const char* token) {
    if (left_ <= 0) return;
    // Write errors are caught once, at the end.
    static_cast<void>(std::fputs(token, stdout));
    --left_;
    std::putchar(++onLine_ % 8 == 0 ? '\n' : ' ');
  }

  long left_;
  Mix mix_;
  long onLine_ = 0;
  std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
  Script::Mix mix = Script::Mix::kOrdinary;
  if (argc == 4 && std::strcmp(argv[3], "hard") == 0) mix = Script::Mix::kHard;
  if (argc == 4 && std::strcmp(argv[3], "roots") == 0) {
    mix = Script::Mix::kRoots;
  }
  if (argc == 4 && std::strcmp(argv[3], "numbers") == 0) {
    mix = Script::Mix::kNumbers;
  }
  if (argc < 2 || argc > 4 || (argc == 4 && mix == Script::Mix::kOrdinary)) {
    static_cast<void>(std::fputs(
        "usage: generate_script TOKENS [SEED [hard|roots|numbers]]\n", stderr));
    return 2;
  }
  const long tokens = std::strtol(argv[1], nullptr, 10);
  const std::uint64_t seed =
      argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
  Script(tokens, seed, mix).write();
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
