#include "terminal/typed_characters.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "io/io.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_text.h"

namespace crpn {

TypedCharacters::Next TypedCharacters::next(wchar_t& character) {
  bool atEnd = false;
  for (;;) {
    const std::size_t used =
        decodeCharacter({typed_, typedSize_}, atEnd, character);
    if (used > 0) {
      typedSize_ -= used;
      std::memmove(typed_, typed_ + used, typedSize_);
      return Next::kCharacter;
    }
    if (atEnd) return Next::kEnd;
    const int waited = waitForInputOrSignal(fd_);
    if (waited < 0) return Next::kError;
    if (waited > 0) return Next::kSignal;
    char byte = 0;
    const ssize_t n = ::read(fd_, &byte, 1);
    if (n == 1) {
      // copy() rather than memcpy: a held-back key is an empty view, which
      // may carry no pointer at all.
      const std::string_view key = keys_.feed(byte);
      typedSize_ += key.copy(typed_ + typedSize_, key.size());
    } else if (n == 0) {
      atEnd = true;
    } else if (errno != EINTR && !wouldBlock(errno)) {
      return Next::kError;
    }
  }
}

}  // namespace crpn
