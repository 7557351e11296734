/*
 * Tests the forms ParseInt16 accepts and that each refused text throws ToolError with the expected
 * number.
 */
#include "int16_text.h"

#include <gtest/gtest.h>

#include "tool_error.h"

namespace quillbind {
namespace {

TEST(ParseInt16, TakesSignedDecimalsWithinSixteenBits) {
  const struct {
    const char* text;
    std::int16_t value;
  } cases[] = {{"8", 8},           {" 12\t", 12},      {"+5", 5},          {"-1", -1},
               {"32767", 32767},   {"-32768", -32768}, {"0007", 7}};
  for (const auto& c : cases) EXPECT_EQ(ParseInt16(c.text, "the version"), c.value) << c.text;
}

TEST(ParseInt16, RefusesOtherTextAsTypeMismatchOrOverflow) {
  const struct {
    const char* text;
    // A non-digit anywhere, even after an overflowing run of digits, gives TypeMismatch rather
    // than Overflow, because every character is still checked once growth stops.
    ErrorNumber number;
  } cases[] = {
      {"", ErrorNumber::TypeMismatch},       {"  ", ErrorNumber::TypeMismatch},
      {"-", ErrorNumber::TypeMismatch},      {"abc", ErrorNumber::TypeMismatch},
      {"12a", ErrorNumber::TypeMismatch},    {"1.5", ErrorNumber::TypeMismatch},
      {"1 2", ErrorNumber::TypeMismatch},    {"32768", ErrorNumber::Overflow},
      {"-32769", ErrorNumber::Overflow},     {"99999999999999999999999", ErrorNumber::Overflow},
      {"99999999999999999999x", ErrorNumber::TypeMismatch},
  };
  // A ToolError with another number fails the expectation, while an exception of any other type
  // escapes the test.
  for (const auto& c : cases) {
    try {
      ParseInt16(c.text, "the version");
      ADD_FAILURE() << c.text;
    } catch (const ToolError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.text << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace quillbind
