#include "save/nrbf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The length prefix: 7-bit groups, low group first, high bit set while more follow.
TEST(NrbfTest, LengthPrefixesRoundTripAcrossGroupBoundaries) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, std::string("\x00", 1)}, {1, "\x01"},       {127, "\x7f"},
      {128, "\x80\x01"},           {16383, "\xff\x7f"}, {16384, "\x80\x80\x01"},
  };
  for (const auto& c : cases) {
    const std::string text(c.length, 'a');
    const auto bytes = EncodeStringRecord(text);
    ASSERT_EQ(bytes.size(), 17 + 5 + c.prefix.size() + c.length + 1);
    EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix) << c.length;
    const auto decoded = DecodeStringRecord(bytes);
    EXPECT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.text, text);
  }
}

// What other writers of the format may produce: a longer-than-needed length, another root
// id, bytes after the message end (not part of the stream).
TEST(NrbfTest, DecodingAcceptsWhatTheFormatAllows) {
  const std::string header7("\x00\x07\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
  const std::string overlong = header7 + std::string("\x06\x07\x00\x00\x00\x82\x80\x00{}\x0b", 11);
  const auto decoded = DecodeStringRecord(overlong);
  EXPECT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.text, "{}");
  EXPECT_EQ(DecodeStringRecord(EncodeStringRecord("x") + "trailing").text, "x");
}

}  // namespace
