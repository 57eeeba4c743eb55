#include "console/token_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// White space of the C locale, the scan's separators.
bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace

bool TokenReader::fill(std::string_view& prompt) {
  if (position_ < size_) return true;
  if (ended_) return false;
  if (!source_.showsPrompt()) {
    pending_.write(prompt);
    prompt = {};
  }
  pending_.flush();
  position_ = 0;
  size_ = source_.read(buffer_, kCapacity, prompt);
  prompt = {};
  if (size_ == 0) ended_ = true;
  return size_ != 0;
}

bool TokenReader::next(Token& token, std::string_view prompt) {
  const bool found = readToken(token, prompt);
  // No wait was needed: the prompt still goes out, in its place.
  pending_.write(prompt);
  return found;
}

bool TokenReader::readToken(Token& token, std::string_view& prompt) {
  do {
    if (!fill(prompt)) return false;
    while (position_ < size_ && isSeparator(buffer_[position_])) ++position_;
  } while (position_ == size_);

  std::size_t length = 0;
  while (fill(prompt) && !isSeparator(buffer_[position_])) {
    const char* start = buffer_ + position_;
    std::size_t run = 0;
    while (position_ + run < size_ && !isSeparator(start[run])) ++run;
    // Bytes past the limit are consumed but not kept.
    if (length < Token::kMaxLength) {
      std::memcpy(token.text + length, start,
                  std::min(run, Token::kMaxLength - length));
    }
    length += run;
    position_ += run;
  }
  token.overlong = length > Token::kMaxLength;
  token.text[token.overlong ? 0 : length] = '\0';
  return true;
}
