#include "terminal/waiting_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "io/io.h"

namespace crpn {

namespace {

// Writes all of `bytes`, waiting while the descriptor takes nothing; the
// count written, or -1 if nothing could be.
long writeAll(int fd, const char* bytes, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, bytes + written, size - written);
    if (n >= 0) {
      written += static_cast<std::size_t>(n);
    } else if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) &&
                                  waitUntilReady(fd, POLLOUT))) {
      continue;
    } else {
      return written > 0 ? static_cast<long>(written) : -1;
    }
  }
  return static_cast<long>(written);
}

int descriptorOf(void* cookie) { return *static_cast<const int*>(cookie); }

}  // namespace

#if defined(__GLIBC__)

std::FILE* openWaitingStream(int fd) {
  static int descriptor = -1;
  descriptor = fd;
  cookie_io_functions_t functions{};
  functions.write = [](void* cookie, const char* bytes, std::size_t size) {
    return static_cast<ssize_t>(writeAll(descriptorOf(cookie), bytes, size));
  };
  return fopencookie(&descriptor, "w", functions);
}

#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || \
    defined(__OpenBSD__) || defined(__DragonFly__)

std::FILE* openWaitingStream(int fd) {
  static int descriptor = -1;
  descriptor = fd;
  return funopen(
      &descriptor, nullptr,
      [](void* cookie, const char* bytes, int size) {
        return static_cast<int>(writeAll(descriptorOf(cookie), bytes,
                                         static_cast<std::size_t>(size)));
      },
      nullptr, nullptr);
}

#else

std::FILE* openWaitingStream(int /*fd*/) { return nullptr; }

#endif

}  // namespace crpn
