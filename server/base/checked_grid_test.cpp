/*
 * Checks CheckedGrid against the raw grid files' cell order, and that every index is checked
 * against its own range and index count. It also checks that Redim reshapes and clears, and that
 * an overflowing shape fails with bad_alloc. Last, it checks that writable access marks the column
 * stretches it reaches while the write count only rises.
 */
#include "base/checked_grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Returns the kind of RuntimeError that f raised, or nothing when f returns; any other exception
// passes through.
std::optional<ErrorKind> Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.Kind();
  }
  return std::nullopt;
}

}  // namespace

TEST(CheckedGrid, FirstIndexVariesFastestInFileOrder) {
  // The offset of (x, y, z) is x + 3*((y-1) + 2*z), so (1,1,0) is 1, (0,2,0) is 3 and (2,2,1) is 2
  // + 3*(1+2) = 11.
  CheckedGrid<std::int16_t> g({0, 2}, {1, 2}, {0, 1});  // 3 x 2 x 2
  ASSERT_EQ(g.Cells().size(), 12u);
  g(1, 1, 0) = 0x0102;
  g(0, 2, 0) = 3;
  g(2, 2, 1) = -1;
  EXPECT_EQ(g.Cells()[1], 0x0102);
  EXPECT_EQ(g.Cells()[3], 3);
  EXPECT_EQ(g.Cells()[11], -1);

  // Each cell takes two bytes, so cell 1's bytes sit at 2 and 3, low byte first, and cell 3's low
  // byte sits at 6.
  const auto raw = g.RawBytes();
  ASSERT_EQ(raw.size(), 24u);
  EXPECT_EQ(raw[2], 0x02);
  EXPECT_EQ(raw[3], 0x01);
  raw[6] = 0x2A;  // cell 3, low byte: a file read straight into the grid lands on (0, 2, 0)
  EXPECT_EQ(g(0, 2, 0), 0x2A);
}

TEST(CheckedGrid, EveryIndexIsCheckedAgainstItsOwnRange) {
  CheckedGrid<int> flat({1, 4}, {0, 2});
  CheckedGrid<int> deep({0, 1}, {0, 1}, {5, 6});
  struct Case {
    const char* what;
    std::function<void()> access;
    bool raises;
  } cases[] = {
      {"2-D corner", [&] { flat(4, 2); }, false},
      {"2-D x below", [&] { flat(0, 0); }, true},
      {"2-D x above", [&] { flat(5, 0); }, true},
      {"2-D y above", [&] { flat(1, 3); }, true},
      {"2-D asked with 3 indexes", [&] { flat(1, 0, 0); }, true},
      {"3-D corner", [&] { deep(1, 1, 6); }, false},
      {"3-D z below", [&] { deep(0, 0, 4); }, true},
      {"3-D asked with 2 indexes", [&] { deep(0, 0); }, true},
      {"range of a missing dimension", [&] { flat.Range(3); }, true},
      {"inverted range",
       [&] {
         // A First of 3 above a Last of 1 gives Count -1, which Shape rejects as out of range
         // instead of treating it as an empty range.
         flat.Redim({3, 1}, {0, 0});
       },
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Raised(c.access), c.raises ? std::optional(ErrorKind::SubscriptOutOfRange) : std::nullopt) << c.what;
  }
}

TEST(CheckedGrid, RedimGivesAFreshGridOfTheNewShape) {
  CheckedGrid<int> g({0, 1}, {0, 1});
  g(1, 1) = 9;
  g.Redim({0, 3}, {0, 2}, {0, 0});
  EXPECT_EQ(g.Dimensions(), 3);
  EXPECT_EQ(g.Range(1).Last, 3);
  EXPECT_EQ(g.Cells().size(), 12u);
  EXPECT_EQ(g(1, 1, 0), 0);
}

TEST(CheckedGrid, AShapeTooLargeToHoldFailsInsteadOfWrapping) {
  CheckedGrid<std::uint8_t> g;
  // Each range holds 2^32 values, so the product overflows size_t. Shape throws before it
  // allocates or changes the shape, which leaves Dimensions at 0.
  EXPECT_THROW(g.Redim({INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}), std::bad_alloc);
  EXPECT_EQ(g.Dimensions(), 0);
}

// A walk that hands the loop back reads again only the stretches of columns
// a handler may have written; it must never miss one, nor take a grid given
// new cells for one unchanged.
TEST(CheckedGrid, WritableWaysInMarkTheColumnsTheyReachAndTheCountNeverGoesBack) {
  CheckedGrid<std::uint8_t> g({0, 2000}, {0, 3});
  // 2000 >> 3 = 250 is below 256 but 2000 >> 2 = 500 is not, so the shift is 3 and each stretch
  // spans 8 columns.
  ASSERT_EQ(g.Band_Width(), 8);  // 2001 columns in no more than 256 stretches
  const auto touched = [&](int band) { return (g.Touched()[band / 64] >> (band % 64) & 1U) != 0; };
  const auto count = [&] {
    int n = 0;
    for (int b = 0; b < CheckedGrid<std::uint8_t>::kTouchBands; ++b) n += touched(b) ? 1 : 0;
    return n;
  };
  g.Clear_Touched();
  const std::uint64_t writes = g.Writes();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(g.Writes(), writes) << "clearing is no write";
  (void)std::as_const(g)(17, 2);
  EXPECT_EQ(count(), 0) << "a read through the read-only side reaches nothing";
  g(17, 2) = 1;
  g(2000, 3) = 1;
  // Column 17 falls in stretch 17 >> 3 = 2, and column 2000 falls in stretch 250.
  EXPECT_TRUE(touched(2));
  EXPECT_TRUE(touched(250));
  EXPECT_EQ(count(), 2);
  (void)g.Cells();
  EXPECT_EQ(count(), 256) << "a span of every cell reaches every column";

  // Another grid's cells, from one written less often: the count still moves on.
  CheckedGrid<std::uint8_t> other({0, 2000}, {0, 3});
  const std::uint64_t before = g.Writes();
  g.Clear_Touched();
  // Assignment takes the larger of the two counts plus one, so the count passes before even though
  // other was written less often; every stretch is marked.
  g = other;
  EXPECT_GT(g.Writes(), before);
  EXPECT_EQ(count(), 256);
  g.Clear_Touched();
  g = CheckedGrid<std::uint8_t>({0, 9}, {0, 9});
  EXPECT_GT(g.Writes(), before + 1);
  // Ten columns fit in 256 stretches with shift 0, so the new shape's width replaces the old width
  // of 8.
  EXPECT_EQ(g.Band_Width(), 1);
  EXPECT_EQ(count(), 256);
}
