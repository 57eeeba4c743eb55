// Buffered output of the command loop. Bytes collect in memory and go out
// when the buffer is full or when the loop is about to wait for input, so a
// script costs few writes while every prompt is visible before a wait.
#ifndef CRPN_IO_OUTPUT_H_
#define CRPN_IO_OUTPUT_H_

#include <cstddef>
#include <string_view>

#include "io/io.h"

namespace crpn {

class Output {
 public:
  // The buffer is left uncleared on purpose (see below).
  // cppcheck-suppress uninitMemberVar
  explicit Output(OutputSink& sink) : sink_(sink) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void write(std::string_view bytes);
  // Room to write up to `capacity` bytes (at most the buffer's size) in
  // place; `commit` then counts the `size` of them that were written.
  char* claim(std::size_t capacity) {
    if (capacity > kCapacity - size_) flush();
    return buffer_ + size_;
  }
  void commit(std::size_t size) { size_ += size; }
  // Hands everything buffered to the sink.
  void flush();
  // True once the sink refused bytes; everything written after that is
  // dropped.
  bool failed() const { return failed_; }

 private:
  // Large enough that a script costs few writes, small enough to stay a
  // modest part of the memory.
  static constexpr std::size_t kCapacity = 1 << 20;

  OutputSink& sink_;
  // Not cleared: only bytes written are read, and clearing would touch
  // every page of it at the start of every run.
  char buffer_[kCapacity];
  std::size_t size_ = 0;
  bool failed_ = false;
};

}  // namespace crpn

#endif  // CRPN_IO_OUTPUT_H_
