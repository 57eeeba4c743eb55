// SPDX-License-Identifier: MIT
#include "io/output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_io.h"

namespace crpn {

namespace {

TEST(Output, CollectsUntilFlushed) {
  StringOutput sink;
  std::vector<char> buffer(64);
  Output out(sink, buffer);
  out.write("abc");
  out.write("def");
  EXPECT_EQ(sink.writeCount(), 0);
  out.flush();
  out.flush();
  EXPECT_EQ(sink.text(), "abcdef");
  EXPECT_EQ(sink.writeCount(), 1);
  EXPECT_FALSE(out.failed());
}

TEST(Output, KeepsOrderAcrossAFullBuffer) {
  StringOutput sink;
  std::vector<char> buffer(4096);
  Output out(sink, buffer);
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string piece = std::to_string(i) + "\n";
    out.write(piece);
    expected += piece;
  }
  const std::string large(200000, 'q');
  out.write(large);
  expected += large;
  out.write("end");
  expected += "end";
  out.flush();
  EXPECT_EQ(sink.text(), expected);
}

// Writes that fit what is left, fill it exactly, overflow it, or are larger
// than the whole buffer, each after some bytes are already held.
TEST(Output, KeepsOrderAtTheBuffersEdges) {
  StringOutput sink;
  std::vector<char> buffer(8);
  Output out(sink, buffer);
  std::string expected;
  for (const char* piece : {"abc", "defghijklmn", "o", "pqrstuv", "w", "x",
                            "yz012345", "", "6789ABCDEFGHIJ", "K"}) {
    out.write(piece);
    expected += piece;
  }
  out.flush();
  EXPECT_EQ(sink.text(), expected);
}

TEST(Output, RefusedWriteIsRemembered) {
  StringOutput sink(4);
  std::vector<char> buffer(64);
  Output out(sink, buffer);
  out.write("12345");
  EXPECT_FALSE(out.failed());
  out.flush();
  EXPECT_TRUE(out.failed());
  out.write("6");
  out.flush();
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(sink.text(), "");
}

}  // namespace

}  // namespace crpn
