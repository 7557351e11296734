#include "base/shown_text.h"

#include <gtest/gtest.h>

TEST(ShownText, EndsAtTheFirstZeroByteWithoutBlanks) {
  struct Case {
    std::string field, shown;
  } cases[] = {
      {std::string(20, '\0'), ""},                 // a field never set
      {"Bob                 ", "Bob"},             // assigned, blank padded
      {std::string(" Bob\0\0\0", 7), "Bob"},       // cut at its zero padding
      {std::string("a@b.c \0junk", 11), "a@b.c"},  // nothing after the first zero
      {"\tx ", "\tx"},                             // a tab is no padding
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.field), c.shown) << '"' << c.field << '"';
}
