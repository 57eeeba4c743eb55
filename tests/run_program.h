// Runs the built calculator as a separate process with given arguments and
// standard input, and collects its standard output and exit status.
#ifndef CRPN_TESTS_RUN_PROGRAM_H_
#define CRPN_TESTS_RUN_PROGRAM_H_

#include <string>
#include <vector>

struct ProgramRun {
  std::string output;
  std::string errors;
  int exitStatus = -1;  // -1 if it did not exit normally
  int signal = 0;       // the signal that ended it, if any
};

enum class Stdin { kFromText, kClosed };

// `arguments` excludes argv[0], which is the binary's path unless
// `programName` is given.
ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::string& input, Stdin stdinMode = Stdin::kFromText,
                      const std::string& stdoutPath = "",
                      const std::string& programName = "");

std::string programPath();

#endif  // CRPN_TESTS_RUN_PROGRAM_H_
