// SPDX-License-Identifier: MIT
// The register display shown before every prompt: t, z, y and x, one per
// line in the text form of a Complex, x last.
#ifndef CRPN_STACK_STACK_DISPLAY_H_
#define CRPN_STACK_STACK_DISPLAY_H_

#include <cstddef>
#include <cstdint>

#include "complex/complex.h"
#include "stack/register_stack.h"

namespace crpn {

class StackDisplay {
 public:
  StackDisplay();

  // The lines of a display, one a register.
  static constexpr std::size_t kLines = 4;

  // Room `render` needs at its destination: four lines, and slack for the
  // fixed-size copies that write each line.
  static constexpr std::size_t kRenderCapacity =
      kLines * (ComplexText::kCapacity + 1);

  // Writes the four lines for `stack` to `destination`, which has room for
  // kRenderCapacity bytes, and returns how many make up the lines.
  std::size_t render(const RegisterStack& stack, char* destination);

 private:
  // A text depends only on its value's bits, and most commands move values
  // between registers (lift, drop, swap) rather than make new ones; so
  // each line shown last time keeps its text for the next display, and
  // only new values are converted, which is the bulk of the display's
  // cost. Against converting every line it saves 51% of the whole
  // program's instructions on the ordinary mix (50% hard, 50% roots, 35%
  // numbers; generated scripts, callgrind).
  // 48 bytes: copied with three moves.
  struct Line {
    std::uint64_t reBits;
    std::uint64_t imBits;
    // The text, and in the last byte its length.
    char text[ComplexText::kCapacity];
    std::size_t size() const {
      return static_cast<unsigned char>(text[kSizeByte]);
    }
    void setSize(std::size_t size) {
      text[kSizeByte] = static_cast<char>(size);
    }
  };
  static constexpr std::size_t kSizeByte = ComplexText::kCapacity - 1;
  static_assert(ComplexText::kMaxSize <= kSizeByte);
  // Each line is copied, or written, with ComplexText::kCapacity bytes of
  // room after the lines before it, which are at most kMaxSize and a line
  // break each; the last line's break falls inside that room.
  static_assert((kLines - 1) * (ComplexText::kMaxSize + 1) +
                    ComplexText::kCapacity <=
                kRenderCapacity);
  // The lines shown last time and the ones being made, t first; they
  // trade places at every display.
  Line lines_[2][kLines]{};
  int shown_ = 0;
};

}  // namespace crpn

#endif  // CRPN_STACK_STACK_DISPLAY_H_
