// The reader of the characters typed at a terminal, for the line editor:
// the descriptor's bytes go through the key filter (which drops the escape
// sequences of unbound keys whole) and are decoded in the encoding of the
// calling thread's locale. A bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~)
// bypasses the filter: its bytes are text, and its characters say so. Its
// waits end for a noted signal too, which it leaves to the caller to take
// and follow.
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
  // Whether the last character came in a paste.
  bool pasted() const { return pasted_; }
  // Whether bytes that were read are still to be taken, so that next()
  // will not wait for the first of them.
  bool hasReadAhead() const { return readAt_ < readSize_; }
  // Whether a paste has begun whose end has not come yet.
  bool inPaste() const { return inPaste_; }

 private:
  // Takes one byte that was read, through the key filter or, in a paste,
  // past it.
  void take(char byte);
  void keep(const char* bytes, std::size_t size, bool pasted);

  int fd_;
  KeySequenceFilter keys_;
  // Bytes read and not yet taken.
  char read_[4096] = {};
  std::size_t readAt_ = 0;
  std::size_t readSize_ = 0;
  // In a paste, and how much of its end marker the last bytes were.
  bool inPaste_ = false;
  std::size_t endMatched_ = 0;
  // Typed bytes that do not make a whole character yet, and those of a
  // key's escape sequence, each with whether it came in a paste.
  static constexpr std::size_t kTypedCapacity = MB_LEN_MAX + 16;
  char typed_[kTypedCapacity] = {};
  bool typedPasted_[kTypedCapacity] = {};
  std::size_t typedSize_ = 0;
  bool pasted_ = false;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_TYPED_CHARACTERS_H_
