// SPDX-License-Identifier: MIT
// The whole program behind main: the command-line scan, then either the
// usage text or the command loop.
#ifndef CRPN_CONSOLE_PROGRAM_H_
#define CRPN_CONSOLE_PROGRAM_H_

#include "io/io.h"

namespace crpn {

// Returns the exit status. When the output cannot be written, one line on
// standard error says so and the status is 1.
int runProgram(int argc, const char* const* argv, InputSource& input,
               OutputSink& output);

// runProgram on the process's standard input and output. When both are a
// terminal, input goes through the line editor; otherwise it is read as it
// comes. When only the output is a terminal, a run that left its last
// line open (a prompt before "quit") ends it; a file or a pipe gets the
// output as it is.
int runOnStandardStreams(int argc, const char* const* argv);

}  // namespace crpn

#endif  // CRPN_CONSOLE_PROGRAM_H_
