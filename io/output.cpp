// SPDX-License-Identifier: MIT
#include "io/output.h"

#include <cstring>

namespace crpn {

void Output::write(std::string_view bytes) {
  // An empty view may carry no pointer at all, which memcpy must not see.
  if (bytes.empty()) return;
  if (bytes.size() > buffer_.size() - size_) {
    flush();
    if (bytes.size() > buffer_.size()) {
      if (!failed_ && !sink_.write(bytes)) failed_ = true;
      return;
    }
  }
  std::memcpy(buffer_.data() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void Output::flush() {
  if (size_ == 0) return;
  if (!failed_ && !sink_.write({buffer_.data(), size_})) failed_ = true;
  size_ = 0;
}

}  // namespace crpn
