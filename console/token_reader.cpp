// SPDX-License-Identifier: MIT
#include "console/token_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "base/little_endian.h"

namespace crpn {

namespace {

// The bytes a token scan stops at: the white space of the C locale (the
// scan's separators) and NUL, which ends a token as a string.
enum ByteClass : unsigned char { kOrdinary, kSeparator, kNul };

constexpr auto kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (std::size_t c = 0; c != classes.size(); ++c) {
    if (isTokenSeparator(c)) classes[c] = kSeparator;
  }
  classes[0] = kNul;
  return classes;
}();

ByteClass classOf(char c) {
  return kByteClasses[static_cast<unsigned char>(c)];
}

// Where the run of ordinary bytes from `at` ends. Eight bytes at a time:
// against a plain loop over the bytes it saves 2.1% of the instructions on
// the hard mix and 3.6% on the numbers mix (0.4% ordinary, -0.2% roots;
// generated scripts, callgrind), where long numbers make long runs.
std::size_t endOfRun(const char* bytes, std::size_t at) {
  for (;;) {
    // Lowest address lowest, so that the lowest flagged byte is the first.
    const std::uint64_t chunk = loadLittleEndian(bytes + at);
    // A high bit for each byte below '!' (the separators, NUL and other
    // control characters), exact for the lowest such byte: no byte below
    // it borrows.
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    const std::uint64_t below = (chunk - kOnes * '!') & ~chunk & kOnes * 0x80;
    if (below == 0) {
      at += 8;
      continue;
    }
    at += static_cast<std::size_t>(std::countr_zero(below)) / 8;
    if (classOf(bytes[at]) != kOrdinary) return at;
    ++at;  // a control character inside the token
  }
}

}  // namespace

TokenReader::TokenReader(std::span<char> buffer, std::size_t size)
    : source_(nullptr),
      pending_(nullptr),
      buffer_(buffer.data()),
      capacity_(size),
      size_(size),
      ended_(true) {
  std::memset(buffer_ + size_, ' ', kPadding);
}

bool TokenReader::fill() {
  if (position_ < size_) return true;
  if (ended_) return false;
  pending_->flush();
  // What the user would answer can no longer be shown: no wait for it.
  if (pending_->failed()) {
    ended_ = true;
    return false;
  }
  position_ = 0;
  size_ = source_->read(buffer_, capacity_);
  std::memset(buffer_ + size_, ' ', kPadding);
  if (size_ == 0) ended_ = true;
  return size_ != 0;
}

bool TokenReader::next(Token& token) { return read<ReadTo::kTokenEnd>(&token); }

bool TokenReader::skipSeparators() {
  return read<ReadTo::kTokenStart>(nullptr);
}

template <TokenReader::ReadTo kTo>
bool TokenReader::read(Token* token) {
  do {
    if (!fill()) return false;
    while (position_ < size_ && classOf(buffer_[position_]) == kSeparator) {
      ++position_;
    }
  } while (position_ == size_);
  if constexpr (kTo == ReadTo::kTokenStart) {
    return true;
  } else {
    // Most tokens end inside the buffer and are used where they lie.
    const std::size_t start = position_;
    std::size_t end = start;
    end = endOfRun(buffer_, end);  // stops at the separators after the bytes
    std::size_t length = end - start;
    if (end < size_ && classOf(buffer_[end]) == kSeparator) {
      position_ = end;
      token->overlong = length > Token::kMaxLength;
      token->text = token->overlong ? std::string_view()
                                    : std::string_view(buffer_ + start, length);
      return true;
    }
    // A NUL, or the end of the buffer: read the rest of the token through
    // the storage, which holds up to the limit.
    const std::size_t kept = std::min(length, Token::kMaxLength);
    std::memcpy(token->storage, buffer_ + start, kept);
    position_ = end;
    readSplitToken(*token, length);
    return true;
  }
}

void TokenReader::readSplitToken(Token& token, std::size_t length) {
  while (fill() && classOf(buffer_[position_]) != kSeparator) {
    const char* start = buffer_ + position_;
    std::size_t run = 0;
    while (position_ + run < size_ && classOf(start[run]) != kSeparator) ++run;
    // Bytes past the limit are consumed but not kept.
    if (length < Token::kMaxLength) {
      std::memcpy(token.storage + length, start,
                  std::min(run, Token::kMaxLength - length));
    }
    length += run;
    position_ += run;
  }
  token.overlong = length > Token::kMaxLength;
  if (token.overlong) {
    token.text = {};
    return;
  }
  const std::string_view whole(token.storage, length);
  token.text = whole.substr(0, whole.find('\0'));
}

}  // namespace crpn
