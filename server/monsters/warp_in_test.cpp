/*
 * Checks modMonster_Player_Warp_In against dormant spawn points. SetUp clears the spawn table and
 * activates the wolf definition. Dormant adds a wolf point and marks it dormant: both of its links
 * are -1 and a nonzero NextSpawn is left for the warp to clear. Each case warps a character in and
 * then reads the points and the monster and Player slots they gained. TearDown empties both tables
 * and resets TRIBUNALRULES, so a case never sees another case's points.
 */
#include "monsters/warp_in.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawn_pass.h"
#include "monsters/monster_spawns.h"
#include "players/player_record.h"
#include "testkit/small_world.h"

namespace {

constexpr std::int16_t kWolf = 1;

class WarpInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modMonster_Init_Monsters();
    // Redim(-1) empties the spawn table, so LastSpawnIndex in Dormant numbers only this case's
    // points.
    MonsterSpawns.Redim(-1, false);
    MonsterDef& d = world.MonsterKind(kWolf);
    d.Active = -1;
    d.Name.Assign("Grey Wolf");
    d.Life = 10;
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    MonsterSpawns.Redim(-1, false);
    Settings.TRIBUNALRULES = 0;
  }
  // A dormant point at (x, y, z); its number.
  static int Dormant(int x, int y, int z = 0) {
    // The 30 and the zeros after it play no part in these cases: each case sets the fields it
    // checks itself.
    EXPECT_TRUE(modMonster_Add_Spawn(kWolf, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                     static_cast<std::int16_t>(z), 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    MonsterSpawnRecord& sp = MonsterSpawns.at(LastSpawnIndex);
    // PlayerIndex and MonsterIndex both at -1 is what makes a point dormant; a point waiting for
    // its spawn time has a PlayerIndex of 0 instead.
    sp.PlayerIndex = -1;
    sp.MonsterIndex = -1;
    // A nonzero NextSpawn lets the case confirm that waking resets it to 0.
    sp.NextSpawn = 7;
    return LastSpawnIndex;
  }

  SmallWorld world{300};
};

TEST_F(WarpInTest, DormantPointsOfTheLevelWithin74CellsSpawnAtOnce) {
  // Distance is measured per axis: (174, 100) from (100, 100) is 74 cells east, exactly the limit.
  const int east = Dormant(174, 100);      // 74 cells
  const int farther = Dormant(175, 100);   // 75
  const int below = Dormant(110, 100, 1);  // another level
  const int waiting = Dormant(100, 120);
  MonsterSpawns.at(waiting).PlayerIndex = 0;  // waiting for its spawn time, not dormant
  // North is 40 and 70 cells off on its two axes. As a straight line that is about 80.6 cells, so
  // only a per-axis measure keeps it within 74.
  const int north = Dormant(60, 30);          // 70 up, 40 left
  modMonster_Player_Warp_In(100, 100, 0);
  for (const int j : {east, north}) {
    const MonsterSpawnRecord& sp = MonsterSpawns.at(j);
    // A woken point names the monster's Player slot, and monster slots begin at 100.
    ASSERT_GE(sp.PlayerIndex, 100) << j;
    const PlayerRecord& p = PlayerAt(sp.PlayerIndex);
    EXPECT_EQ(sp.MonsterIndex, p.MonsterIndex) << j;
    EXPECT_EQ(sp.NextSpawn, 0) << j;
    EXPECT_EQ(p.Xpos, sp.Xpos) << j;
    const MonsterRecord& m = Monsters.at(p.MonsterIndex);
    EXPECT_EQ(m.FromSpawn, -1) << j;
    EXPECT_EQ(m.SpawnIndex, j) << j;
  }
  for (const int j : {farther, below}) EXPECT_EQ(MonsterSpawns.at(j).PlayerIndex, -1) << j;
  EXPECT_EQ(MonsterSpawns.at(waiting).PlayerIndex, 0);
  int live = 0;
  for (const MonsterRecord& m : Monsters) live += m.Active != 0;
  // Only east and north may add monsters: farther is 75 cells off, below is on level 1 and waiting
  // is not dormant.
  EXPECT_EQ(live, 2);
}

// With TRIBUNALRULES on, the point's TribunalTask of 4 becomes the monster's Approved. The point's
// drop item, chance and TTL are not carried over to the woken monster.
TEST_F(WarpInTest, AWokenMonsterTakesNoDropItemNorATimeToLiveButItsTribunalTask) {
  const int j = Dormant(100, 100);
  MonsterSpawnRecord& sp = MonsterSpawns.at(j);
  sp.ItemID = 20;
  sp.Chance = 50;
  sp.HasTTL = -1;
  sp.TTL = 3;
  sp.TribunalTask = 4;
  Settings.TRIBUNALRULES = -1;
  modMonster_Player_Warp_In(90, 90, 0);
  ASSERT_GE(MonsterSpawns.at(j).PlayerIndex, 100);
  const PlayerRecord& p = PlayerAt(MonsterSpawns.at(j).PlayerIndex);
  const MonsterRecord& m = Monsters.at(p.MonsterIndex);
  EXPECT_EQ(m.DropItem, 0);
  EXPECT_EQ(m.DropChance, 0);
  EXPECT_EQ(MonsterSpawns.at(j).TTL, 3);
  EXPECT_EQ(p.Approved, 4);
  EXPECT_EQ(m.GuildID, 0);
}

TEST_F(WarpInTest, APointWhoseMonsterCannotBeAddedStaysDormant) {
  const int j = Dormant(100, 100);
  // Definition 9 was never made in SetUp, so the monster cannot be added and the point keeps
  // PlayerIndex -1.
  MonsterSpawns.at(j).MonsterNo = 9;  // no such definition
  modMonster_Player_Warp_In(100, 100, 0);
  EXPECT_EQ(MonsterSpawns.at(j).PlayerIndex, -1);
}

}  // namespace
