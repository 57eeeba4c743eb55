// SPDX-License-Identifier: MIT
#include "console/command_loop.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "base/ascii.h"
#include "console/number_entry.h"

namespace crpn {

namespace {

constexpr std::string_view kHelpText =
    "Zahl eingeben z.B: 12.345\n"
    "Komplexe Zahl eingeben: 12.345+6.78i\n"
    " eu = in Eulerform umwandeln\n"
    " ue = von Eulerform zurueckwandeln\n"
    " pop = x von Stack entfernen\n"
    " push = x im Stack verdoppeln\n"
    " xchg = x,y im Stack vertauschen\n"
    " pow = y^x (x ohne Complex-Teil)\n"
    " sqrt = Wurzel(x)\n"
    " cbrt = Kubikwurzel(x)\n"
    " rt = xte Wurzel von y\n"
    " ne = naechste Loesung von xte Wurzel\n"
    " quit = exit = Programm verlassen\n";

struct NamedCommand {
  std::string_view name;  // a token matches when it begins with the name
  void (RegisterStack::*operation)();
};

constexpr NamedCommand kNamedCommands[] = {
    {"eu", &RegisterStack::opToPolar}, {"ue", &RegisterStack::opFromPolar},
    {"push", &RegisterStack::opPush},  {"pop", &RegisterStack::opPop},
    {"pow", &RegisterStack::opPow},    {"exp", &RegisterStack::opExp},
    {"sqrt", &RegisterStack::opSqrt},  {"cbrt", &RegisterStack::opCbrt},
    {"rt", &RegisterStack::opRt},      {"ne", &RegisterStack::opNe},
    {"Pi", &RegisterStack::opPi},      {"pi", &RegisterStack::opPi},
};

// A token runs the first command whose name begins it; were one name the
// beginning of another, the longer one could never run.
constexpr bool noNameBeginsAnother() {
  for (const NamedCommand& a : kNamedCommands) {
    for (const NamedCommand& b : kNamedCommands) {
      if (&a != &b && b.name.starts_with(a.name)) return false;
    }
  }
  return true;
}
static_assert(noNameBeginsAnother());

// The tokens that end the run; unlike the commands, only as a whole.
constexpr std::string_view kEndingNames[] = {"quit", "exit"};

// The name the help text gives an operator: any token that begins with the
// operator's character runs it, and this is the one users type.
constexpr std::string_view kOperatorNames[] = {"xchg"};

// The character at `index`, or NUL past the end, as in a C string.
char charAt(std::string_view token, std::size_t index) {
  return index < token.size() ? token[index] : '\0';
}

bool startsNumber(std::string_view token) {
  const char first = charAt(token, 0);
  if (isDecimalDigit(first) || first == '.') return true;
  const char second = charAt(token, 1);
  return first == '-' && (isDecimalDigit(second) || second == '.');
}

// What the rules do with a token that runs: carry it out on a stack, or
// only find that it runs.
struct Running {
  RegisterStack& stack;
  void enter(std::string_view number) const {
    stack.opEnter(scanNumber(number));
  }
  void run(void (RegisterStack::*operation)()) const { (stack.*operation)(); }
};

struct Classifying {
  void enter(std::string_view) const {}
  void run(void (RegisterStack::*)()) const {}
};

// A switch rather than a table: each case's call is a direct one.
template <class Use>
bool useOperator(char op, const Use& use) {
  switch (op) {
    case '+': use.run(&RegisterStack::opAdd); break;
    case '-': use.run(&RegisterStack::opSub); break;
    case '*': use.run(&RegisterStack::opMul); break;
    case '/': use.run(&RegisterStack::opDiv); break;
    case 'x': use.run(&RegisterStack::opSwap); break;
    default: return false;
  }
  return true;
}

// The loop's rules, in the order it tries them, written once for carrying
// a token out and for classifying it: `use` is given what the token runs.
template <class Use>
TokenAction applyRules(std::string_view token, const Use& use) {
  if (startsNumber(token)) {
    use.enter(token);
    return TokenAction::kContinue;
  }
  if (useOperator(charAt(token, 0), use)) return TokenAction::kContinue;
  for (const NamedCommand& command : kNamedCommands) {
    if (token.starts_with(command.name)) {
      use.run(command.operation);
      return TokenAction::kContinue;
    }
  }
  if (std::find(std::begin(kEndingNames), std::end(kEndingNames), token) !=
      std::end(kEndingNames)) {
    return TokenAction::kEnd;
  }
  return TokenAction::kHelp;
}

}  // namespace

TokenAction executeToken(std::string_view token, RegisterStack& stack) {
  return applyRules(token, Running{stack});
}

TokenAction classifyToken(std::string_view token) {
  return applyRules(token, Classifying{});
}

TokenAction executeToken(const Token& token, RegisterStack& stack) {
  return token.overlong ? TokenAction::kHelp : executeToken(token.text, stack);
}

TokenAction classifyToken(const Token& token) {
  return token.overlong ? TokenAction::kHelp : classifyToken(token.text);
}

std::span<const std::string_view> commandNames() {
  // Made from the tables, so that a new command completes too.
  static constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kNamedCommands) +
                                     std::size(kEndingNames) +
                                     std::size(kOperatorNames)>
        names{};
    std::size_t n = 0;
    for (const NamedCommand& command : kNamedCommands) {
      names[n++] = command.name;
    }
    for (const std::string_view name : kEndingNames) names[n++] = name;
    for (const std::string_view name : kOperatorNames) names[n++] = name;
    return names;
  }();
  return kNames;
}

void printHelp(Output& out) { out.write(kHelpText); }

void printStack(const RegisterStack& stack, StackDisplay& display,
                Output& out) {
  char* destination = out.claim(StackDisplay::kRenderCapacity + kPrompt.size());
  const std::size_t size = display.render(stack, destination);
  kPrompt.copy(destination + size, kPrompt.size());
  out.commit(size + kPrompt.size());
}

int runCommandLoop(InputSource& input, OutputSink& output) {
  RegisterStack stack;
  return runCommandLoop(input, output, stack);
}

int runCommandLoop(InputSource& input, OutputSink& output,
                   RegisterStack& stack) {
  // Static, not on the stack: together they are larger than some stacks
  // (a small `ulimit -s`, a thread's). One loop runs at a time.
  static char outputBuffer[Output::kProgramCapacity];
  static char inputBuffer[TokenReader::kProgramBufferSize];
  Output out(output, outputBuffer);
  TokenReader reader(input, out, inputBuffer);
  StackDisplay display;
  Token token;
  for (;;) {
    printStack(stack, display, out);
    if (!reader.next(token)) {
      // End of input ends the run as "quit" does; the line break puts a
      // terminal's next prompt on a line of its own.
      out.write("\n");
      break;
    }
    const TokenAction action = executeToken(token, stack);
    if (action == TokenAction::kEnd) break;
    if (action == TokenAction::kHelp) printHelp(out);
    if (out.failed()) return 1;
  }
  out.flush();
  return out.failed() ? 1 : 0;
}

}  // namespace crpn
