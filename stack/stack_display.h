// The register display shown before every prompt: t, z, y and x, one per
// line in the text form of a Complex, x last.
#ifndef CRPN_STACK_STACK_DISPLAY_H_
#define CRPN_STACK_STACK_DISPLAY_H_

#include <cstddef>
#include <cstdint>

#include "complex/complex.h"
#include "stack/register_stack.h"

class StackDisplay {
 public:
  StackDisplay();

  // Room `render` needs at its destination: four lines, and slack for the
  // fixed-size copies that write each line.
  static constexpr std::size_t kRenderCapacity =
      4 * (ComplexText::kCapacity + 1);

  // Writes the four lines for `stack` to `destination`, which has room for
  // kRenderCapacity bytes, and returns how many make up the lines.
  std::size_t render(const RegisterStack& stack, char* destination);

 private:
  // Most commands move values between registers rather than make new ones,
  // so each value shown last time keeps its text for the next display;
  // converting numbers to text is the bulk of the display's cost.
  struct Slot {
    std::uint64_t reBits = 0;
    std::uint64_t imBits = 0;
    ComplexText text{};
  };
  // Four slots hold the texts on screen, four more are free for new values.
  static constexpr std::size_t kSlots = 8;
  static constexpr std::size_t kLines = 4;

  Slot slots_[kSlots];
  // The slot of each line shown last time, t first.
  std::uint8_t shown_[kLines] = {0, 1, 2, 3};
};

#endif  // CRPN_STACK_STACK_DISPLAY_H_
