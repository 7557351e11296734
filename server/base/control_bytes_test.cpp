#include "base/control_bytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(ControlBytes, OnlyBytesBelowABlankAndDeleteAreMasked) {
  const struct {
    std::string in, masked;
  } cases[] = {
      {"hi\r\nFAKE LOG", "hi??FAKE LOG"},
      {"a\0b\tc\x1f"s, "a?b?c?"},
      {"del\x7f", "del?"},
      // Blanks, marks and the upper half of Windows-1252 (accented letters) stay.
      {" ~!@\\/ caf\xE9 \x80\xFF", " ~!@\\/ caf\xE9 \x80\xFF"},
      {"", ""},
      // Marks a name may not hold are no control bytes: they stay as typed.
      {"\\@@// ../x \"q\"", "\\@@// ../x \"q\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaskControlBytes(c.in), c.masked) << c.in;
    EXPECT_EQ(Holds_Control_Byte(c.in), c.in != c.masked) << c.in;
  }
}
