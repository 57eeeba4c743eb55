#include "console/program.h"

#include <cstdio>

#include "console/command_line.h"
#include "console/command_loop.h"
#include "console/output.h"

namespace {

int usage(const char* programName, OutputSink& output) {
  Output out(output);
  printUsage(programName, out);
  out.flush();
  return out.failed() ? 1 : 0;
}

}  // namespace

int runProgram(int argc, const char* const* argv, InputSource& input,
               OutputSink& output) {
  const CommandLine line = parseCommandLine(argc, argv);
  const int status = line.wantsUsage() ? usage(argv[0], output)
                                       : runCommandLoop(input, output);
  if (status != 0) {
    // Nothing is left to do if even this line cannot be written.
    static_cast<void>(
        std::fputs("crpn: Fehler beim Schreiben der Ausgabe\n", stderr));
  }
  return status;
}
