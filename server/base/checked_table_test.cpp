/*
 * Checks that records keep their addresses as a table grows and shrinks, and that an index outside
 * Lower..Upper raises Subscript out of range. It also checks that growing past INT_MAX raises
 * Overflow, and that Redim without preserve resets every record.
 */
#include "base/checked_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Row {
  int Id = 0;
  std::string Name;
};

// The description an access raises, or "" when it does not raise.
template <class F>
std::string RaisedDescription(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(CheckedTable, GrowingKeepsRecordsInPlace) {
  CheckedTable<Row> t(1, 3);
  for (int i = 1; i <= 3; ++i) t(i).Id = i;
  std::vector<const Row*> before;
  for (int i = 1; i <= 3; ++i) before.push_back(&t(i));

  // Fifty grows of 100 on top of 3 records give 5003; the deque appends without moving the first
  // three, so the saved pointers stay valid.
  for (int round = 0; round < 50; ++round) t.Grow(100);
  EXPECT_EQ(t.Upper(), 5003);
  EXPECT_EQ(t.Count(), 5003);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(&t(i), before[i - 1]);
    EXPECT_EQ(t(i).Id, i);
  }
  EXPECT_EQ(t(5003).Id, 0);

  // Shrinking erases only from the end, so record 2 keeps both its address and its Id.
  t.Redim(2, true);  // shrinking keeps the records below the bound in place too
  EXPECT_EQ(&t(2), before[1]);
  EXPECT_EQ(t(2).Id, 2);
}

TEST(CheckedTable, IndexesOutsideTheBoundsRaiseSubscriptOutOfRange) {
  constexpr const char* kOutOfRange = "Subscript out of range";
  CheckedTable<Row> one_based(1, 10);
  CheckedTable<Row> zero_based(0, 10);
  // A default table has lower 1 and no rows, so its Upper is 0 and index 1 is already out of
  // range.
  const CheckedTable<Row> empty;
  struct Case {
    const char* what;
    std::function<void()> access;
    const char* raised;
  } cases[] = {
      {"1-based, 0", [&] { one_based.at(0); }, kOutOfRange},
      {"1-based, 1", [&] { one_based.at(1); }, ""},
      {"1-based, 10", [&] { one_based(10); }, ""},
      {"1-based, 11", [&] { one_based(11); }, kOutOfRange},
      {"0-based, 0", [&] { zero_based(0); }, ""},
      {"0-based, -1", [&] { zero_based(-1); }, kOutOfRange},
      {"empty, 1", [&] { empty(1); }, kOutOfRange},
      {"redim below lower - 1", [&] { one_based.Redim(-1, true); }, kOutOfRange},
      {"grow past the largest index", [&] { zero_based.Grow(INT_MAX); }, "Overflow"},
  };
  // Growing zero_based by INT_MAX asks for an upper of 10 + INT_MAX, so Resize raises Overflow
  // before touching the rows; Redim(-1) asks for count -1 and raises Subscript out of range.
  for (const auto& c : cases) EXPECT_EQ(RaisedDescription(c.access), c.raised) << c.what;
  EXPECT_EQ(empty.Upper(), 0);
  EXPECT_EQ(zero_based.Upper(), 10);
}

TEST(CheckedTable, RedimWithoutPreserveStartsEveryRecordFresh) {
  CheckedTable<Row> t(0, 2);
  t(1) = {7, "kept?"};
  // Without preserve, the three existing rows are reset before two fresh rows are added, so record
  // 1 loses its 7.
  t.Redim(4, false);
  EXPECT_EQ(t.Count(), 5);
  for (const Row& r : t) {
    EXPECT_EQ(r.Id, 0);
    EXPECT_EQ(r.Name, "");
  }
  // For this 0-based table, -1 is lower - 1, so the count is 0 and the table empties.
  t.Redim(-1, false);
  EXPECT_EQ(t.Count(), 0);
}
