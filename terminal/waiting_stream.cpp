#include "terminal/waiting_stream.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "io/io.h"

namespace crpn {

namespace {

// The count written, or -1 if nothing could be, as stdio takes it.
long writeToStream(int fd, const char* bytes, std::size_t size) {
  const std::size_t written = writeAll(fd, {bytes, size});
  return written > 0 || size == 0 ? static_cast<long>(written) : -1;
}

// The stream's cookie is the descriptor itself, a pointer that is never
// followed, only given back to the write function.
void* cookieOf(int fd) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}

int descriptorOf(void* cookie) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
}

}  // namespace

#if defined(__GLIBC__)

std::FILE* openWaitingStream(int fd) {
  cookie_io_functions_t functions{};
  functions.write = [](void* cookie, const char* bytes, std::size_t size) {
    return static_cast<ssize_t>(
        writeToStream(descriptorOf(cookie), bytes, size));
  };
  return fopencookie(cookieOf(fd), "w", functions);
}

#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || \
    defined(__OpenBSD__) || defined(__DragonFly__)

std::FILE* openWaitingStream(int fd) {
  return funopen(
      cookieOf(fd), nullptr,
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
