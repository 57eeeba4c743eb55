/*
 * Moves bytes through file descriptors or out of memory, where a read of 0 means no more input.
 */
#include "console/io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

std::size_t FdInput::read(char* buffer, std::size_t capacity,
                          std::string_view /*prompt*/) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return static_cast<std::size_t>(n);
    // A read interrupted by a signal is retried; any other error ends the input.
    if (errno != EINTR) return 0;
  }
}

bool FdOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part, so the loop sends the remainder.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::size_t MemoryInput::read(char* buffer, std::size_t capacity,
                              std::string_view /*prompt*/) {
  // At most chunk_ bytes go out per call.
  const std::size_t n = std::min({capacity, chunk_, rest_.size()});
  if (n == 0) return 0;
  std::memcpy(buffer, rest_.data(), n);
  rest_.remove_prefix(n);
  return n;
}
