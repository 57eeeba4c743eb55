// The register display shown before every prompt: t, z, y and x, one per
// line in the text form of a Complex, x last.
#ifndef CRPN_STACK_STACK_DISPLAY_H_
#define CRPN_STACK_STACK_DISPLAY_H_

#include <cstddef>
#include <string_view>

#include "complex/complex.h"
#include "stack/register_stack.h"

class StackDisplay {
 public:
  // The four lines for `stack`; valid until the next call.
  std::string_view render(const RegisterStack& stack);

 private:
  static constexpr std::size_t kCapacity = 4 * (ComplexText::kCapacity + 1);
  char text_[kCapacity]{};
};

#endif  // CRPN_STACK_STACK_DISPLAY_H_
