/*
 * Checks the settings value conversions against tables of good and bad inputs: the rounding and
 * range limits of the integer forms, the truth words and numbers, and how comma fields skip empty
 * ones. Failures are compared by the error kind each conversion raises.
 */
#include "core/settings/settings_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"

namespace {

// Runs a conversion and returns the kind of RuntimeError it raised, or ErrorKind::Other when
// nothing is raised, so a conversion that succeeds where a failure was expected fails the
// comparison.
ErrorKind Failure(const std::function<void()>& convert) {
  try {
    convert();
  } catch (const RuntimeError& e) {
    return e.Kind();
  }
  return ErrorKind::Other;
}

TEST(SettingsValues, SixteenBitIntegersRoundHalfToEvenWithinRange) {
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and 32767.4 stays in range.
  const struct {
    const char* value;
    std::int16_t result;
  } good[] = {{"6015.5", 6016}, {"6014.5", 6014}, {"2.5", 2},         {"3.5", 4},           {"-2.5", -2},
              {"  7", 7},       {"+12", 12},      {"32767.4", 32767}, {"-32768.5", -32768}, {"1E3", 1000}};
  for (const auto& c : good) EXPECT_EQ(Settings_Int16(c.value), c.result) << c.value;

  // 32767.5 rounds up to 32768 and overflows, while an empty value, letters, or two numbers
  // separated by a blank raise Type mismatch instead.
  const struct {
    const char* value;
    ErrorKind kind;
  } bad[] = {{"70000", ErrorKind::Overflow}, {"32767.5", ErrorKind::Overflow}, {"-32769", ErrorKind::Overflow},
             {"", ErrorKind::TypeMismatch},  {"ABC", ErrorKind::TypeMismatch}, {"5 5", ErrorKind::TypeMismatch}};
  for (const auto& c : bad) EXPECT_EQ(Failure([&] { Settings_Int16(c.value); }), c.kind) << c.value;
}

TEST(SettingsValues, ThirtyTwoBitIntegersAndReals) {
  EXPECT_EQ(Settings_Int32("50000"), 50000);
  EXPECT_EQ(Settings_Int32("2147483647"), 2147483647);
  EXPECT_EQ(Failure([] { Settings_Int32("3000000000"); }), ErrorKind::Overflow);
  EXPECT_FLOAT_EQ(Settings_Real(" 3.6"), 3.6f);
  EXPECT_EQ(Failure([] { Settings_Real(""); }), ErrorKind::TypeMismatch);
}

TEST(SettingsValues, TruthValues) {
  const struct {
    const char* value;
    std::int16_t truth;
  } cases[] = {{"TRUE", -1}, {"FALSE", 0}, {"0", 0}, {"2", -1}, {"-1", -1}, {" TRUE", -1}};
  for (const auto& c : cases) EXPECT_EQ(Settings_Truth(c.value), c.truth) << c.value;
  EXPECT_EQ(Failure([] { Settings_Truth("NO"); }), ErrorKind::TypeMismatch);
}

TEST(SettingsValues, CommaFieldsSkipEmptyOnesAndAMissingOneDoesNotConvert) {
  // The empty field between the two commas does not count, so field 2 is "20".
  EXPECT_EQ(Settings_Field("10,,20", 2), "20");
  EXPECT_EQ(Settings_Field_Int16(" 10, 20", 2), 20);
  EXPECT_EQ(Failure([] { Settings_Field_Int16("10,20", 3); }), ErrorKind::TypeMismatch);
}

}  // namespace
