// SPDX-License-Identifier: MIT
#include "console/line_lookahead.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>

#include "complex/complex.h"
#include "console/command_loop.h"
#include "console/token_reader.h"

namespace crpn {

namespace {

// A note shows at most this many bytes of a token.
constexpr std::size_t kShownBytes = 16;

// Where to cut `text` at `at` or before it without splitting a UTF-8
// character: one that begins up to three bytes before `at` and goes on past
// it is left out whole. Bytes that are no UTF-8 are cut anywhere.
std::size_t characterBoundary(std::string_view text, std::size_t at) {
  for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
    const auto byte = static_cast<unsigned char>(text[at - back]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    const std::size_t length = byte >= 0xF0   ? 4
                               : byte >= 0xE0 ? 3
                               : byte >= 0xC0 ? 2
                                              : 1;
    return length > back ? at - back : at;
  }
  return at;
}

// `text` as a note shows it: its first bytes, and "..." where they are not
// all of it or `more` follows.
void appendShown(std::string& note, std::string_view text, bool more) {
  if (text.size() > kShownBytes) {
    text = text.substr(0, characterBoundary(text, kShownBytes));
    more = true;
  }
  note += text;
  if (more) note += "...";
}

// A name that typing on may make a command's: the beginning of one of the
// names Tab completes, or one whole.
bool beginsCommandName(std::string_view name) {
  const std::span<const std::string_view> names = commandNames();
  return std::any_of(
      names.begin(), names.end(),
      [name](std::string_view command) { return command.starts_with(name); });
}

}  // namespace

LineOutlook LineLookahead::lookAhead(const RegisterStack& stack,
                                     std::string_view line,
                                     std::size_t unchanged) {
  if (!stack.sameBits(from_)) {
    // Worked out from other registers (a line was run, or taken back):
    // nothing of it holds.
    checkpoints_.clear();
    from_ = stack;
  }
  // A token stays as it was while its bytes and the separator after it do.
  unchanged = std::min(unchanged, line.size());
  while (!checkpoints_.empty() && checkpoints_.back().tokenEnd >= unchanged) {
    checkpoints_.pop_back();
  }
  if (checkpoints_.empty()) {
    failing_.clear();
    workOut(line, 0, stack);
  } else {
    const Checkpoint& last = checkpoints_.back();
    failing_.resize(last.failingCount);
    workOut(line, last.tokenEnd, last.stack);
  }
  return {failing_, registers_};
}

void LineLookahead::workOut(std::string_view line, std::size_t at,
                            RegisterStack copy) {
  const std::size_t size = line.size() - at;
  bytes_.resize(size + TokenReader::kPadding);
  line.copy(bytes_.data(), size, at);
  TokenReader reader(bytes_, size);
  Token token;
  while (reader.skipSeparators()) {
    const std::size_t from = at + reader.offset();
    reader.next(token);
    const std::size_t to = at + reader.offset();
    // From a token that gives the help text on, the registers shown are
    // those before it: the rest is only classified, to be marked.
    const TokenAction action =
        failing_.empty() ? executeToken(token, copy) : classifyToken(token);
    if (action == TokenAction::kEnd) break;
    if (action == TokenAction::kHelp) {
      noteFailing(line.substr(from, to - from), token);
      // Typing on after a NUL, which ends the name, leaves it as it is.
      const bool beginsName = !token.overlong &&
                              token.text.size() == to - from &&
                              beginsCommandName(token.text);
      failing_.push_back({from, to, beginsName});
    }
    if (to < line.size()) checkpoints_.push_back({to, copy, failing_.size()});
  }
  writeRegisters(copy);
}

void LineLookahead::noteFailing(std::string_view bytes, const Token& token) {
  if (!failing_.empty()) return;  // the note is the first one's
  if (token.overlong) {
    // Its bytes up to a NUL, as a name's are: a note is text.
    note_ = "zu lang: ";
    appendShown(note_, bytes.substr(0, bytes.find('\0')), true);
  } else {
    note_ = "unbekannt: ";
    appendShown(note_, token.text, false);
  }
}

void LineLookahead::writeRegisters(const RegisterStack& copy) {
  registers_.clear();
  if (!failing_.empty()) (registers_ += note_) += "  ";
  for (const Complex* value : {&copy.t, &copy.z, &copy.y, &copy.x}) {
    if (value != &copy.t) registers_ += "  ";
    registers_ += formatComplex(*value).view();
  }
}

}  // namespace crpn
