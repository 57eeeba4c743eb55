// SPDX-License-Identifier: MIT
#include "console/token_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "tests/support/memory_io.h"
#include "tests/support/test_support.h"

namespace crpn {

namespace {

struct ReadToken {
  std::string text;
  bool overlong;
  bool operator==(const ReadToken&) const = default;
};

std::vector<ReadToken> tokensOf(std::string_view input, std::size_t chunk) {
  StringOutput sink;
  std::vector<char> outputBuffer(64);
  Output out(sink, outputBuffer);
  MemoryInput source(input, chunk);
  std::vector<char> buffer(TokenReader::kProgramBufferSize);
  TokenReader reader(source, out, buffer);
  std::vector<ReadToken> tokens;
  Token token;
  while (reader.next(token))
    tokens.push_back({std::string(token.text), token.overlong});
  return tokens;
}

TEST(TokenReader, SplitsAtCLocaleWhiteSpaceInAnyChunking) {
  const std::string input = "  1 2\t+\n\n sqrt\r\nx\vy\fz\xA0w";
  const std::vector<ReadToken> expected = {
      {"1", false}, {"2", false}, {"+", false},     {"sqrt", false},
      {"x", false}, {"y", false}, {"z\xA0w", false}};
  for (std::size_t chunk : {1, 2, 3, 7, 1000}) {
    EXPECT_EQ(tokensOf(input, chunk), expected) << chunk;
  }
}

// The "%s" scan's rule, byte by byte: the six C-locale white-space bytes
// separate, every other byte belongs to a token, and a NUL ends the token
// as a string.
std::vector<ReadToken> tokensByRule(const std::string& input) {
  std::vector<ReadToken> tokens;
  std::string token;
  bool inToken = false;
  for (const char c : input + " ") {
    if (std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos) {
      if (inToken) tokens.push_back({token.substr(0, token.find('\0')), false});
      token.clear();
      inToken = false;
    } else {
      token += c;
      inToken = true;
    }
  }
  return tokens;
}

// Control characters and bytes at the edges of the separators' range,
// at every offset and in every chunking, where a reader that looks at
// several bytes at once could go wrong.
TEST(TokenReader, ControlCharactersBelongToTokensAtAnyOffset) {
  const std::string alphabet("a \t\n\v\f\r\x01\x08\x0e\x1f!\x7f\x80\xff\0", 16);
  std::mt19937 random(5);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  for (int i = 0; i < 3000; ++i) {
    std::string input;
    const std::size_t length = random() % 40;
    for (std::size_t j = 0; j < length; ++j) {
      // Mostly ordinary bytes, so that tokens grow past eight.
      input += random() % 3 != 0 ? 'a' : alphabet[random() % alphabet.size()];
    }
    const std::size_t chunk = 1 + random() % 50;
    EXPECT_EQ(tokensOf(input, chunk), tokensByRule(input))
        << testing::PrintToString(input) << " in chunks of " << chunk;
  }
}

// Bytes at hand are split as a stream is, and the reader tells where each
// token lies: separators only between the tokens, and each token's bytes
// read alone give that token again.
TEST(TokenReader, BytesAtHandTellWhereEachTokenLies) {
  const std::string alphabet("a \t\n\v\f\r\x01\x80\0", 10);
  std::mt19937 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  for (int i = 0; i < 2000; ++i) {
    std::string input;
    const std::size_t pieces = random() % 12;
    for (std::size_t j = 0; j < pieces; ++j) {
      // Now and then a run past the length limit.
      const std::size_t run = random() % 50 == 0 ? Token::kMaxLength : 1;
      input.append(
          run, random() % 2 != 0 ? 'a' : alphabet[random() % alphabet.size()]);
    }
    std::vector<char> bytes(input.begin(), input.end());
    bytes.resize(input.size() + TokenReader::kPadding);
    TokenReader reader(bytes, input.size());
    std::vector<ReadToken> tokens;
    std::size_t end = 0;
    Token token;
    while (reader.skipSeparators()) {
      const std::size_t from = reader.offset();
      ASSERT_TRUE(reader.next(token));
      const std::size_t to = reader.offset();
      tokens.push_back({std::string(token.text), token.overlong});
      for (std::size_t k = end; k < from; ++k) {
        EXPECT_TRUE(isTokenSeparator(static_cast<unsigned char>(input[k])));
      }
      EXPECT_EQ(tokensOf(input.substr(from, to - from), 1000),
                std::vector<ReadToken>{tokens.back()});
      end = to;
    }
    EXPECT_FALSE(reader.next(token));
    for (std::size_t k = end; k < input.size(); ++k) {
      EXPECT_TRUE(isTokenSeparator(static_cast<unsigned char>(input[k])));
    }
    EXPECT_EQ(tokens, tokensOf(input, 1000)) << testing::PrintToString(input);
  }
}

TEST(TokenReader, EmptyOrBlankInputHasNoTokens) {
  EXPECT_TRUE(tokensOf("", 10).empty());
  EXPECT_TRUE(tokensOf(" \n\t\r\n", 2).empty());
}

TEST(TokenReader, LongestTokenFitsAndLongerOnesAreMarked) {
  const std::string fits(Token::kMaxLength, 'a');
  const std::string tooLong(Token::kMaxLength + 1, 'b');
  const std::string huge(3 * 65536 + 5, 'c');
  for (std::size_t chunk : {1000, 65536}) {
    const std::vector<ReadToken> expected = {
        {fits, false}, {"", true}, {"1", false}, {"", true}, {"2", false}};
    EXPECT_EQ(tokensOf(fits + " " + tooLong + " 1\n" + huge + "\n2", chunk),
              expected)
        << chunk;
  }
}

TEST(TokenReader, NulByteEndsTheTokenAsAString) {
  const std::string input("ab\0cd 5\0", 8);
  const std::vector<ReadToken> expected = {{"ab", false}, {"5", false}};
  EXPECT_EQ(tokensOf(input, 3), expected);
}

TEST(TokenReader, FlushesPendingOutputOnlyWhenItMustRead) {
  StringOutput sink;
  std::vector<char> outputBuffer(64);
  Output out(sink, outputBuffer);
  MemoryInput source("1 2 3\n", 4);  // "1 2 " then "3\n"
  std::vector<char> buffer(TokenReader::kProgramBufferSize);
  TokenReader reader(source, out, buffer);
  Token token;
  out.write("a");
  ASSERT_TRUE(reader.next(token));  // reads "1 2 "
  EXPECT_EQ(sink.text(), "a");
  out.write("b");
  ASSERT_TRUE(reader.next(token));  // "2" is at hand
  EXPECT_EQ(sink.text(), "a");
  ASSERT_TRUE(reader.next(token));  // "3" must be read
  EXPECT_EQ(sink.text(), "ab");
  EXPECT_EQ(token.text, "3");
  EXPECT_FALSE(reader.next(token));  // the end must be read
  EXPECT_FALSE(reader.next(token));  // the end is known
}

}  // namespace

}  // namespace crpn
