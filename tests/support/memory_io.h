// SPDX-License-Identifier: MIT
// Input and output in memory, for the tests, fuzzers and benchmarks of
// whatever reads an InputSource or writes an OutputSink.
#ifndef CRPN_TESTS_SUPPORT_MEMORY_IO_H_
#define CRPN_TESTS_SUPPORT_MEMORY_IO_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "io/io.h"

namespace crpn {

// Input held in memory, handed out at most `chunk` bytes per read so that
// tests can mimic a pipe that delivers little at a time.
class MemoryInput : public InputSource {
 public:
  explicit MemoryInput(std::string_view bytes, std::size_t chunk = 65536)
      : rest_(bytes), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, chunk_, rest_.size()});
    if (n == 0) return 0;
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view rest_;
  std::size_t chunk_;
};

class NullOutput : public OutputSink {
 public:
  bool write(std::string_view) override { return true; }
};

// Keeps what it is given, and can be told to refuse writes, as a full disk
// does.
class StringOutput : public OutputSink {
 public:
  // Writes succeed until `capacity` bytes have been taken.
  explicit StringOutput(
      std::size_t capacity = std::numeric_limits<std::size_t>::max())
      : capacity_(capacity) {}

  bool write(std::string_view bytes) override {
    ++writeCount_;
    if (bytes.size() > capacity_ - text_.size()) return false;
    text_.append(bytes);
    return true;
  }

  const std::string& text() const { return text_; }
  int writeCount() const { return writeCount_; }

 private:
  std::size_t capacity_;
  std::string text_;
  int writeCount_ = 0;
};

}  // namespace crpn

#endif  // CRPN_TESTS_SUPPORT_MEMORY_IO_H_
