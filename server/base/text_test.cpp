/*
 * Checks the text helpers byte by byte: upper-casing leaves bytes above 127 untouched, Text_After
 * gives nothing for a keyword typed alone, and the three trims take spaces alone, keeping tabs and
 * zero bytes.
 */
#include "base/text.h"

#include <gtest/gtest.h>

TEST(Text, UCaseAsciiTouchesOnlyAsciiLetters) {
  EXPECT_EQ(UCaseAscii("abz AZ 09 _-"), "ABZ AZ 09 _-");
  // The bytes 0xE9 and 0xFF stay as they are: only a..z change.
  EXPECT_EQ(UCaseAscii("caf\xE9\xFF"), "CAF\xE9\xFF");
}

TEST(Text, TextAfterIsEmptyForAKeywordTypedAlone) {
  EXPECT_EQ(Text_After("/EVENTSTART  x", 12), " x");
  // The text is exactly 12 bytes long, not longer than n, so nothing follows.
  EXPECT_EQ(Text_After("/EVENTSTART ", 12), "");
  EXPECT_EQ(Text_After("/EVENTSTART", 12), "");
  EXPECT_EQ(Text_After("", 0), "");
}

TEST(Text, TrimsRemoveSpacesOnly) {
  struct Case {
    std::string in, both, left, right;
  } cases[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"", "", "", ""},
      {"    ", "", "", ""},
      {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
      {std::string(" x\0 ", 4), std::string("x\0", 2), std::string("x\0 ", 3), std::string(" x\0", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimBlanks(c.in), c.both) << '"' << c.in << '"';
    EXPECT_EQ(LTrimBlanks(c.in), c.left) << '"' << c.in << '"';
    EXPECT_EQ(RTrimBlanks(c.in), c.right) << '"' << c.in << '"';
  }
}
