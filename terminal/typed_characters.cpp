#include "terminal/typed_characters.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "io/io.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_text.h"

namespace crpn {

namespace {

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

}  // namespace

void TypedCharacters::keep(const char* bytes, std::size_t size, bool pasted) {
  // A character is at most MB_LEN_MAX bytes and a key's sequence at most
  // the filter's, so there is room: what is kept is taken at once.
  size = std::min(size, kTypedCapacity - typedSize_);
  // A held-back key is an empty view, which may carry no pointer at all.
  if (size == 0) return;
  std::memcpy(typed_ + typedSize_, bytes, size);
  std::fill_n(typedPasted_ + typedSize_, size, pasted);
  typedSize_ += size;
}

void TypedCharacters::take(char byte) {
  if (!inPaste_) {
    const std::string_view key = keys_.feed(byte);
    if (key == kPasteStart) {
      inPaste_ = true;
      endMatched_ = 0;
      return;
    }
    keep(key.data(), key.size(), false);
    return;
  }
  // In a paste every byte is text, but for the end marker; bytes that
  // begin it are held until it is whole or they are not it.
  if (byte == kPasteEnd[endMatched_]) {
    if (++endMatched_ == kPasteEnd.size()) inPaste_ = false;
    return;
  }
  keep(kPasteEnd.data(), endMatched_, true);
  endMatched_ = 0;
  if (byte == kPasteEnd[0]) {
    endMatched_ = 1;
    return;
  }
  keep(&byte, 1, true);
}

TypedCharacters::Next TypedCharacters::next(wchar_t& character) {
  bool atEnd = false;
  for (;;) {
    const std::size_t used =
        decodeCharacter({typed_, typedSize_}, atEnd, character);
    if (used > 0) {
      pasted_ = typedPasted_[0];
      typedSize_ -= used;
      std::memmove(typed_, typed_ + used, typedSize_);
      std::memmove(typedPasted_, typedPasted_ + used, typedSize_);
      return Next::kCharacter;
    }
    if (atEnd) return Next::kEnd;
    if (readAt_ < readSize_) {
      take(read_[readAt_++]);
      continue;
    }
    const int waited = waitForInputOrSignal(fd_);
    if (waited < 0) return Next::kError;
    if (waited > 0) return Next::kSignal;
    // Outside a paste one byte at a time, so that nothing is read past the
    // line that ends the run: what is typed after it is the shell's.
    const ssize_t n = ::read(fd_, read_, inPaste_ ? sizeof read_ : 1);
    if (n > 0) {
      readAt_ = 0;
      readSize_ = static_cast<std::size_t>(n);
    } else if (n == 0) {
      atEnd = true;
    } else if (errno != EINTR && !wouldBlock(errno)) {
      return Next::kError;
    }
  }
}

}  // namespace crpn
