#include "stack/stack_display.h"

#include <bit>
#include <cstring>

StackDisplay::StackDisplay() {
  // Every slot starts as 0+0i (all bits zero), the value of a fresh stack.
  for (Slot& slot : slots_) slot.text = formatComplex({0.0, 0.0});
}

std::size_t StackDisplay::render(const RegisterStack& stack,
                                 char* destination) {
  const Complex values[kLines] = {stack.t, stack.z, stack.y, stack.x};
  std::uint8_t lines[kLines];
  unsigned taken = 0;  // slots that must not be overwritten now
  for (const std::uint8_t slot : shown_) taken |= 1U << slot;

  char* p = destination;
  for (std::size_t i = 0; i < kLines; ++i) {
    // Compared bit for bit: 0 and -0, and NaNs of different sign, have
    // different texts.
    const auto reBits = std::bit_cast<std::uint64_t>(values[i].re);
    const auto imBits = std::bit_cast<std::uint64_t>(values[i].im);
    std::size_t found = kSlots;
    for (const std::uint8_t slot : shown_) {
      const Slot& candidate = slots_[slot];
      if (candidate.reBits == reBits && candidate.imBits == imBits)
        found = slot;
    }
    if (found == kSlots) {
      found = static_cast<std::size_t>(std::countr_one(taken));
      slots_[found] = {reBits, imBits, formatComplex(values[i])};
    }
    taken |= 1U << found;
    lines[i] = static_cast<std::uint8_t>(found);

    const ComplexText& line = slots_[found].text;
    // A whole-buffer copy has a fixed size and compiles to a few moves; the
    // bytes past the line are overwritten by the next one or not counted.
    std::memcpy(p, line.bytes, ComplexText::kCapacity);
    p += line.size;
    *p++ = '\n';
  }
  std::memcpy(shown_, lines, sizeof shown_);
  return static_cast<std::size_t>(p - destination);
}
