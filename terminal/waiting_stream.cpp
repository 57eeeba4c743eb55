#include "terminal/waiting_stream.h"

#include <sys/types.h>

#include <cstddef>

#include "io/io.h"

namespace crpn {

namespace {

// The count written, or -1 if nothing could be, as stdio takes it.
long writeToStream(int fd, const char* bytes, std::size_t size) {
  const std::size_t written = writeAll(fd, {bytes, size});
  return written > 0 || size == 0 ? static_cast<long>(written) : -1;
}

int descriptorOf(void* cookie) { return *static_cast<const int*>(cookie); }

}  // namespace

#if defined(__GLIBC__)

std::FILE* openWaitingStream(int fd) {
  static int descriptor = -1;
  descriptor = fd;
  cookie_io_functions_t functions{};
  functions.write = [](void* cookie, const char* bytes, std::size_t size) {
    return static_cast<ssize_t>(
        writeToStream(descriptorOf(cookie), bytes, size));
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
        return static_cast<int>(writeToStream(descriptorOf(cookie), bytes,
                                              static_cast<std::size_t>(size)));
      },
      nullptr, nullptr);
}

#else

std::FILE* openWaitingStream(int /*fd*/) { return nullptr; }

#endif

}  // namespace crpn
