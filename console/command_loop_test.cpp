// SPDX-License-Identifier: MIT
#include "console/command_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_io.h"
#include "tests/support/test_support.h"

namespace crpn {

namespace {

TEST(TokenClassification, OperatorsCommandsAndTheRest) {
  struct Case {
    const char* token;
    TokenAction action;
    const char* x;  // from y = 10, x = 2
  } const cases[] = {
      {"+", TokenAction::kContinue, "12+0i"},
      {"+5", TokenAction::kContinue, "12+0i"},
      {"-", TokenAction::kContinue, "8+0i"},
      {"-x", TokenAction::kContinue, "8+0i"},
      {"-5", TokenAction::kContinue, "-5+0i"},
      {"5i", TokenAction::kContinue, "5+0i"},  // a digit, '.' or "-." starts
      {".", TokenAction::kContinue, "0+0i"},   // a number
      {"-.", TokenAction::kContinue, "0+0i"},
      {"-.5", TokenAction::kContinue, "-0.5+0i"},
      {"12.345+6.78i", TokenAction::kContinue, "12.345+6.78i"},
      {"*", TokenAction::kContinue, "20+0i"},
      {"/", TokenAction::kContinue, "5+0i"},
      {"x", TokenAction::kContinue, "10+0i"},
      {"xchg", TokenAction::kContinue, "10+0i"},
      {"push", TokenAction::kContinue, "2+0i"},
      {"pop", TokenAction::kContinue, "10+0i"},
      {"pow", TokenAction::kContinue, "100+0i"},
      {"power", TokenAction::kContinue, "100+0i"},
      {"eu", TokenAction::kContinue, "2+0i"},
      {"euler", TokenAction::kContinue, "2+0i"},
      {"ue", TokenAction::kContinue, "2+0i"},
      {"exp", TokenAction::kContinue, "7.38906+0i"},
      {"sqrt", TokenAction::kContinue, "1.41421+0i"},
      {"cbrt", TokenAction::kContinue, "1.25992+0i"},
      {"rt", TokenAction::kContinue, "3.16228+0i"},
      {"ne", TokenAction::kContinue, "2+0i"},
      {"negate", TokenAction::kContinue, "2+0i"},
      {"Pi", TokenAction::kContinue, "3.14159+0i"},
      {"pi", TokenAction::kContinue, "3.14159+0i"},
      {"quit", TokenAction::kEnd, "2+0i"},
      {"exit", TokenAction::kEnd, "2+0i"},
      {"quits", TokenAction::kHelp, "2+0i"},
      {"qui", TokenAction::kHelp, "2+0i"},
      {"exi", TokenAction::kHelp, "2+0i"},
      {"X", TokenAction::kHelp, "2+0i"},
      {"PI", TokenAction::kHelp, "2+0i"},
      {"Push", TokenAction::kHelp, "2+0i"},
      {"Quit", TokenAction::kHelp, "2+0i"},
      {"p", TokenAction::kHelp, "2+0i"},
      {"e", TokenAction::kHelp, "2+0i"},
      {"nan", TokenAction::kHelp, "2+0i"},
      {"", TokenAction::kHelp, "2+0i"},
      {"\xFF", TokenAction::kHelp, "2+0i"},
  };
  for (const Case& c : cases) {
    RegisterStack stack;
    stack.opEnter({10, 0});
    stack.opEnter({2, 0});
    EXPECT_EQ(classifyToken(c.token), c.action) << c.token;
    EXPECT_EQ(executeToken(c.token, stack), c.action) << c.token;
    EXPECT_EQ(text(stack.x), c.x) << c.token;
  }
}

// Records what had reached the sink each time the loop asked for input.
class WatchedInput : public InputSource {
 public:
  WatchedInput(std::vector<std::string> chunks, const StringOutput& sink)
      : chunks_(std::move(chunks)), sink_(sink) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    // Recorded before the end is checked, so the final read, which returns 0, leaves an entry too.
    seenAtRead.push_back(sink_.text());
    if (next_ == chunks_.size()) return 0;
    // Each call moves past a whole chunk, so a chunk must fit into capacity to arrive complete.
    const std::string& chunk = chunks_[next_++];
    const std::size_t n = std::min(capacity, chunk.size());
    chunk.copy(buffer, n);
    return n;
  }

  std::vector<std::string> seenAtRead;

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
  const StringOutput& sink_;
};

TEST(CommandNames, EachIsOneTheLoopRuns) {
  // Tab offers what the loop runs, so a name given by completion and
  // typed gets no help text.
  for (const std::string_view name : commandNames()) {
    RegisterStack stack;
    EXPECT_NE(executeToken(name, stack), TokenAction::kHelp) << name;
  }
}

TEST(CommandLoop, PromptIsOutBeforeEveryWaitForInput) {
  StringOutput sink;
  WatchedInput input({"1\n", "2 ", "+\n"}, sink);
  EXPECT_EQ(runCommandLoop(input, sink), 0);
  // Three chunks and the read that finds the end make four entries.
  ASSERT_EQ(input.seenAtRead.size(), 4u);
  for (const std::string& seen : input.seenAtRead) {
    EXPECT_TRUE(seen.ends_with("> ")) << seen;
  }
  // By the last read the + has run: 1 and 2 became 3 in x, with y at 0.
  EXPECT_TRUE(input.seenAtRead[3].ends_with("0+0i\n3+0i\n> "));
}

TEST(CommandLoop, ScriptAtHandIsWrittenInFewWrites) {
  std::string script;
  for (int i = 0; i < 1000; ++i) script += "1 2 + ";
  script += "quit";
  StringOutput sink;
  MemoryInput input(script);
  EXPECT_EQ(runCommandLoop(input, sink), 0);
  // With 3000 tokens run before quit, this holds only if output is gathered across tokens.
  EXPECT_LT(sink.writeCount(), 10);
  // One prompt precedes the first token and one follows each of the 3000 before quit, which adds
  // none.
  EXPECT_EQ(std::count(sink.text().begin(), sink.text().end(), '>'), 3001);
}

TEST(CommandLoop, EndOfInputEndsWithALineBreak) {
  StringOutput sink;
  // No separator follows the 7, so the end of input has to complete the token.
  MemoryInput input("7");
  EXPECT_EQ(runCommandLoop(input, sink), 0);
  EXPECT_EQ(sink.text(),
            "0+0i\n0+0i\n0+0i\n0+0i\n> "
            "0+0i\n0+0i\n0+0i\n7+0i\n> \n");
}

TEST(CommandLoop, StopsAtOnceWhenOutputFails) {
  std::string script;
  for (int i = 0; i < 100000; ++i) script += "1 ";
  StringOutput sink(1000);
  std::size_t reads = 0;
  class CountingInput : public MemoryInput {
   public:
    CountingInput(std::string_view bytes, std::size_t& reads)
        : MemoryInput(bytes, 4096), reads_(reads) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
      ++reads_;
      return MemoryInput::read(buffer, capacity);
    }

   private:
    // Refers to the test's own counter, which can so be reset for the second input.
    std::size_t& reads_;
  } input(script, reads);
  EXPECT_EQ(runCommandLoop(input, sink), 1);
  // The script is 200000 bytes, at least 49 reads of 4096, so two at most means the loop stopped
  // early.
  EXPECT_LE(reads, 2u);
  // An output that takes nothing ends the loop before the first read,
  // which at a terminal would wait for a line.
  StringOutput full(0);
  reads = 0;
  CountingInput waiting("1 2 +", reads);
  EXPECT_EQ(runCommandLoop(waiting, full), 1);
  EXPECT_EQ(reads, 0u);
}

}  // namespace

}  // namespace crpn
