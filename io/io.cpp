// SPDX-License-Identifier: MIT
#include "io/io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace crpn {

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

bool waitUntilReady(int fd, short events) {
  pollfd descriptor{fd, events, 0};
  for (;;) {
    const int ready = poll(&descriptor, 1, -1);
    // POLLHUP or POLLERR also end the wait: the next read or write tells
    // what happened.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

std::size_t FdInput::read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (wouldBlock(errno)) {
      if (!waitUntilReady(fd_, POLLIN)) return 0;
    } else if (errno != EINTR) {
      return 0;
    }
  }
}

std::size_t writeAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (wouldBlock(errno) && waitUntilReady(fd, POLLOUT)) continue;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  return written;
}

bool FdOutput::write(std::string_view bytes) {
  if (!bytes.empty()) atLineStart_ = bytes.back() == '\n';
  return writeAll(fd_, bytes) == bytes.size();
}

}  // namespace crpn
