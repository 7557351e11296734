#include "monsters/new_world_places.h"

#include <gtest/gtest.h>

#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kWalker = 1, kFish = 2;

// A 40-cell world whose figure layer a new world has just blanked: the
// monsters keep their slots and places, but nothing marks them.
class NewWorldPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MonsterKind(kWalker).Active = -1;
    MonsterDef& fish = world.MonsterKind(kFish);
    fish.Active = -1;
    fish.WaterMove = -1;
    Monsters.Redim(10, false);
  }
  void TearDown() override { Monsters.Redim(0, false); }

  // A monster of that kind in slot, with its monster record (its home where it stands).
  PlayerRecord& Kept(std::int16_t slot, std::int16_t kind, int x, int y, int z = 0) {
    PlayerRecord& p = world.Monster(slot, kind, x, y, z);
    const int m = slot - 99;
    Monsters.at(m).Active = -1;
    Monsters.at(m).PlayerIndex = slot;
    Monsters.at(m).HomeX = p.Xpos;
    Monsters.at(m).HomeY = p.Ypos;
    Monsters.at(m).HomeZ = p.Zpos;
    p.MonsterIndex = static_cast<std::int16_t>(m);
    return p;
  }
  static void Blank_Figures() {
    for (auto& cell : Presence_Map.Cells()) cell = 0;
  }
  static void Water(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x) {
      for (int y = y1; y <= y2; ++y) SurfaceWater.at(x, y) = 3;
    }
  }
  static bool Marked(std::int16_t slot) {
    const PlayerRecord& p = PlayerAt(slot);
    return Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) == slot + 1;
  }

  SmallWorld world{40};
};

TEST_F(NewWorldPlacesTest, EachKeptMonsterStandsOnGroundThatSuitsItAndItsHomeMovesWithIt) {
  Kept(100, kWalker, 5, 5);       // dry where it stood: stays
  Kept(101, kWalker, 10, 10);     // now in a lake: the nearest dry cell
  Kept(102, kFish, 20, 20);       // a fish now on land: the nearest water
  Kept(103, kWalker, 30, 30, 1);  // underground, and nothing is dug: the surface
  PlayerRecord& still = Kept(104, kWalker, 35, 5);
  Blank_Figures();
  Presence_Map.at(still.Xpos, still.Ypos, 0) = 105;  // placed by the creation itself
  Water(9, 9, 11, 11);
  Water(21, 20, 21, 20);
  world.Clear();

  modMonster_Place_On_New_World();

  const struct {
    std::int16_t slot;
    int x, y, z;
  } expected[] = {{100, 5, 5, 0}, {101, 8, 8, 0}, {102, 21, 20, 0}, {103, 30, 30, 0}, {104, 35, 5, 0}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.slot);
    const PlayerRecord& p = PlayerAt(e.slot);
    EXPECT_EQ(p.Xpos, e.x);
    EXPECT_EQ(p.Ypos, e.y);
    EXPECT_EQ(p.Zpos, e.z);
    EXPECT_TRUE(Marked(e.slot));
    const MonsterRecord& m = Monsters.at(e.slot - 99);
    EXPECT_EQ(m.HomeX, e.x);
    EXPECT_EQ(m.HomeY, e.y);
    EXPECT_EQ(m.HomeZ, e.z);
  }
  const auto lines = world.LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "New world: 4 monsters placed on the new map (3 moved to a cell that suits them)"),
            lines.end());
}

TEST_F(NewWorldPlacesTest, CharactersAreLeftToTheirOwnReturnAndDugGroundKeepsAnUndergroundMonster) {
  PlayerRecord& hero = world.Character(1, 1, 12, 12);
  Kept(100, kWalker, 30, 30, 1);
  Blank_Figures();
  Grass_Map.at(25, 30, 1) = 5;  // one dug cell, five columns off
  modMonster_Place_On_New_World();
  EXPECT_EQ(Presence_Map.at(hero.Xpos, hero.Ypos, 0), 0) << "the console puts characters back itself";
  EXPECT_EQ(PlayerAt(100).Xpos, 25);
  EXPECT_EQ(PlayerAt(100).Ypos, 30);
  EXPECT_EQ(PlayerAt(100).Zpos, 1);
  EXPECT_TRUE(Marked(100));
}

}  // namespace
