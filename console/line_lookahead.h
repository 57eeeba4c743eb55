// SPDX-License-Identifier: MIT
// What a line being edited would do if it were entered: its tokens read and
// carried out as the command loop would, on a copy of the registers, and
// worked out again only from the first token that may have changed.
#ifndef CRPN_CONSOLE_LINE_LOOKAHEAD_H_
#define CRPN_CONSOLE_LINE_LOOKAHEAD_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/token_reader.h"
#include "stack/register_stack.h"
#include "terminal/calculator.h"

namespace crpn {

class LineLookahead {
 public:
  // What `line` would do from `stack`, as Calculator::lookAhead gives it;
  // `unchanged` leading bytes are those of the line of the call before.
  // Views into this object, valid until its next call.
  LineOutlook lookAhead(const RegisterStack& stack, std::string_view line,
                        std::size_t unchanged);
  // Nothing of the lines before is kept: the next call works out its line
  // from the start.
  void startAgain() { checkpoints_.clear(); }

 private:
  // Where the work can resume: after a token that a separator inside the
  // line follows, which stays as it is as long as that separator does.
  struct Checkpoint {
    std::size_t tokenEnd;  // where the separator is
    RegisterStack stack;   // the copy after the tokens before it
    std::size_t failingCount;
  };

  // Reads and carries out the tokens of `line` from `at`, on the copy.
  void workOut(std::string_view line, std::size_t at, RegisterStack copy);
  // Makes the note for a token that gives the help text, where it is the
  // first; `bytes` are the token's in the line.
  void noteFailing(std::string_view bytes, const Token& token);
  void writeRegisters(const RegisterStack& copy);

  // The registers the checkpoints were worked out from.
  RegisterStack from_;
  std::vector<Checkpoint> checkpoints_;
  std::vector<FailingToken> failing_;
  // What the first failing token's note says, while there is one.
  std::string note_;
  // The bytes still to read, and the reader's padding after them.
  std::vector<char> bytes_;
  std::string registers_;
};

}  // namespace crpn

#endif  // CRPN_CONSOLE_LINE_LOOKAHEAD_H_
