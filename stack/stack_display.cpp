#include "stack/stack_display.h"

#include <cstring>

std::string_view StackDisplay::render(const RegisterStack& stack) {
  std::size_t size = 0;
  for (const Complex& value : {stack.t, stack.z, stack.y, stack.x}) {
    const ComplexText line = formatComplex(value);
    std::memcpy(text_ + size, line.bytes, line.size);
    size += line.size;
    text_[size++] = '\n';
  }
  return {text_, size};
}
