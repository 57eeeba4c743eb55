// SPDX-License-Identifier: MIT
// Buffered output of the command loop. Bytes collect in memory and go out
// when the buffer is full or when the loop is about to wait for input, so a
// script costs few writes while every prompt is visible before a wait.
#ifndef CRPN_IO_OUTPUT_H_
#define CRPN_IO_OUTPUT_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "io/io.h"

namespace crpn {

class Output {
 public:
  // Bytes collect in `buffer`, which the caller owns: the program's is
  // static, since a megabyte on the stack is more than some stacks hold,
  // and a test can choose a small one to reach its edges.
  Output(OutputSink& sink, std::span<char> buffer)
      : sink_(sink), buffer_(buffer) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void write(std::string_view bytes);
  // Room to write up to `capacity` bytes (at most the buffer's size) in
  // place; `commit` then counts the `size` of them that were written.
  char* claim(std::size_t capacity) {
    if (capacity > buffer_.size() - size_) flush();
    return buffer_.data() + size_;
  }
  void commit(std::size_t size) { size_ += size; }
  // Hands everything buffered to the sink.
  void flush();
  // True once the sink refused bytes; everything written after that is
  // dropped.
  bool failed() const { return failed_; }

  // The program's buffer: large enough that a script costs few writes,
  // small enough to stay a modest part of the memory.
  static constexpr std::size_t kProgramCapacity = 1 << 20;

 private:
  OutputSink& sink_;
  // Not cleared: only bytes written are read, and clearing would touch
  // every page of it at the start of every run.
  std::span<char> buffer_;
  std::size_t size_ = 0;
  bool failed_ = false;
};

}  // namespace crpn

#endif  // CRPN_IO_OUTPUT_H_
