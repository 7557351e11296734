/*
 * Tests the view window of the character in slot 1, who stands at (100, 50) on level 0. Offset
 * stores a ViewOffset key and calls modPlayer_View_Change. Window reads the resulting bounds as
 * {ViewX1, ViewX2, ViewY1, ViewY2}. The tests check the window placed for each key, which cells
 * fall inside it, and their local coordinates.
 */
#include "players/player_view.h"

#include <gtest/gtest.h>

#include <array>

#include "players/player_record.h"

namespace {

class PlayerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modPlayer_Init_Slots(5);
    PlayerRecord& p = PlayerAt(1);
    p.Xpos = 100;
    p.Ypos = 50;
    p.Zpos = 0;
  }
  static void Offset(std::int16_t offset) {
    PlayerAt(1).ViewOffset = offset;
    modPlayer_View_Change(1);
  }
  static std::array<int, 4> Window() {
    const PlayerRecord& p = PlayerAt(1);
    return {p.ViewX1, p.ViewX2, p.ViewY1, p.ViewY2};
  }
};

TEST_F(PlayerViewTest, TheWindowReachesTowardsTheKey) {
  // Each row holds the bounds for keys 1 to 9, relative to the character. Every window spans 15
  // columns and 13 rows: key 7 gives x from -13 to 1 and y from -11 to 1. Keys 1 to 3 reach
  // downward (y -1 to 11), and keys 7 to 9 reach upward.
  const std::array<int, 4> expected[] = {{-13, 1, -1, 11}, {-7, 7, -1, 11}, {-1, 13, -1, 11},
                                         {-13, 1, -6, 6},  {-7, 7, -6, 6},  {-1, 13, -6, 6},
                                         {-13, 1, -11, 1}, {-7, 7, -11, 1}, {-1, 13, -11, 1}};
  for (std::int16_t key = 1; key <= 9; ++key) {
    Offset(key);
    EXPECT_EQ(Window(), expected[key - 1]) << key;
  }
  for (std::int16_t key : {0, 10, -1}) {
    Offset(key);
    // Key 9 was the last one applied, so expected[8] must still hold after each invalid key.
    EXPECT_EQ(Window(), expected[8]) << key << " keeps the window it had";
  }
}

TEST_F(PlayerViewTest, EdgesAreInsideAndTheCellBeyondIsNot) {
  Offset(5);
  struct {
    int x, y, z;
    bool in;
    int localX, localY;
  } cases[] = {
      {93, 44, 0, true, 0, 0},    {107, 56, 0, true, 14, 12}, {100, 50, 0, true, 7, 6},
      {92, 50, 0, false, -99, -99}, {108, 50, 0, false, -99, -99}, {100, 43, 0, false, -99, -99},
      {100, 57, 0, false, -99, -99}, {100, 50, 1, false, -99, -99},
  };
  // With key 5 the window covers x 93 to 107 and y 44 to 56, so the local position is (x - 93, y -
  // 44); for example, (107, 56) gives (14, 12).
  for (const auto& c : cases) {
    const auto x = static_cast<std::int16_t>(c.x), y = static_cast<std::int16_t>(c.y);
    const auto z = static_cast<std::int16_t>(c.z);
    EXPECT_EQ(modPlayer_In_View(1, x, y, z) != 0, c.in) << c.x << "," << c.y << "," << c.z;
    std::int16_t lx = 0, ly = 0;
    EXPECT_EQ(modPlayer_World_To_Local(1, x, y, z, lx, ly) != 0, c.in);
    EXPECT_EQ(lx, c.localX);
    EXPECT_EQ(ly, c.localY);
  }
}

TEST_F(PlayerViewTest, LookingUpLeftSeesThirteenLeftAndElevenUp) {
  Offset(7);
  // With key 7, x runs from 100 - 13 = 87 to 101 and y runs from 50 - 11 = 39 to 51, so these two
  // cells are the window's corners.
  EXPECT_TRUE(modPlayer_In_View(1, 87, 39, 0));
  EXPECT_TRUE(modPlayer_In_View(1, 101, 51, 0));
  EXPECT_FALSE(modPlayer_In_View(1, 102, 50, 0));
  EXPECT_FALSE(modPlayer_In_View(1, 100, 52, 0));
}

}  // namespace
