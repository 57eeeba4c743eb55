// SPDX-License-Identifier: MIT
// The calculator as its users meet it: arguments and standard input in,
// the whole output and the exit status compared exactly.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/run_program.h"
#include "tests/support/processor_nan.h"

namespace {

using crpn::atRunTime;
using crpn::nanComplexText;

const std::string kZero = "0+0i\n0+0i\n0+0i\n0+0i\n> ";
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const std::string kHelp =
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

// One display and prompt from "t z y x".
std::string screen(const std::string& registers) {
  std::istringstream in(registers);
  std::string text;
  std::string value;
  while (in >> value) text += value + "\n";
  return text + "> ";
}

// Displays with only x changing from zero, one per string.
std::string xScreens(const std::vector<std::string>& xs,
                     const std::string& above = "0+0i 0+0i 0+0i") {
  std::string text;
  for (const std::string& x : xs) text += screen(above + " " + x);
  return text;
}

std::string usage(const std::string& name) {
  return name + "  Version 1.0\nAnwendung: " + name +
         " [-Flags]\n  Flags: v = Testausdrucke\n";
}

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  std::string output;
  int exitStatus;
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const ProgramRun run = runProgram(c.arguments, c.input);
    EXPECT_EQ(run.output, c.output) << c.name;
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.name;
    EXPECT_EQ(run.errors, "") << c.name;
  }
}

TEST(Program, CommandLine) {
  const std::string u = usage(programPath());
  runCases({
      {"no arguments", {}, "quit\n", kZero, 0},
      {"question mark", {"?"}, "1\n", u, 0},
      {"dash question mark", {"-?"}, "", u, 0},
      {"question mark inside a flag", {"-h?"}, "", u, 0},
      {"question mark leading", {"?x"}, "", u, 0},
      {"byte 0xBF in a flag", {"-\xBF"}, "", u, 0},
      {"-v", {"-v"}, "quit", kZero, 0},
      {"-h", {"-h"}, "quit", kZero, 0},
      {"--help", {"--help"}, "quit", kZero, 0},
      {"four positionals", {"1", "2", "v", "-5"}, "quit", kZero, 0},
      {"five positionals", {"1", "2", "3", "4", "5"}, "", u, 0},
      {"-.5 is a flag", {"-.5", "1", "2", "3", "4"}, "quit", kZero, 0},
      {"-5 is positional", {"-5", "1", "2", "3", "4"}, "", u, 0},
  });
}

TEST(Program, UsageShowsTheNameItWasCalledBy) {
  const ProgramRun run = runProgram({"?"}, "", Stdin::kFromText, "", "rechner");
  EXPECT_EQ(run.output, usage("rechner"));
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Program, Sessions) {
  runCases({
      {"one display per token",
       {},
       "1 2 +\nquit\n",
       kZero + xScreens({"1+0i"}) + screen("0+0i 0+0i 1+0i 2+0i") +
           xScreens({"3+0i"}),
       0},
      {"end of input without quit",
       {},
       "1 2 +",
       kZero + xScreens({"1+0i"}) + screen("0+0i 0+0i 1+0i 2+0i") +
           xScreens({"3+0i"}) + "\n",
       0},
      {"empty input", {}, "", kZero + "\n", 0},
      {"exit", {}, "exit 1\n", kZero, 0},
      {"complex arithmetic",
       {},
       "1+1i 2-1i * 0+1i /\nquit",
       kZero + xScreens({"1+1i"}) + screen("0+0i 0+0i 1+1i 2-1i") +
           xScreens({"3+1i"}) + screen("0+0i 0+0i 3+1i 0+1i") +
           xScreens({"1-3i"}),
       0},
      {"division by zero",
       {},
       "1 0 / quit",
       kZero + xScreens({"1+0i"}) + screen("0+0i 0+0i 1+0i 0+0i") +
           xScreens({nanComplexText(atRunTime(0.0) / atRunTime(0.0),
                                    atRunTime(0.0) / atRunTime(0.0))}),
       0},
      {"negative zero imaginary part",
       {},
       "6 -3 / quit",
       kZero + xScreens({"6+0i"}) + screen("0+0i 0+0i 6+0i -3+0i") +
           xScreens({"-2+-0i"}),
       0},
      {"polar form and back",
       {},
       "3+4i eu ue quit",
       kZero + xScreens({"3+4i", "5+0.927295i", "3+4i"}),
       0},
      {"exp of pi i",
       {},
       "0+1i pi * exp quit",
       kZero + xScreens({"0+1i"}) + screen("0+0i 0+0i 0+1i 3.14159+0i") +
           xScreens({"0+3.14159i", "-1+1.22465e-16i"}),
       0},
      {"stack movements",
       {},
       "1 2 3 4 push pop x Pi quit",
       kZero + xScreens({"1+0i"}) + screen("0+0i 0+0i 1+0i 2+0i") +
           screen("0+0i 1+0i 2+0i 3+0i") + screen("1+0i 2+0i 3+0i 4+0i") +
           screen("2+0i 3+0i 4+0i 4+0i") + screen("2+0i 2+0i 3+0i 4+0i") +
           screen("2+0i 2+0i 4+0i 3+0i") + screen("2+0i 4+0i 3+0i 3.14159+0i"),
       0},
      {"unrecognised tokens",
       {},
       "X PI Push Quit qui quits\nexit",
       kZero + kHelp + kZero + kHelp + kZero + kHelp + kZero + kHelp + kZero +
           kHelp + kZero + kHelp + kZero,
       0},
      {"number forms",
       {},
       "5i 5- 1,5 0.1.2 1--2i . 1e400 0x1p3 quit",
       kZero + xScreens({"5+0i"}) + screen("0+0i 0+0i 5+0i 5+-0i") +
           screen("0+0i 5+0i 5+-0i 1+5i") + screen("5+0i 5+-0i 1+5i 0.1+2i") +
           screen("5+-0i 1+5i 0.1+2i 1+2i") + screen("1+5i 0.1+2i 1+2i 0+0i") +
           screen("0.1+2i 1+2i 0+0i inf+0i") + screen("1+2i 0+0i inf+0i 8+0i"),
       0},
      {"operators ignore the rest of the token",
       {},
       "10 2 +5 -x quit",
       kZero + xScreens({"10+0i"}) + screen("0+0i 0+0i 10+0i 2+0i") +
           xScreens({"12+0i", "-12+0i"}),
       0},
      {"separators",
       {},
       "1\t2\r\n+\v3\f*\r\nquit\r\n",
       kZero + xScreens({"1+0i"}) + screen("0+0i 0+0i 1+0i 2+0i") +
           xScreens({"3+0i"}) + screen("0+0i 0+0i 3+0i 3+0i") +
           xScreens({"9+0i"}),
       0},
  });
}

TEST(Program, PowersAndRoots) {
  runCases({
      {"cube roots of 8 and back to the first",
       {},
       "8 3 rt ne ne ne quit",
       kZero + xScreens({"8+0i"}) + screen("0+0i 0+0i 8+0i 3+0i") +
           xScreens({"2+0i", "-1+1.73205i", "-1-1.73205i", "2+0i"}),
       0},
      {"reciprocal cube roots",
       {},
       "8 -3 rt ne ne ne quit",
       kZero + xScreens({"8+0i"}) + screen("0+0i 0+0i 8+0i -3+0i") +
           xScreens({"0.5+0i", "-0.25-0.433013i", "-0.25+0.433013i", "0.5+0i"}),
       0},
      {"square roots of -4",
       {},
       "-4 sqrt ne ne quit",
       kZero + xScreens({"-4+0i", "1.22465e-16+2i", "-3.67394e-16-2i",
                         "1.22465e-16+2i"}),
       0},
      {"degree 1 and -1",
       {},
       "5 1 rt ne 4 -1 rt ne quit",
       kZero + xScreens({"5+0i"}) + screen("0+0i 0+0i 5+0i 1+0i") +
           xScreens({"5+0i", "5+0i"}) + screen("0+0i 0+0i 5+0i 4+0i") +
           screen("0+0i 5+0i 4+0i -1+0i") + screen("0+0i 0+0i 5+0i 0.25+0i") +
           screen("0+0i 0+0i 5+0i 0.25+0i"),
       0},
      {"degree 0 only removes the degree",
       {},
       "5 0 rt ne quit",
       kZero + xScreens({"5+0i"}) + screen("0+0i 0+0i 5+0i 0+0i") +
           xScreens({"5+0i", "5+0i"}),
       0},
      {"ne before any root",
       {},
       "3 ne quit",
       kZero + xScreens({"3+0i", "3+0i"}),
       0},
      {"ne after other commands",
       {},
       "16 sqrt 7 ne quit",
       kZero + xScreens({"16+0i", "4+0i"}) + screen("0+0i 0+0i 4+0i 7+0i") +
           screen("0+0i 0+0i 4+0i -4+4.89859e-16i"),
       0},
      {"cube root of -1 with negative zero",
       {},
       "-1 cbrt 1 -1 / cbrt quit",
       kZero + xScreens({"-1+0i", "0.5+0.866025i"}) +
           screen("0+0i 0+0i 0.5+0.866025i 1+0i") +
           screen("0+0i 0.5+0.866025i 1+0i -1+0i") +
           screen("0+0i 0+0i 0.5+0.866025i -1+-0i") +
           screen("0+0i 0+0i 0.5+0.866025i 0.5-0.866025i"),
       0},
      {"degree 2.9 truncates to 2",
       {},
       "-8 2.9 rt quit",
       kZero + xScreens({"-8+0i"}) + screen("0+0i 0+0i -8+0i 2.9+0i") +
           xScreens({"1.73191e-16+2.82843i"}),
       0},
      {"degree -2.9 truncates to -2",
       {},
       "4 -2.9 rt ne quit",
       kZero + xScreens({"4+0i"}) + screen("0+0i 0+0i 4+0i -2.9+0i") +
           xScreens({"0.5+0i", "-0.5-6.12323e-17i"}),
       0},
      {"degree 0.5 truncates to 0",
       {},
       "9 0.5 rt ne quit",
       kZero + xScreens({"9+0i"}) + screen("0+0i 0+0i 9+0i 0.5+0i") +
           xScreens({"9+0i", "9+0i"}),
       0},
      {"degrees out of range",
       {},
       "9 1e10 rt 9 -2147483648 rt ne quit",
       kZero + xScreens({"9+0i"}) + screen("0+0i 0+0i 9+0i 1e+10+0i") +
           xScreens({"9+0i"}) + screen("0+0i 0+0i 9+0i 9+0i") +
           screen("0+0i 9+0i 9+0i -2.14748e+09+0i") +
           screen("0+0i 0+0i 9+0i 9+0i") + screen("0+0i 0+0i 9+0i 9+0i"),
       0},
      {"pow drops and ignores the exponent's imaginary part",
       {},
       "2 3 pow 2 3+5i pow quit",
       kZero + xScreens({"2+0i"}) + screen("0+0i 0+0i 2+0i 3+0i") +
           xScreens({"8+0i"}) + screen("0+0i 0+0i 8+0i 2+0i") +
           screen("0+0i 8+0i 2+0i 3+5i") + screen("0+0i 0+0i 8+0i 8+0i"),
       0},
      {"pow with huge and infinite exponents answers at once",
       {},
       "0+1i 1e300 pow 0+1i 1e400 pow quit",
       kZero + xScreens({"0+1i"}) + screen("0+0i 0+0i 0+1i 1e+300+0i") +
           xScreens({"-0.167249-0.985915i"}) +
           screen("0+0i 0+0i -0.167249-0.985915i 0+1i") +
           screen("0+0i -0.167249-0.985915i 0+1i inf+0i") +
           screen(
               "0+0i 0+0i -0.167249-0.985915i " +
               nanComplexText(atRunTime(1) * std::cos(atRunTime(kInfinity)),
                              atRunTime(1) * std::sin(atRunTime(kInfinity)))),
       0},
  });
}

TEST(Program, HostileInput) {
  const std::string longToken(1024, '7');
  const std::string hugeToken(std::size_t{10} << 20, '1');
  runCases({
      {"longest token is a number",
       {},
       std::string(1022, '0') + "1 quit",
       kZero + xScreens({"1+0i"}),
       0},
      {"overlong token gets the help text",
       {},
       longToken + " 2 quit",
       kZero + kHelp + kZero + xScreens({"2+0i"}),
       0},
      {"10 MB token", {}, hugeToken + "\nquit", kZero + kHelp + kZero, 0},
      {"NUL byte ends a token",
       {},
       std::string("2\0junk 3\0 +\n", 12),
       kZero + xScreens({"2+0i"}) + screen("0+0i 0+0i 2+0i 3+0i") +
           xScreens({"5+0i"}) + "\n",
       0},
      {"high bytes",
       {},
       "\x80\xFF \xE4 quit",
       kZero + kHelp + kZero + kHelp + kZero,
       0},
  });
}

TEST(Program, MillionTokens) {
  std::string script;
  for (int i = 0; i < 250000; ++i) script += "1 2 + pop\n";
  const ProgramRun run = runProgram({}, script);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '>'), 1000001);
  const std::string last = screen("0+0i 0+0i 0+0i 0+0i") + "\n";
  EXPECT_EQ(run.output.substr(run.output.size() - last.size()), last);
}

TEST(Program, StandardInputClosedAtStart) {
  const ProgramRun run = runProgram({}, "", Stdin::kClosed);
  EXPECT_EQ(run.output, kZero + "\n");
  EXPECT_EQ(run.exitStatus, 0);
}

// Standard output at a terminal, a script piped in: the terminal gets what
// a pipe gets, and a run that ends after a prompt also ends its line, so
// that the shell's prompt stands on a line of its own.
TEST(Program, AtATerminalTheLastLineIsEnded) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string ending;
  } cases[] = {
      {"quit after a prompt", {}, "1 2 + quit\n", "\n"},
      {"exit after a prompt", {}, "exit", "\n"},
      {"end of input, which ends the line already", {}, "1 2 +", ""},
      {"usage text", {"?"}, "", ""},
  };
  for (const auto& c : cases) {
    const std::optional<ProgramRun> run =
        runWithTerminalOutput(c.arguments, c.input);
    if (!run) {
      GTEST_SKIP() << "no pseudo-terminal can be opened (posix_openpt "
                      "failed; is /dev/pts mounted?)";
    }
    EXPECT_EQ(run->output, runProgram(c.arguments, c.input).output + c.ending)
        << c.name;
    EXPECT_EQ(run->exitStatus, 0) << c.name;
    EXPECT_EQ(run->errors, "") << c.name;
  }
}

TEST(Program, UnwritableOutputIsAFailure) {
  std::string script;
  for (int i = 0; i < 10000; ++i) script += "1 2 +\n";
  // A script, and the usage text.
  const std::pair<std::vector<std::string>, std::string> runs[] = {{{}, script},
                                                                   {{"?"}, ""}};
  for (const auto& [arguments, input] : runs) {
    const ProgramRun run =
        runProgram(arguments, input, Stdin::kFromText, "/dev/full");
    EXPECT_EQ(run.exitStatus, 1) << arguments.size();
    EXPECT_EQ(run.errors, "crpn: Fehler beim Schreiben der Ausgabe\n")
        << arguments.size();
  }
}

// Lowers the stack limit that children inherit, for as long as it lives.
// qemu-user ignores a program's setrlimit of the stack and gives the program
// it runs a stack of the size QEMU_STACK_SIZE says.
class StackLimit {
 public:
  explicit StackLimit(rlim_t bytes) {
    getrlimit(RLIMIT_STACK, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_STACK, &lowered);
#ifdef CRPN_EMULATOR
    setenv("QEMU_STACK_SIZE", std::to_string(bytes).c_str(), 1);
#endif
  }
  StackLimit(const StackLimit&) = delete;
  StackLimit& operator=(const StackLimit&) = delete;
  ~StackLimit() {
    setrlimit(RLIMIT_STACK, &saved_);
#ifdef CRPN_EMULATOR
    unsetenv("QEMU_STACK_SIZE");
#endif
  }

 private:
  rlimit saved_{};
};

// The buffers are not on the stack, so a small one is enough for a script
// and for the usage text.
TEST(Program, RunsWithASmallStack) {
  ProgramRun script;
  ProgramRun usageText;
  {
    const StackLimit limit(rlim_t{256} * 1024);
    script = runProgram({}, "1 2 + quit\n");
    usageText = runProgram({"?"}, "", Stdin::kFromText, "", "crpn");
  }
  EXPECT_EQ(script.signal, 0);
  EXPECT_EQ(script.output, kZero + xScreens({"1+0i"}) +
                               screen("0+0i 0+0i 1+0i 2+0i") +
                               xScreens({"3+0i"}));
  EXPECT_EQ(usageText.signal, 0);
  EXPECT_EQ(usageText.output, usage("crpn"));
}

TEST(Program, EveryPromptArrivesBeforeTheProgramWaits) {
  std::vector<std::string> screens;
  int exitStatus = -1;
  ASSERT_TRUE(driveTokenByToken({"8", "3", "rt", "ne", "bogus"}, 5000, screens,
                                exitStatus));
  EXPECT_EQ(exitStatus, 0);
  const std::vector<std::string> expected = {
      kZero,
      xScreens({"8+0i"}),
      screen("0+0i 0+0i 8+0i 3+0i"),
      xScreens({"2+0i"}),
      xScreens({"-1+1.73205i"}),
      kHelp + xScreens({"-1+1.73205i"}) + "\n",
  };
  EXPECT_EQ(screens, expected);
}

// A parent may leave a shared pipe non-blocking: "no input yet" is no end
// of input, and a full pipe is no write error.
TEST(Program, NonBlockingPipesWaitInsteadOfEnding) {
  const std::string lateInput = "1 2 + quit\n";
  const ProgramRun late = runOnNonBlockingPipes(lateInput, 300, 0);
  EXPECT_EQ(late.output, runProgram({}, lateInput).output);
  EXPECT_EQ(late.exitStatus, 0);

  std::string script;  // about 1 MB of output, far more than a pipe holds
  for (int i = 0; i < 4000; ++i) script += "1 2 + pop\n";
  const ProgramRun slow = runOnNonBlockingPipes(script, 0, 300);
  const ProgramRun expected = runProgram({}, script);
  EXPECT_EQ(slow.output.size(), expected.output.size());
  EXPECT_TRUE(slow.output == expected.output);
  EXPECT_EQ(slow.exitStatus, 0);
}

TEST(Program, ClosedPipeEndsBySigpipe) {
  // The reader goes away after one byte; crpn must not run on or report 0.
  std::string crpn;
  for (const std::string& word : programCommand()) crpn += "\"" + word + "\" ";
  const std::string command = "bash -c 'yes 1 | head -n 200000 | " + crpn +
                              "| head -c 1 >/dev/null; exit ${PIPESTATUS[2]}'";
  // A shell is the plain way to build this pipeline; the command is fixed.
  const int status = std::system(command.c_str());  // NOLINT(cert-env33-c)
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE);
}

}  // namespace
