/*
 * Checks the map messages' byte layouts. The tests cover column-major cell offsets and the spill
 * of a row past the last into the next column. They check that offsets outside the cell block are
 * refused and that 16-bit overflow raises. They also cover the position bytes, the line message's
 * fifteen cells, the partial writes of the world state and the two-plane water and world grids.
 */
#include "protocol/messages/map_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "protocol/raised_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each case gives the byte offset its cell should land at, so the layout is checked directly and
// not only through GetMap.
TEST(ClsPktMapData, CellsRunColumnAfterColumn) {
  struct Case {
    int value, x, y;
    int offset;
    Bytes wire;
  } cases[] = {
      {5, 0, 0, 1, {5, 0}},
      {-1, 29, 12, 779, {255, 255}},
      {7, 0, 13, 27, {7, 0}},  // a row past the last spills into the next column
      {300, 1, 0, 27, {44, 1}},
  };
  for (const auto& c : cases) {
    clsPktMapData map;
    map.SetMap(c.value, c.x, c.y);
    const Bytes sent = map.GetData();
    EXPECT_EQ(Bytes(sent.begin() + c.offset, sent.begin() + c.offset + 2), c.wire) << c.x << "," << c.y;
    EXPECT_EQ(map.GetMap(c.x, c.y), c.value);
  }
}

TEST(ClsPktMapData, CellsOutsideTheBlockAreRefused) {
  clsPktMapData map;
  map.SetPos(1000, 2000, 1);
  struct Case {
    int x, y;
    ErrorKind error;
  } cases[] = {
      {30, 0, ErrorKind::SubscriptOutOfRange},  // would be the position's x
      {30, 3, ErrorKind::SubscriptOutOfRange},  // would be the big-view flag
      {29, 13, ErrorKind::SubscriptOutOfRange},
      {0, -1, ErrorKind::SubscriptOutOfRange},
      {2000, 0, ErrorKind::Overflow},  // 26 * 2000 does not fit 16 bits
      {0, 40000, ErrorKind::Overflow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaisedBy([&] { map.SetMap(1, c.x, c.y); }), c.error) << c.x << "," << c.y;
    EXPECT_EQ(RaisedBy([&] { map.GetMap(c.x, c.y); }), c.error) << c.x << "," << c.y;
  }
  // The refused writes leave the position and the big-view flag as they were.
  std::int16_t x = 0, y = 0, z = 0;
  map.GetPos(x, y, z);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(map.BigViewReq(), 0);
}

TEST(ClsPktMapData, PositionFollowsTheCells) {
  clsPktMapData map;
  map.SetPos(1000, 2000, 1);
  const Bytes sent = map.GetData();
  // 1000 = 232 + 3 × 256 and 2000 = 208 + 7 × 256. The trailing zero is BigViewReq.
  EXPECT_EQ(Bytes(sent.begin() + 781, sent.end()), (Bytes{232, 3, 208, 7, 1, 0, 0}));
  EXPECT_EQ(Bytes(sent.begin() + 1, sent.begin() + 781), Bytes(780, 0));
  std::int16_t x = 0, y = 0, z = 0;
  map.GetPos(x, y, z);
  EXPECT_EQ((std::vector<int>{x, y, z}), (std::vector<int>{1000, 2000, 1}));
}

TEST(ClsPktLineMapData, HoldsFifteenCellsAfterThePosition) {
  clsPktLineMapData line;
  line.SetPos(10, 20, 0);
  line.Direction(8);
  line.SetMap(300, 14);
  line.SetMap(-2, 0);
  const Bytes sent = line.GetData();
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 10), (Bytes{24, 10, 0, 20, 0, 0, 0, 8, 254, 255}));
  // Cell 14 sits at 8 + 28 = 36.
  EXPECT_EQ(sent[36], 44);
  EXPECT_EQ(sent[37], 1);
  EXPECT_EQ(line.GetMap(14), 300);
  // 15 and -1 run past either end of the block. -4 still gives a valid 16-bit offset of 0, but
  // that offset lies before the block.
  for (const int p : {15, -1, -4}) {
    EXPECT_EQ(RaisedBy([&] { line.SetMap(1, p); }), ErrorKind::SubscriptOutOfRange) << p;
  }
  EXPECT_EQ(line.Direction(), 8);
}

TEST(ClsPktWorldState, SetStateWritesTheDateAndTime) {
  clsPktWorldState state;
  state.SetState(2000, 3, 12, 30, 23, 59);
  state.Dark(3);
  state.Temp(21);
  EXPECT_EQ(state.GetData(), (Bytes{22, 208, 7, 3, 12, 30, 23, 59, 3, 21}));

  std::int16_t map_size = 0;
  std::uint8_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  state.GetState(map_size, year, month, day, hour, minute);
  EXPECT_EQ((std::vector<int>{map_size, year, month, day, hour, minute}),
            (std::vector<int>{2000, 3, 12, 30, 23, 59}));
}

// SetState writes the map size before it raises on the year.
TEST(ClsPktWorldState, AYearThatDoesNotFitFailsAfterTheMapSize) {
  clsPktWorldState state;
  EXPECT_EQ(RaisedBy([&] { state.SetState(2000, 256, 1, 1, 1, 1); }), ErrorKind::Overflow);
  EXPECT_EQ(state.GetData(), (Bytes{22, 208, 7, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ClsPktMovePlayer, LoadsDirectionAndViewOffset) {
  clsPktMovePlayer move;
  move.SetData(Bytes{14, 3, 1});
  EXPECT_EQ(move.Direction(), 3);
  EXPECT_EQ(move.ViewOffset(), 1);
}

TEST(TwoPlaneGrids, SplitEachCellIntoLowAndHighPlanes) {
  clsPktWaterMapData water;
  water.SetMap(258, 14, 12);
  Bytes sent = water.GetData();
  EXPECT_EQ(sent[195], 2);
  // Water cell (14, 12) has its low byte at 1 + 14 × 13 + 12 = 195 and its high byte 195 bytes
  // later, at 390.
  EXPECT_EQ(sent[390], 1);
  EXPECT_EQ(water.GetMap(14, 12), 258);
  water.SetMap(-1, 0, 0);
  EXPECT_EQ(water.GetMap(0, 0), -1);
  EXPECT_EQ(RaisedBy([&] { water.SetMap(1, 14, 13); }), ErrorKind::SubscriptOutOfRange);
  EXPECT_EQ(RaisedBy([&] { water.SetMap(1, -1, 0); }), ErrorKind::SubscriptOutOfRange);

  clsPktWorldMapData world;
  world.SetMap(-300, 101, 101);
  sent = world.GetData();
  // World cell (101, 101) has its low byte at 1 + 101 × 102 + 101 = 10404, and -300 is 0xFED4.
  EXPECT_EQ(sent[10404], 0xD4);
  EXPECT_EQ(sent[20808], 0xFE);
  EXPECT_EQ(world.GetMap(101, 101), -300);
  EXPECT_EQ(RaisedBy([&] { world.GetMap(102, 0); }), ErrorKind::SubscriptOutOfRange);
  // 400 × 102 does not fit 16 bits, so this raises Overflow rather than Subscript out of range.
  EXPECT_EQ(RaisedBy([&] { world.GetMap(400, 0); }), ErrorKind::Overflow);
}

}  // namespace
