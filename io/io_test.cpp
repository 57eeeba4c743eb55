// SPDX-License-Identifier: MIT
#include "io/io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <thread>

namespace crpn {

namespace {

void ignoreSignal(int /*signal*/) {}

// A write blocked on a full pipe that a handler without SA_RESTART
// interrupts returns EINTR having written nothing; writeAll goes on.
TEST(WriteAll, GoesOnAfterASignalInterruptsABlockedWrite) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The pipe full first, so that the write blocks at once.
  const int flags = fcntl(ends[1], F_GETFL);
  fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
  std::size_t filled = 0;
  const std::string block(4096, 'x');
  for (ssize_t n = 0; (n = write(ends[1], block.data(), block.size())) > 0;) {
    filled += static_cast<std::size_t>(n);
  }
  fcntl(ends[1], F_SETFL, flags);
  struct sigaction interrupt {};
  struct sigaction previous {};
  interrupt.sa_handler = ignoreSignal;
  sigemptyset(&interrupt.sa_mask);
  interrupt.sa_flags = 0;
  ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &previous), 0);
  const pthread_t writer = pthread_self();
  std::size_t received = 0;
  std::thread reader([&] {
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pthread_kill(writer, SIGUSR1);
    }
    char buffer[65536];
    for (ssize_t n = 0; (n = read(ends[0], buffer, sizeof buffer)) > 0;) {
      received += static_cast<std::size_t>(n);
    }
  });
  const std::string bytes(1 << 18, 'y');
  EXPECT_EQ(writeAll(ends[1], bytes), bytes.size());
  close(ends[1]);
  reader.join();
  close(ends[0]);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(received, filled + bytes.size());
}

}  // namespace

}  // namespace crpn
