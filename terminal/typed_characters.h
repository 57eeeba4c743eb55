// The reader of the characters typed at a terminal, for the line editor: the
// descriptor's bytes go through the key filter (which drops the escape
// sequences of unbound keys whole) and are decoded in the encoding of the
// calling thread's locale. Its waits end for a noted signal too, which it
// leaves to the caller to take and follow.
#ifndef CRPN_TERMINAL_TYPED_CHARACTERS_H_
#define CRPN_TERMINAL_TYPED_CHARACTERS_H_

#include <climits>
#include <cstddef>

#include "terminal/key_sequences.h"

namespace crpn {

class TypedCharacters {
 public:
  enum class Next {
    kCharacter,  // `character` holds the next one
    kSignal,     // a noted signal came first, and waits to be taken
    kEnd,        // end of input
    kError,      // a read or wait failed
  };

  explicit TypedCharacters(int fd) : fd_(fd) {}

  // Waits for the next character. At the end of input the bytes of a
  // partial character are given back one by one first, as escaped bytes.
  Next next(wchar_t& character);

 private:
  int fd_;
  KeySequenceFilter keys_;
  // Typed bytes that do not make a whole character yet, and those of a
  // key's escape sequence.
  char typed_[MB_LEN_MAX + 16] = {};
  std::size_t typedSize_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_TYPED_CHARACTERS_H_
