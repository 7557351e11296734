#include "core/misc/misc_parse.h"

#include <gtest/gtest.h>

namespace {

TEST(MiscParse, FieldsOfATable) {
  const struct {
    const char* text;
    int n;
    char delimiter;
    std::int16_t keep;
    const char* field;
  } cases[] = {
      {"GIVE 12 old/ sword", 1, ' ', 0, "GIVE"},
      {"GIVE 12 old/ sword", 2, ' ', 0, "12"},
      {"GIVE 12 old/ sword", 3, ' ', 0, "old sword"},  // the slash is dropped, the blank after it kept
      {"GIVE 12 old/ sword", 4, ' ', 0, ""},
      {"GIVE 12 old/ sword", 3, ' ', -1, "old/"},
      {"GIVE 12 old/ sword", 4, ' ', -1, "sword"},
      {"a/b c d", 1, ' ', 0, "ab c"},  // the escape waits for the next delimiter, wherever it comes
      {"a  b", 2, ' ', 0, "b"},        // two delimiters in a row count once
      {",,5,6", 1, ',', 0, "5"},       // a leading delimiter is no field
      {"5,6,", 3, ',', 0, ""},         // the text after the last field, empty here
      {"5,6", 3, ',', 0, ""},
      {"5,6", 0, ',', 0, ""},
      {"5,6", -1, ',', 0, ""},
      {"Ab,aB", 2, 'b', -1, ",aB"},  // the delimiter is matched exactly: B is no b
      {"", 1, ',', 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(modMisc_Parse(c.text, static_cast<std::int16_t>(c.n), c.delimiter, c.keep), c.field)
        << '"' << c.text << "\" field " << c.n << " keep " << c.keep;
}

}  // namespace
