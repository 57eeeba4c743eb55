// SPDX-License-Identifier: MIT
// Where the command loop's bytes come from and go to: the process's file
// descriptors in the program (tests and fuzzers have their own in memory,
// in tests/support/test_support.h).
#ifndef CRPN_IO_IO_H_
#define CRPN_IO_IO_H_

#include <cstddef>
#include <string_view>

namespace crpn {

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT), for a
// descriptor that a parent left non-blocking; false on an error.
bool waitUntilReady(int fd, short events);

// Whether a read's or write's `error` (errno) only says that a descriptor
// a parent left non-blocking has nothing yet: no end and no error, only a
// reason to wait.
bool wouldBlock(int error);

// Writes all of `bytes` to `fd`, again after a signal and waiting while a
// non-blocking descriptor takes nothing; the count written, which is less
// than all only on an error.
std::size_t writeAll(int fd, std::string_view bytes);

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Reads up to `capacity` bytes, waiting if none are at hand. Returns 0 at
  // end of input and on a read error: either way no more input will come.
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Writes all of `bytes`; false if they could not be written.
  virtual bool write(std::string_view bytes) = 0;
};

class FdInput : public InputSource {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
};

class FdOutput : public OutputSink {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  bool write(std::string_view bytes) override;
  // Whether the last byte written ended a line (or nothing was written).
  bool atLineStart() const { return atLineStart_; }

 private:
  int fd_;
  bool atLineStart_ = true;
};

}  // namespace crpn

#endif  // CRPN_IO_IO_H_
