#include "io/output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace crpn {

namespace {

TEST(Output, CollectsUntilFlushed) {
  StringOutput sink;
  Output out(sink);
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
  Output out(sink);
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

TEST(Output, RefusedWriteIsRemembered) {
  StringOutput sink(4);
  Output out(sink);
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
