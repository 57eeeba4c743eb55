// The keys the line editor acts on: what each control character and each
// escape sequence a terminal sends asks of it. Escape sequences that no key
// here names are dropped whole before the editor sees them, so that a key
// the editor does not know (Page Up, F5, Insert, Shift-Left...) puts
// nothing into the line; taken byte by byte, the sequence's first bytes
// would be an unknown key and the rest text ("5C" for Ctrl-Right).
#ifndef CRPN_TERMINAL_KEY_SEQUENCES_H_
#define CRPN_TERMINAL_KEY_SEQUENCES_H_

#include <cstddef>
#include <span>
#include <string_view>

namespace crpn {

// What a key asks of the line editor.
enum class EditKey {
  kNone,    // a key that does nothing (an unbound control key, Alt-x...)
  kInsert,  // a character of the line
  kLeft,
  kRight,
  kHome,
  kEnd,
  kWordLeft,
  kWordRight,
  kBackspace,
  kDelete,
  kEndOrDelete,  // Ctrl-D
  kUp,
  kDown,
  kEnter,
  kCutTokenBefore,
  kCutTokenAfter,
  kCutToStart,
  kCutToEnd,
  kYank,
  kComplete,
  kSearch,
  kGiveUp,  // Ctrl-G
  kRedraw,
  kUndo,          // Ctrl-_, Ctrl-X Ctrl-U
  kPrefix,        // Ctrl-X, which the next key follows
  kYankPop,       // Alt-y
  kLastArgument,  // Alt-.
  kEscape,        // Escape alone, which no byte followed at once
};

// One key as the editor takes it: the action, its character (for kInsert),
// and whether it came in a paste, where every character is text.
struct Key {
  EditKey action = EditKey::kNone;
  wchar_t character = L'\0';
  bool pasted = false;
};

struct KeyBinding {
  std::string_view sequence;
  EditKey key;
};

// The escape sequences bound to keys (Alt with a character aside).
std::span<const KeyBinding> boundKeySequences();

// What a typed character asks: kInsert for a character of the line (also
// NUL and the C1 characters, which are no keys), else the control key's.
EditKey keyOfCharacter(wchar_t character);

// What a whole key from an ESC on asks (see isWholeKey): a bound sequence,
// Alt with a character (Alt-b, Alt-d, Alt-Backspace...), or Esc before a
// control key, which acts as that key (Esc Ctrl-L as Ctrl-L); kNone for
// anything else. Bytes beyond ASCII are given as any byte of 0x80 or more.
EditKey keyOfSequence(std::string_view bytes);

// Whether `bytes`, typed from an ESC on, are one whole key: an escape
// sequence (CSI: ESC '[' parameters final; SS3: ESC 'O' final; either after
// one more ESC, which is Alt with that key) to its final byte, ESC and any
// other byte (Alt with that key), or a sequence that a byte no sequence has
// there breaks off. Only the introducers, the length up to them and the
// last byte are read, so a sequence too long to keep may be given as its
// start and its last byte. The one rule for where a key ends, for the key
// filter and for the editor, which reads keys a character at a time.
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
