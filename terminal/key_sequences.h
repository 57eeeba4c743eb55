// SPDX-License-Identifier: MIT
// The keys the line editor acts on: what each control character and each
// escape sequence a terminal sends asks of it. The key reader
// (key_reader.h) drops the escape sequences that no key here names whole,
// so that a key the editor does not know (Page Up, F5, Insert,
// Shift-Left...) puts nothing into the line; taken byte by byte, the
// sequence's first bytes would be an unknown key and the rest text ("5C"
// for Ctrl-Right).
#ifndef CRPN_TERMINAL_KEY_SEQUENCES_H_
#define CRPN_TERMINAL_KEY_SEQUENCES_H_

#include <span>
#include <string_view>

namespace crpn {

// The byte that begins every key's escape sequence, and Alt with a key.
inline constexpr char kEscapeByte = '\x1b';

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
  kUndo,                     // Ctrl-_, Ctrl-X Ctrl-U
  kPrefix,                   // Ctrl-X, which the next key follows
  kYankPop,                  // Alt-y
  kLastArgument,             // Alt-.
  kEscape,                   // Escape alone, which no byte followed at once
  kTransposeCharacters,      // Ctrl-T
  kTransposeWords,           // Alt-t
  kBeginningOfHistory,       // Alt-<
  kEndOfHistory,             // Alt->
  kRevertLine,               // Alt-r
  kQuotedInsert,             // Ctrl-V, which the key reader acts on itself
  kCharacterSearch,          // Ctrl-], which the next key's character follows
  kCharacterSearchBackward,  // Alt-Ctrl-]
  kDowncaseWord,             // Alt-l
  kCapitalizeWord,           // Alt-c
  kTogglePreview,            // Alt-v
  kCopy,                     // Alt-w
};

// One key as the editor takes it: the action, its character (for kInsert),
// and whether it came in a paste, where every character is text.
struct Key {
  EditKey action = EditKey::kNone;
  wchar_t character = L'\0';
  bool pasted = false;

  bool operator==(const Key&) const = default;
};

struct KeyBinding {
  std::string_view sequence;
  EditKey key;
};

// The escape sequences bound to keys (Alt with a character aside); none to
// kNone, as a sequence that asks nothing is dropped.
std::span<const KeyBinding> boundKeySequences();

// What a typed character asks: kInsert for a character of the line (also
// NUL and the C1 characters, which are no keys), else the control key's.
EditKey keyOfCharacter(wchar_t character);

// What a whole key from an ESC on asks (the key reader finds where it
// ends): a bound sequence, Alt with a character (Alt-b, Alt-d,
// Alt-Backspace...), or Esc before a control key, which acts as that key
// (Esc Ctrl-L as Ctrl-L); kNone for anything else. Bytes beyond ASCII are
// given as any byte of 0x80 or more.
EditKey keyOfSequence(std::string_view bytes);

}  // namespace crpn

#endif  // CRPN_TERMINAL_KEY_SEQUENCES_H_
