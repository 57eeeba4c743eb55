// SPDX-License-Identifier: MIT
#include "console/calculator_at_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "console/command_loop.h"
#include "console/step_history.h"
#include "console/token_reader.h"
#include "io/output.h"
#include "stack/register_stack.h"
#include "tests/support/memory_io.h"
#include "tests/support/test_support.h"

namespace crpn {

namespace {

// What Ctrl-L and the return from a stop draw above the prompt: the four
// lines of the registers as they stand, and not a byte more.
TEST(CalculatorAtTerminal, DisplaysTheRegistersAsTheyStand) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  EXPECT_EQ(calculator.display(), "0+0i\n0+0i\n0+0i\n0+0i\n");
  stack.opEnter({1.5, -2});
  EXPECT_EQ(calculator.display(), "0+0i\n0+0i\n0+0i\n1.5-2i\n");
}

TEST(CalculatorAtTerminal, WritesXAsTheDisplayDoes) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  for (const Complex value :
       {Complex{1.5, -2}, Complex{-0.0, -0.0}, Complex{1e-300, 1e300},
        Complex{std::numeric_limits<double>::quiet_NaN(), 1}}) {
    stack.opEnter(value);
    const std::string display = calculator.display();
    const std::size_t last = display.rfind('\n', display.size() - 2) + 1;
    EXPECT_EQ(calculator.xText() + '\n', display.substr(last));
  }
}

// The output of the command loop run on `input` from `stack`.
std::string loopOutput(RegisterStack stack, std::string_view input) {
  MemoryInput source(input);
  StringOutput sink;
  EXPECT_EQ(runCommandLoop(source, sink, stack), 0);
  return sink.text();
}

// The registers of the loop's last display, as lookAhead writes them.
std::string lastDisplay(const std::string& output) {
  std::vector<std::string> lines(1);
  for (const char c : output.substr(0, output.rfind(kPrompt))) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  lines.pop_back();  // what follows the last line break: nothing
  // t follows the prompt before the display, where there is one.
  std::string registers = lines[lines.size() - 4];
  if (registers.starts_with(kPrompt)) registers.erase(0, kPrompt.size());
  for (std::size_t i = lines.size() - 3; i < lines.size(); ++i) {
    (registers += "  ") += lines[i];
  }
  return registers;
}

std::size_t helpTexts(const std::string& output) {
  StringOutput sink;
  char buffer[4096];
  Output out(sink, buffer);
  printHelp(out);
  out.flush();
  std::size_t count = 0;
  for (std::size_t at = 0;
       (at = output.find(sink.text(), at)) != std::string::npos;
       at += sink.text().size()) {
    ++count;
  }
  return count;
}

std::vector<FailingToken> failingOf(const LineOutlook& outlook) {
  return {outlook.failing.begin(), outlook.failing.end()};
}

// Random lines of what users type: mostly numbers, operators and commands,
// now and then a beginning of a name, an unknown word, an ending, a NUL or
// a token over the length limit, between odd separators.
class LineMaker {
 public:
  explicit LineMaker(unsigned seed) : random_(seed) {}

  std::string piece() {
    static const std::string_view kNumbers[] = {
        "1", "-2.5", "3+4i", ".5", "-.25", "1e3", "2-1i", "-0", "7i", "1e400"};
    static const std::string_view kRunning[] = {
        "+",    "-",    "*",  "/",  "x",     "xchg",  "+5", "-x",
        "sqrt", "cbrt", "rt", "ne", "pow",   "eu",    "ue", "exp",
        "push", "pop",  "pi", "Pi", "euler", "negate"};
    using std::string_view_literals::operator""sv;
    static const std::string_view kOthers[] = {
        "sq",     "p",       "qui",          "cb",
        "quit",   "exit",    "foo",          "X",
        "PI",     "quits",   "\xC3\xA4rger", "abcdefghijklmnopqrstuvwxyz",
        "2\0z"sv, "qu\0it"sv};
    const unsigned kind = random_() % 100;
    if (kind < 50) return std::string(pick(kNumbers));
    if (kind < 95) return std::string(pick(kRunning));
    if (kind < 99) return std::string(pick(kOthers));
    // At the length limit or over it; drawn in turn, so that every
    // compiler makes the same lines.
    const std::size_t length = Token::kMaxLength + random_() % 2;
    std::string longest(length, random_() % 2 != 0 ? '1' : 'a');
    return longest;
  }

  std::string separator() {
    static const std::string_view kSeparators[] = {
        " ", " ", " ", "  ", "\t", "\v", "\f", "\r", " \t "};
    return std::string(pick(kSeparators));
  }

  std::string line() {
    std::string line = random_() % 4 == 0 ? separator() : "";
    const unsigned tokens = random_() % 12;
    for (unsigned i = 0; i < tokens; ++i) {
      if (i != 0) line += separator();
      line += piece();
    }
    if (random_() % 4 == 0) line += separator();
    return line;
  }

  unsigned operator()() { return random_(); }

 private:
  template <class T, std::size_t kCount>
  const T& pick(const T (&choices)[kCount]) {
    return choices[random_() % kCount];
  }

  std::mt19937 random_;  // NOLINT(cert-msc32-c,cert-msc51-cpp)
};

// Registers and root memory from a few clean tokens of random lines.
RegisterStack randomStack(LineMaker& make) {
  RegisterStack stack;
  for (int i = 0; i < 6; ++i) {
    const std::string token = make.piece();
    if (classifyToken(token) == TokenAction::kContinue) {
      executeToken(token, stack);
    }
  }
  return stack;
}

// The outlook holds against the command loop itself: the registers it
// would leave, or those before the first token that gives the help text
// or ends the run; the tokens marked are whole tokens, each gives the help
// text, and there are as many as the loop gives help texts.
TEST(LookAhead, AgreesWithTheCommandLoop) {
  LineMaker make(11);
  for (int i = 0; i < 1500; ++i) {
    RegisterStack stack = randomStack(make);
    const RegisterStack before = stack;
    CalculatorAtTerminal calculator(stack);
    const std::string line = make.line();
    const LineOutlook outlook = calculator.lookAhead(line, 0);
    SCOPED_TRACE(testing::PrintToString(line));
    EXPECT_TRUE(stack.sameBits(before));

    const std::vector<FailingToken> failing = failingOf(outlook);
    const std::string upTo =
        failing.empty() ? line : line.substr(0, failing.front().from);
    const std::string registers = lastDisplay(loopOutput(stack, upTo));
    if (failing.empty()) {
      EXPECT_EQ(outlook.registers, registers);
    } else {
      EXPECT_TRUE(outlook.registers.ends_with("  " + registers))
          << outlook.registers;
    }
    EXPECT_EQ(helpTexts(loopOutput(stack, line)), failing.size());
    for (const FailingToken& token : failing) {
      ASSERT_LT(token.from, token.to);
      ASSERT_LE(token.to, line.size());
      EXPECT_TRUE(
          token.from == 0 ||
          isTokenSeparator(static_cast<unsigned char>(line[token.from - 1])));
      EXPECT_TRUE(token.to == line.size() ||
                  isTokenSeparator(static_cast<unsigned char>(line[token.to])));
      EXPECT_EQ(helpTexts(loopOutput(
                    stack, line.substr(token.from, token.to - token.from))),
                1u);
    }
  }
}

// Typing and deleting anywhere in a growing line, with the registers
// changing now and then under it, gives what working the line out afresh
// gives.
TEST(LookAhead, KeyByKeyEqualsFromScratch) {
  LineMaker make(12);
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  std::string line;
  for (int i = 0; i < 4000; ++i) {
    std::size_t at = line.empty() ? 0 : make() % (line.size() + 1);
    const unsigned edit = make() % 10;
    if (edit < 4 && !line.empty()) {
      at = std::min(at, line.size() - 1);
      line.erase(at, 1 + make() % 3);
    } else if (edit < 7) {
      line.insert(at, 1, "0123456789 .-+*\t"[make() % 16]);
    } else if (edit < 9) {
      line.insert(at, make() % 2 != 0 ? make.piece() : make.separator());
    } else {
      at = line.size();  // the same line again
    }
    if (i % 500 == 0) {
      line.clear();  // a line entered
      at = 0;
    }
    if (make() % 40 == 0) {
      executeToken(make.piece(), stack);  // as a line entered does
    }
    const LineOutlook outlook = calculator.lookAhead(line, at);
    RegisterStack copy = stack;
    CalculatorAtTerminal fresh(copy);
    const LineOutlook expected = fresh.lookAhead(line, 0);
    ASSERT_EQ(failingOf(outlook), failingOf(expected))
        << testing::PrintToString(line);
    ASSERT_EQ(outlook.registers, expected.registers)
        << testing::PrintToString(line);
  }
}

TEST(LookAhead, MarksTheTokensThatGiveTheHelpText) {
  const std::string zeros = "0+0i  0+0i  0+0i  0+0i";
  const std::string overlongNumber(Token::kMaxLength + 1, '1');
  const std::string longestName(Token::kMaxLength, 'a');
  struct Case {
    std::string line;
    std::vector<FailingToken> failing;
    std::string registers;
  } const cases[] = {
      {"", {}, zeros},
      {"1\t2 \v+ ", {}, "0+0i  0+0i  0+0i  3+0i"},
      // Numbers and what begins with an operator's character never fail.
      {"1e999 -.5 5i xchg +5 -x", {}, "0+0i  0+0i  0+0i  inf+0i"},
      {"1 foo 2", {{2, 5, false}}, "unbekannt: foo  0+0i  0+0i  0+0i  1+0i"},
      {"sq", {{0, 2, true}}, "unbekannt: sq  " + zeros},
      {"qui p e pus",
       {{0, 3, true}, {4, 5, true}, {6, 7, true}, {8, 11, true}},
       "unbekannt: qui  " + zeros},
      {"quits X Pu",
       {{0, 5, false}, {6, 7, false}, {8, 10, false}},
       "unbekannt: quits  " + zeros},
      // After an ending, nothing is looked at.
      {"1 quit foo", {}, "0+0i  0+0i  0+0i  1+0i"},
      {"foo 1 exit bar", {{0, 3, false}}, "unbekannt: foo  " + zeros},
      // A NUL ends the name, and no typing on makes it a command's.
      {std::string("sq\0rt", 5), {{0, 5, false}}, "unbekannt: sq  " + zeros},
      {overlongNumber + " 2",
       {{0, Token::kMaxLength + 1, false}},
       "zu lang: 1111111111111111...  " + zeros},
      {longestName,
       {{0, Token::kMaxLength, false}},
       "unbekannt: aaaaaaaaaaaaaaaa...  " + zeros},
      // Cut at 16 bytes, but never inside a character.
      {"abcdefghijklmnop",
       {{0, 16, false}},
       "unbekannt: abcdefghijklmnop  " + zeros},
      {"abcdefghijklmno\xC3\xA4z",
       {{0, 18, false}},
       "unbekannt: abcdefghijklmno...  " + zeros},
      {"abcdefghijklm\xF0\x9F\x98\x80",
       {{0, 17, false}},
       "unbekannt: abcdefghijklm...  " + zeros},
  };
  for (const Case& c : cases) {
    RegisterStack stack;
    CalculatorAtTerminal calculator(stack);
    const LineOutlook outlook = calculator.lookAhead(c.line, 0);
    EXPECT_EQ(failingOf(outlook), c.failing) << testing::PrintToString(c.line);
    EXPECT_EQ(outlook.registers, c.registers) << testing::PrintToString(c.line);
  }
}

// Runs `line` as the terminal does: entered, then read by the loop.
void enter(CalculatorAtTerminal& calculator, RegisterStack& stack,
           std::string_view line, bool sameStep = false) {
  calculator.enterLine(line, sameStep);
  MemoryInput source(line);
  NullOutput sink;
  runCommandLoop(source, sink, stack);
}

TEST(TakeBack, RestoresTheRegistersAndTheRootMemory) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  EXPECT_EQ(calculator.takeBack(), std::nullopt);
  for (const char* line : {"3", "4", "-"}) enter(calculator, stack, line);
  EXPECT_EQ(calculator.takeBack(), "-");
  EXPECT_EQ(text(stack.y) + " " + text(stack.x), "3+0i 4+0i");
  EXPECT_EQ(calculator.takeBack(), "4");
  EXPECT_EQ(text(stack.x), "3+0i");

  enter(calculator, stack, "8 3 rt");
  // Lines without a token change nothing and are no steps.
  enter(calculator, stack, "");
  enter(calculator, stack, " \t ");
  enter(calculator, stack, "ne");
  const std::string second = text(stack.x);
  EXPECT_EQ(calculator.takeBack(), "ne");
  enter(calculator, stack, "ne");
  EXPECT_EQ(text(stack.x), second);
  EXPECT_EQ(second, "-1+1.73205i");

  // One paste, one step.
  enter(calculator, stack, "1", false);
  enter(calculator, stack, "2", true);
  enter(calculator, stack, "+", true);
  EXPECT_EQ(calculator.takeBack(), "1\n2\n+");
  EXPECT_EQ(text(stack.x), second);
  EXPECT_EQ(calculator.takeBack(), "ne");
  EXPECT_EQ(calculator.takeBack(), "8 3 rt");
  EXPECT_EQ(calculator.takeBack(), "3");
  EXPECT_TRUE(stack.sameBits(RegisterStack{}));
  EXPECT_EQ(calculator.takeBack(), std::nullopt);
}

// A paste's lines without a token are no steps, and joining one gives no
// step to join: a paste that begins with blank lines is a step of its own,
// not a part of the line typed before it.
TEST(TakeBack, APasteThatBeginsWithBlankLinesIsAStepOfItsOwn) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  enter(calculator, stack, "9");
  enter(calculator, stack, "", false);
  enter(calculator, stack, " ", true);
  enter(calculator, stack, "5 6", true);
  enter(calculator, stack, "", true);
  enter(calculator, stack, "+", true);
  EXPECT_EQ(calculator.takeBack(), "5 6\n+");
  EXPECT_EQ(text(stack.x), "9+0i");
  EXPECT_EQ(calculator.takeBack(), "9");
  EXPECT_EQ(calculator.takeBack(), std::nullopt);
}

TEST(TakeBack, KeepsTheNewestStepsOnly) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  for (std::size_t i = 0; i <= StepHistory::kStepsKept; ++i) {
    enter(calculator, stack, "1 +");
  }
  for (std::size_t i = 0; i < StepHistory::kStepsKept; ++i) {
    ASSERT_EQ(calculator.takeBack(), "1 +");
  }
  EXPECT_EQ(text(stack.x), "1+0i");  // the oldest step is gone
  EXPECT_EQ(calculator.takeBack(), std::nullopt);
}

// Lines as the terminal hands them to the loop, each entered first; a line
// "<" is the key that takes the newest step back while the loop waits.
class TerminalLines : public InputSource {
 public:
  TerminalLines(Calculator& calculator, std::vector<std::string> lines)
      : calculator_(calculator), lines_(std::move(lines)) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    for (; next_ < lines_.size() && lines_[next_] == "<"; ++next_) {
      calculator_.takeBack();
    }
    if (next_ == lines_.size()) return 0;
    const std::string& line = lines_[next_++];
    calculator_.enterLine(line, false);
    const std::string bytes = line + '\n';
    return bytes.copy(buffer, capacity);
  }

 private:
  Calculator& calculator_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// The loop's display keeps the texts of the values it showed last; after
// a step is taken back under it, it still shows what the registers hold.
TEST(TakeBack, TheLoopsNextDisplayShowsTheRegistersTakenBack) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  TerminalLines input(calculator, {"1 2 3 4", "+", "<", "x", "-0", "<", "<",
                                   "<", "5 6", "<", "7"});
  StringOutput sink;
  ASSERT_EQ(runCommandLoop(input, sink, stack), 0);
  // The displays after the lines that follow a step taken back.
  const std::string& output = sink.text();
  EXPECT_NE(output.find("1+0i\n2+0i\n4+0i\n3+0i\n> "), std::string::npos);
  EXPECT_TRUE(output.ends_with("0+0i\n0+0i\n0+0i\n7+0i\n> \n")) << output;
}

}  // namespace

}  // namespace crpn
