/*
 * Checks both range checks on typed arguments: surrounding blanks, rounding before the bound, both
 * ends of each range, and text that is empty, not a number or too large.
 */
#include "base/checked_numbers.h"

#include <gtest/gtest.h>

TEST(CheckedNumbers, NothingOutsideTheRange) {
  struct Case {
    const char* text;
    // The whole bound is far narrower than int32, so -2147483648 fails on the range, never on the
    // cast.
    std::optional<std::int32_t> whole;  // within -50..50
    std::optional<double> number;       // within 10..100
  } cases[] = {
      {" 50 ", 50, 50},
      {"-50", -50, std::nullopt},
      {"50.5", 50, 50.5},  // half to even
      {"51", std::nullopt, 51},
      {"100.0001", std::nullopt, std::nullopt},
      {"-2147483648", std::nullopt, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"1e400", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"ten", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeNumberWithin(c.text, -50, 50), c.whole) << '"' << c.text << '"';
    EXPECT_EQ(NumberWithin(c.text, 10, 100), c.number) << '"' << c.text << '"';
  }
}
