// Writes a deterministic mixed script for throughput measurements: about
// 45% numbers (half of them complex), the rest operators and commands, with
// small integer exponents and degrees before "pow" and "rt".
//
//   generate_script TOKENS [SEED] > script.txt
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
  Script(long tokens, std::uint64_t seed) : left_(tokens), random_(seed) {}

  void write() {
    while (left_ > 0) {
      // Raw engine output only: the engine's sequence is fixed by the
      // standard, while the library's distributions are not.
      if (random_() % 100 < 38) {
        number();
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
  long onLine_ = 0;
  std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    static_cast<void>(
        std::fputs("usage: generate_script TOKENS [SEED]\n", stderr));
    return 2;
  }
  const long tokens = std::strtol(argv[1], nullptr, 10);
  const std::uint64_t seed =
      argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
  Script(tokens, seed).write();
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
