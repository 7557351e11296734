/*
 * Tests the table file image from base/table_image.h on a one-field Row whose record is a single
 * 16-bit value, so every call passes a record size of 2. The expected bytes come from Image, which
 * builds them by hand rather than through TableImage, so writing and reading are each checked
 * against an independent layout. The tests cover the bound-then-records layout, writing into a
 * kept buffer, headers refused before the table is touched, and an empty table widened by sizeFor.
 */
#include "base/table_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

struct Row {
  std::int16_t Value = 0;
};

// Writes exactly the 2 bytes that the tests pass as recordSize; a mismatch would trip the image's
// length checks.
void WriteRow(ByteWriter& out, const Row& r) { out.I16(r.Value); }
void ReadRow(ByteReader& in, Row& r) { r.Value = in.I16(); }

// For example, Image(3, {10, 0, 30}) is 4 bound bytes plus 3 × 2 record bytes, 10 bytes in all.
std::vector<std::uint8_t> Image(std::int32_t bound, std::vector<std::int16_t> values) {
  ByteWriter out;
  out.I32(bound);
  for (std::int16_t v : values) out.I16(v);
  return out.Take();
}

TEST(TableImage, TheBoundComesFirstThenEveryRecordFromTheLowerBound) {
  CheckedTable<Row> table(1, 3);
  table.at(1).Value = 10;
  table.at(3).Value = 30;
  // Row 2 is left fresh, yet it is still written as 0: every row from lower to upper goes into the
  // image.
  EXPECT_EQ(TableImage(table, 2, WriteRow), Image(3, {10, 0, 30}));

  // Made 1..7 but comes back 1..3, because the default sizeFor returns the stored bound unchanged.
  CheckedTable<Row> read(1, 7);
  EXPECT_EQ(ReadTableImage(Image(3, {10, 0, 30}), read, 2, ReadRow), 3);
  EXPECT_EQ(read.Upper(), 3);
  EXPECT_EQ(read.at(3).Value, 30);
}

// The world save builds its images into the buffers of the last save's: the
// image must be the table's alone, whatever the buffer held, and must use the
// buffer's memory whenever it is large enough (fresh memory is what it avoids).
TEST(TableImage, AnImageWrittenIntoAKeptBufferIsTheTablesAndUsesThatBuffer) {
  CheckedTable<Row> table(1, 3);
  table.at(1).Value = 10;
  table.at(2).Value = -1;
  table.at(3).Value = 30;
  const std::vector<std::uint8_t> expected = Image(3, {10, -1, 30});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> room;
    bool reused;
  } cases[] = {
      {"no buffer", {}, false},
      {"a longer image of other bytes", std::vector<std::uint8_t>(64, 0xEE), true},
      {"one of exactly the size", std::vector<std::uint8_t>(expected.size(), 0xEE), true},
      {"one too small", std::vector<std::uint8_t>(expected.size() - 1, 0xEE), false},
  };
  for (Case& c : cases) {
    // Taken before the move, so the result's data pointer can show whether this memory was kept.
    const std::uint8_t* const room = c.room.data();
    const std::vector<std::uint8_t> image = TableImage(table, 2, WriteRow, std::move(c.room));
    EXPECT_EQ(image, expected) << c.what;
    EXPECT_EQ(image.data() == room, c.reused) << c.what;
  }
}

TEST(TableImage, AHeaderThatDoesNotFitTheFileIsALoadErrorAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> image;
    ErrorKind error;
  } cases[] = {
      {"more records announced than held", Image(4, {1, 2, 3}), ErrorKind::InputPastEnd},
      {"a giant bound", Image(2000000000, {1}), ErrorKind::InputPastEnd},
      {"a bound below the table", Image(-5, {}), ErrorKind::BadRecordLength},
      {"no header at all", {1, 2}, ErrorKind::InputPastEnd},
      {"a byte past the records announced",
       [] {
         // Exactly three records for the table 0..2 are followed by one byte more, which leaves 7
         // bytes where 6 are announced.
         auto image = Image(2, {1, 2, 3});
         image.push_back(0);
         return image;
       }(),
       ErrorKind::BadRecordLength},
  };
  for (const Case& c : cases) {
    // Lower bound 0 sets each count: a bound of 4 announces 5 records (10 bytes) and finds 6
    // bytes, while a bound of -5 gives a count of -4.
    CheckedTable<Row> table(0, 2);
    table.at(2).Value = 9;
    try {
      ReadTableImage(c.image, table, 2, ReadRow);
      ADD_FAILURE() << c.name;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Kind(), c.error) << c.name;
    }
    // Every refusal comes before Redim, so the bound and row 2 set above survive each case.
    EXPECT_EQ(table.Upper(), 2) << c.name;
    EXPECT_EQ(table.at(2).Value, 9) << c.name;
  }
}

TEST(TableImage, AnEmptyTableIsABoundBelowItsFirstRecord) {
  // Its image holds the bound 0, one below its lower bound 1, and no records.
  CheckedTable<Row> empty(1);
  EXPECT_EQ(TableImage(empty, 2, WriteRow), Image(0, {}));
  CheckedTable<Row> read(1, 5);
  // The stored count is 0 - 1 + 1 = 0, which matches the 0 remaining bytes; sizeFor's 5 then
  // widens the table to 1..5, with every row fresh.
  ReadTableImage(Image(0, {}), read, 2, ReadRow, [](std::int32_t) { return 5; });
  EXPECT_EQ(read.Upper(), 5);
  EXPECT_EQ(read.at(1).Value, 0);
}

}  // namespace
