#include "io/io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace crpn {

namespace {

// A descriptor shared with a parent may have been left non-blocking; then
// "nothing yet" is no end and no error, only a reason to wait.
bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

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

bool FdOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (wouldBlock(errno) && waitUntilReady(fd_, POLLOUT)) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace crpn
