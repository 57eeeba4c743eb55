// SPDX-License-Identifier: MIT
#include "console/program.h"

#include <unistd.h>

#include <cstdio>

#include "console/calculator_at_terminal.h"
#include "console/command_line.h"
#include "console/command_loop.h"
#include "io/output.h"
#include "stack/register_stack.h"
#include "terminal/terminal_session.h"

namespace crpn {

namespace {

int usage(const char* programName, OutputSink& output) {
  // Static, as the command loop's buffer is; a longer program name than
  // this holds is written directly.
  static char buffer[4096];
  Output out(output, buffer);
  printUsage(programName, out);
  out.flush();
  return out.failed() ? 1 : 0;
}

// The program on `stack`, which the caller may show at a terminal.
int runProgramOn(int argc, const char* const* argv, InputSource& input,
                 OutputSink& output, RegisterStack& stack) {
  const CommandLine line = parseCommandLine(argc, argv);
  const int status = line.wantsUsage() ? usage(argv[0], output)
                                       : runCommandLoop(input, output, stack);
  if (status != 0) {
    // Nothing is left to do if even this line cannot be written.
    static_cast<void>(
        std::fputs("crpn: Fehler beim Schreiben der Ausgabe\n", stderr));
  }
  return status;
}

// The program with the terminal as its input and output. A function of its
// own, and not inlined: the session's objects need more registers saved,
// which a piped start-up would pay for too.
[[gnu::noinline]] int runAtTerminal(int argc, const char* const* argv) {
  RegisterStack stack;
  CalculatorAtTerminal calculator(stack);
  TerminalSession terminal(calculator, STDIN_FILENO, STDOUT_FILENO);
  return runProgramOn(argc, argv, terminal, terminal, stack);
}

}  // namespace

int runProgram(int argc, const char* const* argv, InputSource& input,
               OutputSink& output) {
  RegisterStack stack;
  return runProgramOn(argc, argv, input, output, stack);
}

int runOnStandardStreams(int argc, const char* const* argv) {
  if (isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1) {
    return runAtTerminal(argc, argv);
  }
  FdInput input(STDIN_FILENO);
  FdOutput output(STDOUT_FILENO);
  const int status = runProgram(argc, argv, input, output);
  // At a terminal (a script piped in), a run that ends after a prompt
  // ("quit") ends its line, as the terminal session does, so that the
  // shell's prompt stands on a line of its own. Output to a file or a pipe
  // stays as it is.
  if (status == 0 && !output.atLineStart() && isatty(STDOUT_FILENO) == 1) {
    static_cast<void>(output.write("\n"));
  }
  return status;
}

}  // namespace crpn
