#include "terminal/key_sequences.h"

#include <algorithm>

namespace crpn {

namespace {

constexpr char kEscape = '\x1b';

// Arrows, Home and End in both forms terminals send (normal and
// application cursor keys), Home and End also as the keypad's VT220 keys;
// the word moves on Ctrl-Left and Ctrl-Right as xterm and rxvt send them.
constexpr KeyBinding kBindings[] = {
    {"\x1b[A", "ed-prev-history"},
    {"\x1bOA", "ed-prev-history"},
    {"\x1b[B", "ed-next-history"},
    {"\x1bOB", "ed-next-history"},
    {"\x1b[C", "ed-next-char"},
    {"\x1bOC", "ed-next-char"},
    {"\x1b[D", "ed-prev-char"},
    {"\x1bOD", "ed-prev-char"},
    {"\x1b[H", "ed-move-to-beg"},
    {"\x1bOH", "ed-move-to-beg"},
    {"\x1b[1~", "ed-move-to-beg"},
    {"\x1b[7~", "ed-move-to-beg"},
    {"\x1b[F", "ed-move-to-end"},
    {"\x1bOF", "ed-move-to-end"},
    {"\x1b[4~", "ed-move-to-end"},
    {"\x1b[8~", "ed-move-to-end"},
    {"\x1b[3~", "ed-delete-next-char"},
    {"\x1b[1;5C", "em-next-word"},
    {"\x1bOc", "em-next-word"},
    {"\x1b[1;5D", "ed-prev-word"},
    {"\x1bOd", "ed-prev-word"},
    // Alt-Right and Alt-Left as some terminals send them, ESC before the
    // arrow's own sequence: by a word, as Alt-f and Alt-b.
    {"\x1b\x1b[C", "em-next-word"},
    {"\x1b\x1bOC", "em-next-word"},
    {"\x1b\x1b[D", "ed-prev-word"},
    {"\x1b\x1bOD", "ed-prev-word"},
};

bool isBound(std::string_view sequence) {
  return std::any_of(std::begin(kBindings), std::end(kBindings),
                     [sequence](const KeyBinding& binding) {
                       return binding.sequence == sequence;
                     });
}

}  // namespace

std::span<const KeyBinding> boundKeySequences() { return kBindings; }

bool isWholeKey(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  // Alt with a key that sends a sequence itself comes as ESC before that
  // sequence (Alt-Left as ESC ESC [ D).
  const bool alt = bytes[1] == kEscape;
  if (bytes.size() == 2 && alt) return false;
  const std::size_t introducer = alt ? 2 : 1;
  const char last = bytes.back();
  if (bytes.size() == introducer + 1) return last != '[' && last != 'O';
  const auto code = static_cast<unsigned char>(last);
  // A CSI sequence's parameter and intermediate bytes; SS3 has none.
  return bytes[introducer] != '[' || code < 0x20 || code >= 0x40;
}

std::string_view KeySequenceFilter::feed(char byte) {
  if (size_ == 0 && byte != kEscape) {
    bytes_[0] = byte;
    return {bytes_, 1};
  }
  bytes_[std::min(size_, kCapacity - 1)] = byte;
  ++size_;
  const std::string_view typed{bytes_, std::min(size_, kCapacity)};
  if (!isWholeKey(typed)) return {};
  const std::size_t size = size_;
  size_ = 0;
  const auto code = static_cast<unsigned char>(byte);
  // ESC and a byte that begins no sequence is Alt with that key; a control
  // byte (or a digit after SS3) ends no sequence: what came is no key's.
  // Either goes on as typed.
  if (size == (typed[1] == kEscape ? 3U : 2U) || code < 0x40 || code > 0x7e) {
    return typed;
  }
  if (size <= kCapacity && isBound(typed)) return typed;
  return {};
}

}  // namespace crpn
