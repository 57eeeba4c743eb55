// Output sinks for tests and fuzzers: one that keeps what it is given and
// can be told to refuse writes, as a full disk does.
#ifndef CRPN_CONSOLE_TESTING_IO_H_
#define CRPN_CONSOLE_TESTING_IO_H_

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "console/io.h"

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

#endif  // CRPN_CONSOLE_TESTING_IO_H_
