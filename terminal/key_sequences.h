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
  // Longer sequences are counted to their end but never bound.
  static constexpr std::size_t kCapacity = 16;

  char bytes_[kCapacity] = {};
  std::size_t size_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_KEY_SEQUENCES_H_
