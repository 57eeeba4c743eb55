// SPDX-License-Identifier: MIT
#include "terminal/key_sequences.h"

#include <algorithm>

namespace crpn {

namespace {

// Arrows, Home and End in both forms terminals send (normal and
// application cursor keys), Home and End also as the keypad's VT220 keys;
// the word moves on Ctrl-Left and Ctrl-Right as xterm and rxvt send them.
constexpr KeyBinding kBindings[] = {
    {"\x1b[A", EditKey::kUp},
    {"\x1bOA", EditKey::kUp},
    {"\x1b[B", EditKey::kDown},
    {"\x1bOB", EditKey::kDown},
    {"\x1b[C", EditKey::kRight},
    {"\x1bOC", EditKey::kRight},
    {"\x1b[D", EditKey::kLeft},
    {"\x1bOD", EditKey::kLeft},
    {"\x1b[H", EditKey::kHome},
    {"\x1bOH", EditKey::kHome},
    {"\x1b[1~", EditKey::kHome},
    {"\x1b[7~", EditKey::kHome},
    {"\x1b[F", EditKey::kEnd},
    {"\x1bOF", EditKey::kEnd},
    {"\x1b[4~", EditKey::kEnd},
    {"\x1b[8~", EditKey::kEnd},
    {"\x1b[3~", EditKey::kDelete},
    {"\x1b[1;5C", EditKey::kWordRight},
    {"\x1bOc", EditKey::kWordRight},
    {"\x1b[1;5D", EditKey::kWordLeft},
    {"\x1bOd", EditKey::kWordLeft},
    // Alt-Right and Alt-Left, by a word as Alt-f and Alt-b: with the
    // modifier's parameter as xterm, tmux and most terminals send them (3
    // for Alt; 9, Meta, from iTerm2), in either cursor key mode, and as
    // rxvt and PuTTY send them, ESC before the arrow's own sequence.
    {"\x1b[1;3C", EditKey::kWordRight},
    {"\x1b[1;9C", EditKey::kWordRight},
    {"\x1b\x1b[C", EditKey::kWordRight},
    {"\x1b\x1bOC", EditKey::kWordRight},
    {"\x1b[1;3D", EditKey::kWordLeft},
    {"\x1b[1;9D", EditKey::kWordLeft},
    {"\x1b\x1b[D", EditKey::kWordLeft},
    {"\x1b\x1bOD", EditKey::kWordLeft},
    // Alt with a character (Alt-., Alt-y, Alt-t...) is below.
};

// The control characters' keys, by code; those not named do nothing.
constexpr EditKey controlKey(unsigned code) {
  switch (code) {
    case 0x01: return EditKey::kHome;                 // Ctrl-A
    case 0x02: return EditKey::kLeft;                 // Ctrl-B
    case 0x04: return EditKey::kEndOrDelete;          // Ctrl-D
    case 0x05: return EditKey::kEnd;                  // Ctrl-E
    case 0x06: return EditKey::kRight;                // Ctrl-F
    case 0x07: return EditKey::kGiveUp;               // Ctrl-G
    case 0x08: return EditKey::kBackspace;            // Ctrl-H
    case 0x09: return EditKey::kComplete;             // Tab
    case 0x0a: return EditKey::kEnter;                // Ctrl-J
    case 0x0b: return EditKey::kCutToEnd;             // Ctrl-K
    case 0x0c: return EditKey::kRedraw;               // Ctrl-L
    case 0x0d: return EditKey::kEnter;                // Enter
    case 0x0e: return EditKey::kDown;                 // Ctrl-N
    case 0x10: return EditKey::kUp;                   // Ctrl-P
    case 0x12: return EditKey::kSearch;               // Ctrl-R
    case 0x14: return EditKey::kTransposeCharacters;  // Ctrl-T
    case 0x15: return EditKey::kCutToStart;           // Ctrl-U
    case 0x16: return EditKey::kQuotedInsert;         // Ctrl-V
    case 0x17: return EditKey::kCutTokenBefore;       // Ctrl-W
    case 0x18: return EditKey::kPrefix;               // Ctrl-X
    case 0x19: return EditKey::kYank;                 // Ctrl-Y
    case 0x1d: return EditKey::kCharacterSearch;      // Ctrl-]
    case 0x1f: return EditKey::kUndo;                 // Ctrl-_
    case 0x7f: return EditKey::kBackspace;            // Backspace
    default: return EditKey::kNone;
  }
}

// The binding of `sequence`, or nullptr.
const KeyBinding* findBinding(std::string_view sequence) {
  const auto* found = std::find_if(std::begin(kBindings), std::end(kBindings),
                                   [sequence](const KeyBinding& binding) {
                                     return binding.sequence == sequence;
                                   });
  return found != std::end(kBindings) ? found : nullptr;
}

}  // namespace

std::span<const KeyBinding> boundKeySequences() { return kBindings; }

EditKey keyOfCharacter(wchar_t character) {
  // NUL (Ctrl-Space) is a character of the line, as it is piped.
  if (character == L'\0' || (character >= 0x20 && character != 0x7f)) {
    return EditKey::kInsert;
  }
  return controlKey(static_cast<unsigned>(character));
}

EditKey keyOfSequence(std::string_view bytes) {
  if (const KeyBinding* binding = findBinding(bytes)) return binding->key;
  if (bytes.size() != 2 || bytes[0] != kEscapeByte) return EditKey::kNone;
  const auto code = static_cast<unsigned char>(bytes[1]);
  switch (code) {
    case 'b': return EditKey::kWordLeft;
    case 'f': return EditKey::kWordRight;
    case 'd': return EditKey::kCutTokenAfter;
    case 'y': return EditKey::kYankPop;
    case '.': return EditKey::kLastArgument;
    case 't': return EditKey::kTransposeWords;
    case '<': return EditKey::kBeginningOfHistory;
    case '>': return EditKey::kEndOfHistory;
    case 'r': return EditKey::kRevertLine;
    case 'l': return EditKey::kDowncaseWord;
    case 'c': return EditKey::kCapitalizeWord;
    case 'v': return EditKey::kTogglePreview;
    case 'w': return EditKey::kCopy;
    // No Alt-u (readline's upcase-word): every command has a name in lower
    // case (Pi is pi too), and upper case would only make names unknown.
    case 0x1d: return EditKey::kCharacterSearchBackward;  // Alt-Ctrl-]
    case 0x7f:
    case 0x08: return EditKey::kCutTokenBefore;  // Alt-Backspace
    default:
      // Esc before a control key is that key, so that no Esc in front of
      // one loses the line or does something else.
      return code < 0x20 ? controlKey(code) : EditKey::kNone;
  }
}

}  // namespace crpn
