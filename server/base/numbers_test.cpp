/*
 * Checks RoundHalfEven, the checked conversions, ParseNumber and IsNumeric, the 16- and 32-bit
 * checked arithmetic and Divide, mostly through case tables. Raised turns a RuntimeError into its
 * kind, so each case can state either a value or the kind it must raise.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "base/errors.h"

namespace {

// The kind raised by f, or nothing when it returns.
std::optional<ErrorKind> Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    // Only RuntimeError is caught, so any other exception escapes Raised and fails the test.
    return e.Kind();
  }
  return std::nullopt;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Numbers, RoundHalfEvenGoesToTheEvenNeighbourOnTies) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},   {-0.5, 0},   {-1.5, -2},          {-2.5, -2},
               {0.49, 0},  {0.51, 1},  {2.6, 3},   {-2.6, -3},  {4503599627370495.5, 4503599627370496},
               {1e300, 1e300}, {-0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// Rounding happens before the range check. CByte(255.5) rounds to 256 and overflows, while
// CByte(-0.5) rounds to 0 and fits. CInt16(32766.5) stays at 32766, while 32767.5 goes to 32768
// and overflows.
TEST(Numbers, ConversionsRoundThenRaiseOverflowOutsideTheRange) {
  struct Case {
    const char* what;
    std::function<long long()> convert;
    std::optional<long long> expected;  // nothing: Overflow
  } cases[] = {
      {"CByte(255.4)", [] { return CByte(255.4); }, 255},
      {"CByte(255.5)", [] { return CByte(255.5); }, std::nullopt},
      {"CByte(-0.5)", [] { return CByte(-0.5); }, 0},
      {"CByte(-0.51)", [] { return CByte(-0.51); }, std::nullopt},
      {"CInt16(32766.5)", [] { return CInt16(32766.5); }, 32766},
      {"CInt16(32767.5)", [] { return CInt16(32767.5); }, std::nullopt},
      {"CInt16(-32768.5)", [] { return CInt16(-32768.5); }, -32768},
      {"CInt16(-32769)", [] { return CInt16(-32769); }, std::nullopt},
      {"CInt32(2147483647.4)", [] { return CInt32(2147483647.4); }, 2147483647},
      {"CInt32(2147483647.5)", [] { return CInt32(2147483647.5); }, std::nullopt},
      {"CInt32(-2147483648.5)", [] { return CInt32(-2147483648.5); }, -2147483648LL},
      {"CInt16(NaN)", [] { return CInt16(kNaN); }, std::nullopt},
      {"CInt32(inf)", [] { return CInt32(HUGE_VAL); }, std::nullopt},
  };
  for (const auto& c : cases) {
    if (c.expected) {
      EXPECT_EQ(c.convert(), *c.expected) << c.what;
    } else {
      EXPECT_EQ(Raised([&] { c.convert(); }), ErrorKind::Overflow) << c.what;
    }
  }
}

TEST(Numbers, CSingleOverflowsOnlyPastTheLargestFloat) {
  const double max = std::numeric_limits<float>::max();
  EXPECT_EQ(CSingle(max), std::numeric_limits<float>::max());
  EXPECT_EQ(CSingle(-max), -std::numeric_limits<float>::max());
  EXPECT_EQ(CSingle(1.25), 1.25f);
  // 1e-50 is below the smallest float and becomes 0 rather than raising, since only magnitudes at
  // or past the limit overflow.
  EXPECT_EQ(CSingle(1e-50), 0.0f);
  for (double v : {max * 1.0001, -max * 1.0001, HUGE_VAL, kNaN}) {
    EXPECT_EQ(Raised([&] { CSingle(v); }), ErrorKind::Overflow) << v;
  }
}

TEST(Numbers, ParseNumberReadsDecimalsAndRefusesTheRest) {
  struct Good {
    const char* text;
    double value;
  } good[] = {{"42", 42},      {"  -7 ", -7},   {"\t+3.25", 3.25}, {"5.", 5},       {".5", 0.5},
              {"-.5", -0.5},   {"1e3", 1000},   {"2.5E-2", 0.025}, {"007", 7},      {"1e-400", 0},
              {"-0", 0}};
  for (const auto& g : good) {
    EXPECT_EQ(ParseNumber(g.text), g.value) << g.text;
    EXPECT_TRUE(IsNumeric(g.text)) << g.text;
  }
  // "-0" must give plain zero, without the sign bit.
  EXPECT_FALSE(std::signbit(ParseNumber("-0")));

  const char* bad[] = {"", "   ", "+", "-", ".", "1e", "1e+", "e5", "1 2", "12abc", "0x10",
                       "inf", "nan", "1,000", "--1", "1.2.3", "$5"};
  for (const char* b : bad) {
    EXPECT_EQ(Raised([&] { ParseNumber(b); }), ErrorKind::TypeMismatch) << '"' << b << '"';
    EXPECT_FALSE(IsNumeric(b)) << '"' << b << '"';
  }

  // "1e400" has magnitude 1 plus exponent 400, which is positive, so it overflows. IsNumeric
  // reports that as false, the same as a non-number.
  EXPECT_EQ(Raised([] { ParseNumber("1e400"); }), ErrorKind::Overflow);
  EXPECT_FALSE(IsNumeric("-1e400"));
}

TEST(Numbers, CheckedArithmeticRaisesInsteadOfWrapping) {
  struct Case {
    const char* what;
    std::function<long long()> op;
    std::optional<ErrorKind> error;
    long long expected = 0;
  } cases[] = {
      {"32767 + 1", [] { return Add16(32767, 1); }, ErrorKind::Overflow},
      {"32766 + 1", [] { return Add16(32766, 1); }, std::nullopt, 32767},
      {"-32768 - 1", [] { return Sub16(-32768, 1); }, ErrorKind::Overflow},
      {"-32767 - 1", [] { return Sub16(-32767, 1); }, std::nullopt, -32768},
      {"256 * 128", [] { return Mul16(256, 128); }, ErrorKind::Overflow},
      {"-256 * 128", [] { return Mul16(-256, 128); }, std::nullopt, -32768},
      {"INT32_MAX + 1", [] { return Add32(INT32_MAX, 1); }, ErrorKind::Overflow},
      {"INT32_MIN - 1", [] { return Sub32(INT32_MIN, 1); }, ErrorKind::Overflow},
      {"65536 * 32768", [] { return Mul32(65536, 32768); }, ErrorKind::Overflow},
      {"INT64_MAX * 2", [] { return Mul32(INT64_MAX, 2); }, ErrorKind::Overflow},
      {"-65536 * 32768", [] { return Mul32(-65536, 32768); }, std::nullopt, INT32_MIN},
      {"7 \\ 2", [] { return IntDiv(7, 2); }, std::nullopt, 3},
      {"-7 \\ 2", [] { return IntDiv(-7, 2); }, std::nullopt, -3},
      {"7 \\ 0", [] { return IntDiv(7, 0); }, ErrorKind::DivisionByZero},
      {"INT32_MIN \\ -1", [] { return IntDiv(INT32_MIN, -1); }, ErrorKind::Overflow},
      {"INT64_MIN \\ -1", [] { return IntDiv(INT64_MIN, -1); }, ErrorKind::Overflow},
      {"-7 Mod 3", [] { return Mod(-7, 3); }, std::nullopt, -1},
      {"7 Mod -3", [] { return Mod(7, -3); }, std::nullopt, 1},
      {"INT32_MIN Mod -1", [] { return Mod(INT32_MIN, -1); }, std::nullopt, 0},
      {"7 Mod 0", [] { return Mod(7, 0); }, ErrorKind::DivisionByZero},
  };
  for (const auto& c : cases) {
    if (c.error) {
      EXPECT_EQ(Raised([&] { c.op(); }), c.error) << c.what;
    } else {
      EXPECT_EQ(c.op(), c.expected) << c.what;
    }
  }
}

TEST(Numbers, DivideRaisesWhatTheOriginalRuntimeRaised) {
  EXPECT_EQ(Divide(7, 2), 3.5);
  EXPECT_EQ(Raised([] { Divide(1, 0); }), ErrorKind::DivisionByZero);
  // -0.0 compares equal to 0 and the dividend is not zero, so this is DivisionByZero.
  EXPECT_EQ(Raised([] { Divide(-1, -0.0); }), ErrorKind::DivisionByZero);
  EXPECT_EQ(Raised([] { Divide(0, 0); }), ErrorKind::Overflow);
  // The quotient is infinite in a double, which Divide reports as Overflow.
  EXPECT_EQ(Raised([] { Divide(1e308, 1e-10); }), ErrorKind::Overflow);
}
