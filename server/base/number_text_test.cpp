/*
 * Pins the text Number_Text gives for floats at 7 significant digits and doubles at 15. This
 * includes negative zero, values that drift by a rounding step, and the switch to exponent form.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, AFloatKeepsSevenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1.0f, "1"},           {0.95f, "0.95"},          {12.5f, "12.5"},          {0.0f, "0"},
      {-0.0f, "0"},          {-2.25f, "-2.25"},        {1.0f / 3.0f, "0.3333333"}, {1234567.0f, "1234567"},
      {0.01f * 100, "1"},    {0.025f * 100, "2.5"},    {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"},
      {100.0f, "100"},       {0.1f, "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Number_Text(c.value), c.text) << c.text;
}

TEST(NumberText, ADoubleKeepsFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {100.0 - 1500.0 / 2000.0 * 100.0, "25"},
      {100.0 - 1.0 / 3.0 * 100.0, "66.6666666666667"},
      {0.1 + 0.2, "0.3"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {-0.5, "-0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Number_Text(c.value), c.text) << c.text;
  // A float handed to the double form shows the digits a float does not hold.
  EXPECT_EQ(Number_Text(static_cast<double>(0.95f)), "0.949999988079071");
}

}  // namespace
