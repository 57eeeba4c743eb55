// SPDX-License-Identifier: MIT
#include "stack/stack_display.h"

#include <bit>
#include <cstring>

namespace crpn {

StackDisplay::StackDisplay() {
  // Every line starts as 0+0i (all bits zero), the value of a fresh stack.
  for (Line& line : lines_[shown_]) {
    line.setSize(static_cast<std::size_t>(
        writeComplexText({0.0, 0.0}, line.text) - line.text));
  }
}

std::size_t StackDisplay::render(const RegisterStack& stack,
                                 char* destination) {
  const Complex* const values[kLines] = {&stack.t, &stack.z, &stack.y,
                                         &stack.x};
  const Line* const before = lines_[shown_];
  shown_ ^= 1;
  Line* const now = lines_[shown_];

  char* p = destination;
  for (std::size_t i = 0; i < kLines; ++i) {
    // Compared bit for bit: 0 and -0, and NaNs of different sign, have
    // different texts.
    const auto reBits = std::bit_cast<std::uint64_t>(values[i]->re);
    const auto imBits = std::bit_cast<std::uint64_t>(values[i]->im);
    // Commands move lines one place up (lift) or down (drop), swap two
    // neighbours, or leave them; only those places are looked at. A value
    // that equals a line further away by chance is converted again.
    const Line* match = nullptr;
    for (const std::size_t j : {i, i + 1, i - 1}) {
      if (j < kLines && before[j].reBits == reBits &&
          before[j].imBits == imBits) {
        match = &before[j];
        break;
      }
    }
    Line& line = now[i];
    if (match != nullptr) {
      line = *match;
      // A whole-buffer copy has a fixed size and compiles to a few moves;
      // the bytes past the line are overwritten by the next one or not
      // counted.
      std::memcpy(p, line.text, ComplexText::kCapacity);
      p += line.size();
    } else {
      char* const end = writeComplexText(*values[i], p);
      line.reBits = reBits;
      line.imBits = imBits;
      std::memcpy(line.text, p, ComplexText::kCapacity);
      line.setSize(static_cast<std::size_t>(end - p));
      p = end;
    }
    *p++ = '\n';
  }
  return static_cast<std::size_t>(p - destination);
}

}  // namespace crpn
