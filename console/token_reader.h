// SPDX-License-Identifier: MIT
// Splits the input into white-space separated tokens, as the "%s" scan
// does, with bounded memory however long a token or the input is; in bytes
// at hand (a line being edited), also where each token lies.
#ifndef CRPN_CONSOLE_TOKEN_READER_H_
#define CRPN_CONSOLE_TOKEN_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "io/io.h"
#include "io/output.h"

namespace crpn {

struct Token {
  static constexpr std::size_t kMaxLength = 1023;

  // The token, which lies in the reader's buffer when it could be read
  // whole from there, else in `storage`; valid until the next read. A NUL
  // byte inside the token ends it as a string, just as it would in the
  // scan's buffer, so `text` holds no NUL.
  std::string_view text;
  // The token had more than kMaxLength characters; `text` is empty.
  bool overlong = false;
  char storage[kMaxLength];
};

class TokenReader {
 public:
  // Eight bytes more than is read: separators after the bytes at hand stop
  // the scans without a bounds check, also those that read eight bytes at
  // once.
  static constexpr std::size_t kPadding = 8;
  static_assert(kPadding >= sizeof(std::uint64_t));
  // The program's buffer: 64 KiB read at once, and the padding.
  static constexpr std::size_t kProgramBufferSize = (1 << 16) + kPadding;

  // Before every wait for input, `pending` is flushed, so that what the user
  // should see (the prompt above all) is out before the program blocks.
  // Input is read into `buffer`, which the caller owns (the program's is
  // static, not on the stack) and which must be longer than kPadding. It is
  // not cleared, as the output buffer is not: only bytes read into it and
  // the separators after them are looked at.
  TokenReader(InputSource& source, Output& pending, std::span<char> buffer)
      : source_(&source),
        pending_(&pending),
        buffer_(buffer.data()),
        capacity_(buffer.size() - kPadding) {}
  // A reader of bytes at hand: the input is the first `size` bytes of
  // `buffer`, which has kPadding bytes more, and nothing is read after them.
  TokenReader(std::span<char> buffer, std::size_t size);
  TokenReader(const TokenReader&) = delete;
  TokenReader& operator=(const TokenReader&) = delete;

  // Reads the next token; false at end of input.
  bool next(Token& token);

  // What next does first: passes the separators before the next token,
  // reading as needed; false at end of input. With a reader of bytes at
  // hand and offset(), it tells where a token begins.
  bool skipSeparators();
  // For a reader of bytes at hand, where in them it stands: after
  // skipSeparators where the next token begins, after next where the token
  // read ends.
  std::size_t offset() const { return position_; }

 private:
  // Ensures at least one unread byte; false at end of input.
  bool fill();
  // How far a read goes: to where the next token begins, or over it.
  enum class ReadTo { kTokenStart, kTokenEnd };
  // One body for both, so that a token's read stays one piece of code: a
  // call between its two parts, or a helper inlined there, makes the
  // compiler build it differently, and the program runs 0.6% more
  // instructions on the ordinary mix (callgrind). `token` is used only when
  // the read goes over it.
  template <ReadTo kTo>
  bool read(Token* token);
  // The rest of a token that the end of the buffer cut, copied into the
  // token's storage after its first `length` bytes.
  void readSplitToken(Token& token, std::size_t length);

  // Null for a reader of bytes at hand, which never reads.
  InputSource* source_;
  Output* pending_;
  char* buffer_;
  std::size_t capacity_;  // what one read may fill, the padding excluded
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
};

}  // namespace crpn

#endif  // CRPN_CONSOLE_TOKEN_READER_H_
