#include "world/view/line_update.h"

#include <gtest/gtest.h>

#include "players/player_record.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

using namespace view_test;

namespace {

std::int16_t TileOf(int x, int y) { return static_cast<std::int16_t>(x * 100 + y); }

class LineUpdateTest : public ViewTest {
 protected:
  void SetUp() override {
    for (int x = 0; x <= 40; ++x) {
      for (int y = 0; y <= 40; ++y) Background_Map.at(x, y, 0) = TileOf(x, y);
    }
  }

  // The line along one edge of the window of a mover at (x, y): the cells
  // from (x0, y0) stepping by (dx, dy), `cells` of them.
  static Bytes Line(int direction, int x, int y, int x0, int y0, int dx, int dy, int cells) {
    clsPktLineMapData m;
    m.Direction(direction);
    m.SetPos(x, y, 0);
    for (int p = 0; p < cells; ++p) {
      const int cx = x0 + p * dx, cy = y0 + p * dy;
      if (Map_Check(cx, cy, 0) != 0) m.SetMap(TileOf(cx, cy), p);
    }
    return m.GetData();
  }
  static Bytes Row(int direction, int x, int y, int rowY) { return Line(direction, x, y, x - 7, rowY, 1, 0, 15); }
  static Bytes Column(int direction, int x, int y, int columnX) {
    return Line(direction, x, y, columnX, y - 6, 0, 1, 13);
  }
};

// The mover stands at (20, 20) after the step; his window is x 13..27, y 14..26.
TEST_F(LineUpdateTest, EachStepSendsTheRowOrColumnThatCameIntoView) {
  const Bytes top = Row(8, 20, 20, 14), bottom = Row(2, 20, 20, 26);
  const Bytes left = Column(4, 20, 20, 13), right = Column(6, 20, 20, 27);
  const struct {
    int step;
    std::vector<Bytes> lines;
  } table[] = {
      {1, {bottom, left}}, {2, {bottom}},    {3, {bottom, right}}, {4, {left}},       {5, {}},
      {6, {right}},        {7, {top, left}}, {8, {top}},           {9, {top, right}},
  };
  world.Character(1, 1, 20, 20, 0, "Mover");
  for (const auto& row : table) {
    SCOPED_TRACE(row.step);
    world.Clear();
    modWorld_Send_Line_Update(1, 1, static_cast<std::int16_t>(row.step));
    std::vector<Bytes> expected{StartLine(row.step)};
    expected.insert(expected.end(), row.lines.begin(), row.lines.end());
    expected.push_back(Stop());
    expected.push_back(Figure(1, "Mover", 7, 6));  // the mover's own location update
    EXPECT_EQ(world.SentTo(1), expected);
  }
}

TEST_F(LineUpdateTest, FiguresAndItemsOnTheNewLinesComeBeforeTheLines) {
  world.Character(1, 1, 20, 20, 0, "Mover");
  world.Character(2, 2, 13, 17, 0, "Left");  // left column, row 3
  world.Monster(3, 9, 13, 26);               // the corner of bottom row and left column
  const std::int32_t corner = world.Item(4, 13, 26);
  const std::int32_t onRow = world.Item(4, 22, 26);
  world.Character(4, 4, 21, 26, 0, "Sneak").Stealth = 1;  // the mover may not see it

  modWorld_Send_Line_Update(1, 1, 1);

  const std::vector<Bytes> got = world.SentTo(1);
  const std::vector<Bytes> expected = {StartLine(1),
                                       // bottom row, left to right
                                       MonsterFigure(3, 9, 0, 12), ItemOnMap(corner, 4, 0, 12),
                                       ItemOnMap(onRow, 4, 9, 12),
                                       // left column, top to bottom: the corner again
                                       Figure(2, "Left", 0, 3), MonsterFigure(3, 9, 0, 12), ItemOnMap(corner, 4, 0, 12),
                                       Row(2, 20, 20, 26), Column(4, 20, 20, 13), Stop(), Figure(1, "Mover", 7, 6)};
  EXPECT_EQ(got, expected);
}

TEST_F(LineUpdateTest, ALineBeyondTheMapsEdgeIsAllZeroWithNoFigures) {
  world.Character(1, 1, 33, 20, 0, "Mover");  // right column x 40: the outer ring
  Presence_Map.at(40, 20, 0) = 3;
  world.Monster(2, 1, 40, 21);
  modWorld_Send_Line_Update(1, 1, 6);
  EXPECT_EQ(world.SentTo(1),
            (std::vector<Bytes>{StartLine(6), Column(6, 33, 20, 40), Stop(), Figure(1, "Mover", 7, 6)}));
  clsPktLineMapData line;
  line.SetData(world.SentTo(1)[1]);
  for (int p = 0; p < 15; ++p) EXPECT_EQ(line.GetMap(p), 0);
}

// Every figure starts from a fresh message, so nothing of the one before it
// (a worn image, a light, a bar) shows on the next.
TEST_F(LineUpdateTest, EachFigureIsBuiltAfresh) {
  world.Character(1, 1, 20, 20, 0, "Mover");
  PlayerRecord& bright = world.Character(2, 2, 27, 15, 0, "Bright");
  bright.Light = 3;
  bright.ArmsImage = 9;
  bright.Life = 5;
  world.Character(3, 3, 27, 16, 0, "Plain");

  modWorld_Send_Line_Update(1, 1, 6);

  Look lit;
  lit.light = 3;
  lit.worn[1] = 9;
  lit.life = 50;
  const std::vector<Bytes> got = world.SentTo(1);
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[1], Figure(2, "Bright", 14, 1, lit));
  EXPECT_EQ(got[2], Figure(3, "Plain", 14, 2));
}

TEST_F(LineUpdateTest, AFigureThatDoesNotFitIsLeftOutAndTheLineGoesOn) {
  world.Character(1, 1, 20, 20, 0, "Mover");
  world.Character(2, 2, 27, 15, 0, "Dim").Light = 256;
  world.Character(3, 3, 27, 16, 0, "Plain");
  modWorld_Send_Line_Update(1, 1, 6);
  EXPECT_EQ(world.SentTo(1), (std::vector<Bytes>{StartLine(6), Figure(3, "Plain", 14, 2), Column(6, 20, 20, 27), Stop(),
                                                 Figure(1, "Mover", 7, 6)}));
  EXPECT_EQ(world.LogLines(), std::vector<std::string>{"Error: modWorld_Send_Line_Update : Overflow"});
}

}  // namespace
