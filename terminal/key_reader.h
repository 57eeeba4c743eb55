// SPDX-License-Identifier: MIT
// The keys in the bytes typed at a terminal, in one pass: control
// characters and escape sequences as key_sequences.h binds them, the
// escape sequences of unbound keys dropped whole, the rest decoded in the
// encoding of the calling thread's locale as text, and a bracketed paste
// (ESC [ 200 ~ ... ESC [ 201 ~) as text, whatever keys are in it. Ctrl-V
// (quoted insert) is taken here, where the bytes are seen: the character
// typed after it, whatever key it would be, is text. Pure: the caller
// reads the bytes and says when none are at hand.
#ifndef CRPN_TERMINAL_KEY_READER_H_
#define CRPN_TERMINAL_KEY_READER_H_

#include <climits>
#include <cstddef>
#include <string_view>
#include <vector>

#include "terminal/key_sequences.h"

namespace crpn {

class KeyReader {
 public:
  // Takes typed bytes; each whole key they complete is appended to `keys`.
  // Bytes held back (a key's sequence or a character not yet whole) wait
  // for the next call.
  void feed(std::string_view bytes, std::vector<Key>& keys);
  // No further byte is at hand at once. With `loneEscapeIsAKey`, an ESC
  // held back alone (nothing after it yet) comes out as the key
  // EditKey::kEscape; without, it waits on for the key it begins (ESC,
  // then b typed later, is Alt-b).
  void pause(bool loneEscapeIsAKey, std::vector<Key>& keys);
  // No more bytes will come: the bytes of a character not yet whole come
  // out as escaped bytes (terminal_text.h), each its own key; a key's
  // sequence not yet whole, and the start of a paste's end marker, are
  // dropped.
  void end(std::vector<Key>& keys);
  // A paste whose end marker never came ends here (Ctrl-C, or the
  // terminal dropped its input); the bytes held back of a partial key or
  // character are dropped, as is a Ctrl-V waiting for its character.
  void endPaste();
  // Within a bracketed paste, whose rest is still to come.
  bool inPaste() const { return inPaste_; }

 private:
  void take(char byte, std::vector<Key>& keys);
  void takeInPaste(char byte, std::vector<Key>& keys);
  void takeInSequence(char byte, std::vector<Key>& keys);
  // The key of a whole sequence, after the characters before it.
  void putKey(EditKey key, std::vector<Key>& keys);
  // Whether a byte outside a paste goes to the character that Ctrl-V
  // quotes, an ESC included.
  bool takesQuoted(char byte) const;
  // A byte of text, with those before it that begin the same character.
  void addToCharacter(char byte, bool pasted, std::vector<Key>& keys);
  // Takes the whole characters out of the bytes held; with `atEnd` also
  // those that begin one, as escaped bytes.
  void decode(bool atEnd, std::vector<Key>& keys);
  void putCharacter(wchar_t character, bool pasted, std::vector<Key>& keys);

  // The sequence from its ESC on, counted to its end; one longer than the
  // room keeps its last byte in the last place and is bound to nothing.
  static constexpr std::size_t kSequenceRoom = 16;
  char sequence_[kSequenceRoom] = {};
  std::size_t sequenceSize_ = 0;
  // The bytes of a character not yet whole, each with whether it came in
  // a paste (a character's first byte says).
  char character_[MB_LEN_MAX] = {};
  bool characterPasted_[MB_LEN_MAX] = {};
  std::size_t characterSize_ = 0;
  // ESC and a character beyond ASCII is Alt with that character: its key
  // waits for the character's last byte, and takes the character.
  bool nextCharacterIsAlts_ = false;
  EditKey altKey_ = EditKey::kNone;
  // Ctrl-V came: the next character is text.
  bool quoteNext_ = false;
  // In a paste, and how much of its end marker the last bytes were.
  bool inPaste_ = false;
  std::size_t pasteEndMatched_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TERMINAL_KEY_READER_H_
