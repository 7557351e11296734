#include "base/checked_grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

namespace {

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
  CheckedGrid<std::int16_t> g({0, 2}, {1, 2}, {0, 1});  // 3 x 2 x 2
  ASSERT_EQ(g.Cells().size(), 12u);
  g(1, 1, 0) = 0x0102;
  g(0, 2, 0) = 3;
  g(2, 2, 1) = -1;
  EXPECT_EQ(g.Cells()[1], 0x0102);
  EXPECT_EQ(g.Cells()[3], 3);
  EXPECT_EQ(g.Cells()[11], -1);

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
      {"inverted range", [&] { flat.Redim({3, 1}, {0, 0}); }, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Raised(c.access), c.raises ? std::optional(ErrorKind::SubscriptOutOfRange) : std::nullopt)
        << c.what;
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
  EXPECT_THROW(g.Redim({INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}), std::bad_alloc);
  EXPECT_EQ(g.Dimensions(), 0);
}
