// SPDX-License-Identifier: MIT
// The interactive loop: show the registers and the prompt, read one token,
// carry it out, until "quit", "exit" or the end of input.
#ifndef CRPN_CONSOLE_COMMAND_LOOP_H_
#define CRPN_CONSOLE_COMMAND_LOOP_H_

#include <span>
#include <string_view>

#include "console/token_reader.h"
#include "io/io.h"
#include "io/output.h"
#include "stack/register_stack.h"
#include "stack/stack_display.h"

namespace crpn {

// Shown before every token is read.
inline constexpr std::string_view kPrompt = "> ";

// What a token asks for.
enum class TokenAction { kContinue, kHelp, kEnd };

// Carries out one token (no NUL inside) on `stack`. A token that fits no
// rule changes nothing and asks for the help text.
TokenAction executeToken(std::string_view token, RegisterStack& stack);
// What executeToken would give for `token`, by the same rules, without
// carrying it out.
TokenAction classifyToken(std::string_view token);
// The same for a token as the reader gives it: one over the length limit
// asks for the help text too.
TokenAction executeToken(const Token& token, RegisterStack& stack);
TokenAction classifyToken(const Token& token);

// The names of the commands that executeToken knows, for Tab.
std::span<const std::string_view> commandNames();

void printHelp(Output& out);

// The register display that precedes every prompt, and the prompt.
void printStack(const RegisterStack& stack, StackDisplay& display, Output& out);

// Runs the loop on `stack`. Returns the exit status: 0 after "quit", "exit"
// or the end of input, 1 if the output could not be written (then the loop
// stops at once).
int runCommandLoop(InputSource& input, OutputSink& output,
                   RegisterStack& stack);
// The same on a fresh stack.
int runCommandLoop(InputSource& input, OutputSink& output);

}  // namespace crpn

#endif  // CRPN_CONSOLE_COMMAND_LOOP_H_
