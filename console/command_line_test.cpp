// SPDX-License-Identifier: MIT
#include "console/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_io.h"
#include "tests/support/test_support.h"

namespace crpn {

namespace {

// The scan skips the first entry as the program name, so one is put in front; without it the first
// argument under test would be ignored.
CommandLine parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "crpn");
  return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, DecidesWhetherTheUsageIsDue) {
  struct Case {
    std::vector<const char*> arguments;
    bool usage;
  } const cases[] = {
      {{}, false},
      {{"?"}, true},
      {{"-?"}, true},
      {{"-h?"}, true},
      {{"?x"}, true},
      {{"x?"}, false},  // positional: neither '?' nor '-' leads
      {{"-v"}, false},
      {{"-h"}, false},
      {{"--help"}, false},
      {{"-"}, false},
      {{""}, false},
      {{"-\xBF"}, true},  // 0xBF masked to 7 bits is '?'
      {{"?\xBF"}, true},
      {{"\xBF"}, false},  // positional
      {{"1", "2", "3", "4"}, false},
      {{"1", "2", "3", "4", "5"}, true},
      {{"-5", "v", "-5", "12"}, false},
      {{"-5", "v", "-5", "12", "x"}, true},
      {{"-.5", "-v", "1", "2", "3", "4"}, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Brackets keep an empty argument visible in the failure message.
    for (const char* a : c.arguments) shown += std::string("[") + a + "]";
    EXPECT_EQ(parse(c.arguments).wantsUsage(), c.usage) << shown;
  }
}

TEST(CommandLine, RecordsFlagCharactersUpperCased) {
  // "-5" and "a-b" are the two positionals, so '5', 'A' and 'B' stay off.
  const CommandLine line = parse({"-v", "-5", "-.x", "a-b"});
  for (char c : {'-', 'V', '.', 'X'}) EXPECT_TRUE(line.flagTable[c]) << c;
  for (char c : {'v', 'x', '5', 'A', 'B'}) EXPECT_FALSE(line.flagTable[c]) << c;
  EXPECT_EQ(line.positionalCount, 2);
}

TEST(CommandLine, FlagBytesAboveSevenBitsAreMasked) {
  const CommandLine line = parse({"-\xE1\xFF"});
  EXPECT_TRUE(line.flagTable[0xE1 & 0x7F]);
  EXPECT_TRUE(line.flagTable[0x7F]);
}

TEST(CommandLine, UsageNamesTheProgram) {
  StringOutput sink;
  {
    // The expected text is longer than these 64 bytes, so it cannot wait whole in the buffer for
    // the flush.
    std::vector<char> buffer(64);
    Output out(sink, buffer);
    printUsage("./bin/crpn", out);
    out.flush();
  }
  EXPECT_EQ(sink.text(),
            "./bin/crpn  Version 1.0\n"
            "Anwendung: ./bin/crpn [-Flags]\n"
            "  Flags: v = Testausdrucke\n");
}

}  // namespace

}  // namespace crpn
