// SPDX-License-Identifier: MIT
#include "terminal/key_reader.h"

#include <algorithm>
#include <cstring>

#include "terminal/terminal_text.h"

namespace crpn {

namespace {

// The markers a terminal puts around pasted text, once bracketed paste is
// on.
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

// Whether `bytes`, typed from an ESC on, are one whole key: an escape
// sequence (CSI: ESC '[' parameters final; SS3: ESC 'O' final; either after
// one more ESC, which is Alt with that key) to its final byte, ESC and any
// other byte (Alt with that key), or a sequence that a byte no sequence has
// there breaks off. Only the introducers, the length up to them and the
// last byte are read, so a sequence too long to keep may be given as its
// start and its last byte.
bool isWholeKey(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  // Alt with a key that sends a sequence itself comes as ESC before that
  // sequence (Alt-Left as ESC ESC [ D).
  const bool alt = bytes[1] == kEscapeByte;
  if (bytes.size() == 2 && alt) return false;
  const std::size_t introducer = alt ? 2 : 1;
  const char last = bytes.back();
  if (bytes.size() == introducer + 1) return last != '[' && last != 'O';
  const auto code = static_cast<unsigned char>(last);
  // A CSI sequence's parameter and intermediate bytes; SS3 has none.
  return bytes[introducer] != '[' || code < 0x20 || code >= 0x40;
}

}  // namespace

void KeyReader::feed(std::string_view bytes, std::vector<Key>& keys) {
  for (const char byte : bytes) take(byte, keys);
}

void KeyReader::pause(bool loneEscapeIsAKey, std::vector<Key>& keys) {
  // A terminal sends a key's sequence in one write, so an ESC alone at a
  // pause is the Escape key. (In a paste an ESC is text, held as the start
  // of the end marker, not as a sequence.)
  if (loneEscapeIsAKey && sequenceSize_ == 1) {
    sequenceSize_ = 0;
    putKey(EditKey::kEscape, keys);
  }
}

void KeyReader::end(std::vector<Key>& keys) {
  sequenceSize_ = 0;
  inPaste_ = false;
  pasteEndMatched_ = 0;
  decode(true, keys);
  quoteNext_ = false;
}

void KeyReader::endPaste() {
  inPaste_ = false;
  pasteEndMatched_ = 0;
  sequenceSize_ = 0;
  characterSize_ = 0;
  nextCharacterIsAlts_ = false;
  quoteNext_ = false;
}

void KeyReader::take(char byte, std::vector<Key>& keys) {
  if (inPaste_) {
    takeInPaste(byte, keys);
  } else if (!takesQuoted(byte) && (sequenceSize_ > 0 || byte == kEscapeByte)) {
    takeInSequence(byte, keys);
  } else {
    addToCharacter(byte, false, keys);
  }
}

void KeyReader::takeInPaste(char byte, std::vector<Key>& keys) {
  // In a paste every byte is text, but for the end marker; bytes that
  // begin it are held until it is whole or they are not it.
  if (byte == kPasteEnd[pasteEndMatched_]) {
    if (++pasteEndMatched_ == kPasteEnd.size()) {
      inPaste_ = false;
      pasteEndMatched_ = 0;
    }
    return;
  }
  for (std::size_t i = 0; i < pasteEndMatched_; ++i) {
    addToCharacter(kPasteEnd[i], true, keys);
  }
  pasteEndMatched_ = 0;
  if (byte == kPasteEnd[0]) {
    pasteEndMatched_ = 1;
    return;
  }
  addToCharacter(byte, true, keys);
}

void KeyReader::takeInSequence(char byte, std::vector<Key>& keys) {
  sequence_[std::min(sequenceSize_, kSequenceRoom - 1)] = byte;
  ++sequenceSize_;
  const std::string_view held{sequence_,
                              std::min(sequenceSize_, kSequenceRoom)};
  if (!isWholeKey(held)) return;
  const std::size_t size = sequenceSize_;
  sequenceSize_ = 0;
  const auto code = static_cast<unsigned char>(byte);
  const bool alt = size == (held[1] == kEscapeByte ? 3U : 2U);
  if (code >= 0x80) {
    // A character beyond ASCII: after ESC (or ESC ESC) Alt with it, a key
    // that takes the whole character and comes once its last byte has;
    // further on it ends the sequence and is typed, not lost in it.
    if (alt) {
      decode(true, keys);
      nextCharacterIsAlts_ = true;
      altKey_ = keyOfSequence(held);
    } else {
      putKey(keyOfSequence(held), keys);
    }
    addToCharacter(byte, false, keys);
    return;
  }
  // ESC and a byte that begins no sequence is Alt with that key; a control
  // byte (or a digit after SS3) ends no sequence: the key is what the bytes
  // as typed ask.
  if (alt || code < 0x40 || code > 0x7e) {
    putKey(keyOfSequence(held), keys);
    return;
  }
  if (held == kPasteStart) {
    inPaste_ = true;
    pasteEndMatched_ = 0;
    return;
  }
  // A sequence that asks nothing is dropped whole, as is one too long to
  // be bound.
  const EditKey key =
      size <= kSequenceRoom ? keyOfSequence(held) : EditKey::kNone;
  if (key != EditKey::kNone) putKey(key, keys);
}

bool KeyReader::takesQuoted(char byte) const {
  // An ESC after the first bytes of a character breaks it off, and begins
  // a key as it would without Ctrl-V; those bytes are the text quoted.
  return quoteNext_ && sequenceSize_ == 0 &&
         (characterSize_ == 0 || byte != kEscapeByte);
}

void KeyReader::putKey(EditKey key, std::vector<Key>& keys) {
  // The bytes before the key that begin a character are no character.
  decode(true, keys);
  if (key == EditKey::kQuotedInsert) {
    quoteNext_ = true;  // ESC Ctrl-V, which is Ctrl-V
  } else {
    keys.push_back({key});
  }
}

void KeyReader::addToCharacter(char byte, bool pasted, std::vector<Key>& keys) {
  // decode() leaves fewer bytes than a character has at most.
  character_[characterSize_] = byte;
  characterPasted_[characterSize_] = pasted;
  ++characterSize_;
  decode(false, keys);
}

void KeyReader::decode(bool atEnd, std::vector<Key>& keys) {
  std::size_t at = 0;
  while (at < characterSize_) {
    wchar_t character = 0;
    const std::size_t used = decodeCharacter(
        {character_ + at, characterSize_ - at}, atEnd, character);
    if (used == 0) break;
    putCharacter(character, characterPasted_[at], keys);
    at += used;
  }
  if (at == 0) return;
  characterSize_ -= at;
  std::memmove(character_, character_ + at, characterSize_);
  std::memmove(characterPasted_, characterPasted_ + at, characterSize_);
}

void KeyReader::putCharacter(wchar_t character, bool pasted,
                             std::vector<Key>& keys) {
  if (nextCharacterIsAlts_) {
    nextCharacterIsAlts_ = false;
    keys.push_back({altKey_});
    return;
  }
  if (pasted) {
    // Pasted, every character is text, as it would be piped, and each
    // line is carried out as it comes.
    if (character == L'\r' || character == L'\n') {
      keys.push_back({EditKey::kEnter, L'\0', true});
    } else {
      keys.push_back({EditKey::kInsert, character, true});
    }
    return;
  }
  if (quoteNext_) {
    quoteNext_ = false;
    keys.push_back({EditKey::kInsert, character});
    return;
  }
  const EditKey key = keyOfCharacter(character);
  if (key == EditKey::kQuotedInsert) {
    quoteNext_ = true;
  } else {
    keys.push_back({key, key == EditKey::kInsert ? character : L'\0'});
  }
}

}  // namespace crpn
