// SPDX-License-Identifier: MIT
// Runs the built calculator as a separate process with given arguments and
// standard input, and collects its standard output and exit status.
#ifndef CRPN_TESTS_RUN_PROGRAM_H_
#define CRPN_TESTS_RUN_PROGRAM_H_

#include <optional>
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
                      const std::string& input,
                      Stdin stdinMode = Stdin::kFromText,
                      const std::string& stdoutPath = "",
                      const std::string& programName = "");

std::string programPath();

// The words that start the program: its path, after the emulator's in a
// build for another processor.
std::vector<std::string> programCommand();

// Runs the program with standard output a pseudo-terminal (its output
// processing off, so that the bytes read are those written) and standard
// input a file holding `input`; the output is what the terminal got. None
// where no pseudo-terminal can be opened (no /dev/pts).
std::optional<ProgramRun> runWithTerminalOutput(
    const std::vector<std::string>& arguments, const std::string& input);

// Drives the program through pipes as an interactive client does: waits for
// each prompt, then sends the next token with a line break. Returns false if
// a prompt did not arrive within `timeoutMs`. `screens` receives the output
// seen before each token is sent, and at the end.
bool driveTokenByToken(const std::vector<std::string>& tokens, int timeoutMs,
                       std::vector<std::string>& screens, int& exitStatus);

// Runs the program on pipes that are non-blocking on its side, as a parent
// that shares its descriptors may leave them. `input` (which must fit a
// pipe's buffer) is written after `inputDelayMs`; the output is read after
// `readDelayMs`, a little at a time, as a slow reader does.
ProgramRun runOnNonBlockingPipes(const std::string& input, int inputDelayMs,
                                 int readDelayMs);

#endif  // CRPN_TESTS_RUN_PROGRAM_H_
