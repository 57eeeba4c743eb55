// The escape sequences that keys send at a terminal, and the line editor's
// function for each that it acts on. Every other sequence is dropped whole
// before the editor sees it, so that a key the editor does not know (Page
// Up, F5, Insert, Shift-Left...) puts nothing into the line; the editor
// alone would take the sequence's first bytes as an unknown key and insert
// the rest ("5C" for Ctrl-Right).
#ifndef CRPN_TERMINAL_KEY_SEQUENCES_H_
#define CRPN_TERMINAL_KEY_SEQUENCES_H_

#include <cstddef>
#include <span>
#include <string_view>

namespace crpn {

struct KeyBinding {
  std::string_view sequence;
  const char* function;  // a libedit function name
};

// The escape sequences handed to the editor, each with its function.
std::span<const KeyBinding> boundKeySequences();

// Whether `bytes`, typed from an ESC on, are one whole key: an escape
// sequence (CSI: ESC '[' parameters final; SS3: ESC 'O' final; either after
// one more ESC, which is Alt with that key) to its final byte, ESC and any
// other byte (Alt with that key), or a sequence that a byte no sequence has
// there breaks off. Only the introducers, the length up to them and the
// last byte are read, so a sequence too long to keep may be given as its
// start and its last byte. The one rule for where a key ends, for the key
// filter and for whatever else reads keys a byte at a time.
bool isWholeKey(std::string_view bytes);

// Splits typed bytes into keys and holds back the escape sequences (CSI:
// ESC '[' parameters final; SS3: ESC 'O' final; either after one more ESC,
// which is Alt with that key) that no binding names. ESC followed by any
// other byte is Alt with that key and goes on as typed.
class KeySequenceFilter {
 public:
  // Takes one typed byte and returns the bytes to hand on: none while a
  // sequence is incomplete, and none for a whole sequence bound to nothing.
  // The view is valid until the next call.
  std::string_view feed(char byte);

 private:
  // Longer sequences are counted to their end, their last byte kept in
  // the last place, but never bound.
  static constexpr std::size_t kCapacity = 16;

  char bytes_[kCapacity] = {};
  std::size_t size_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_KEY_SEQUENCES_H_
