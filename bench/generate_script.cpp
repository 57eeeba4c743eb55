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
    {"+", Operand::kAny},         {"-", Operand::kAny},
    {"*", Operand::kAny},         {"/", Operand::kAny},
    {"x", Operand::kAny},         {"push", Operand::kAny},
    {"pop", Operand::kAny},       {"eu", Operand::kAny},
    {"ue", Operand::kAny},        {"exp", Operand::kAny},
    {"pow", Operand::kExponent},  {"sqrt", Operand::kAny},
    {"cbrt", Operand::kAny},      {"rt", Operand::kDegree},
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
    char text[64];
    const long re = static_cast<long>(random_() % 20001) - 10000;
    if (random_() % 2 == 0) {
      std::snprintf(text, sizeof text, "%ld.%02ld", re / 100, std::labs(re % 100));
    } else {
      const long im = static_cast<long>(random_() % 20001) - 10000;
      std::snprintf(text, sizeof text, "%ld.%02ld%c%ld.%02ldi", re / 100,
                    std::labs(re % 100), im < 0 ? '-' : '+', std::labs(im) / 100,
                    std::labs(im) % 100);
    }
    emit(text);
  }

  void smallInteger(bool degree) {
    char text[8];
    // Degrees from -3 to 5 (0 included); exponents from 0 to 4.
    const int value = degree ? static_cast<int>(random_() % 9) - 3
                             : static_cast<int>(random_() % 5);
    std::snprintf(text, sizeof text, "%d", value);
    emit(text);
  }

  void emit(const char* token) {
    if (left_ <= 0) return;
    std::fputs(token, stdout);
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
    std::fputs("usage: generate_script TOKENS [SEED]\n", stderr);
    return 2;
  }
  const long tokens = std::strtol(argv[1], nullptr, 10);
  const std::uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
  Script(tokens, seed).write();
  return 0;
}
