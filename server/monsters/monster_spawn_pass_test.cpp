/*
 * Tests of the spawn pass on a small world of 200 x 200 cells, where spawn sectors run 0..3 each
 * way. Each test builds monster kinds, characters, items and spawn points, scripts the random
 * draws with ScriptedRandom, and then runs modMonster_Process_Spawn, modMonster_Spawn_Catagory or
 * modMonster_Add_Spawn. It then checks live monsters, sector player counts, spawn-point fields and
 * tribunal tasks. SetUp and TearDown rebuild the world and reset the monster tables and load
 * globals. Table-driven tests call both again for each case, so no case sees another's monsters.
 */
#include "monsters/monster_spawn_pass.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "modes/tribunal_tasks.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "monsters/monster_spawns.h"
#include "monsters/monster_test_support.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr std::int16_t kWolf = 1;   // a MONSTER of category 1
constexpr std::int16_t kLizard = 2;  // a MONSTER that needs warmth, category 1 too
constexpr std::int16_t kGuard = 3;  // an NPC guard
// An item definition that SetUp gives the wall class; the first test finds that fifty of them in a
// sector block a group and forty-nine do not.
constexpr std::int16_t kWall = 9;

// A map of 200 cells: spawn sectors 0..3 each way.
class SpawnPassTest : public ::testing::Test {
 protected:
  // The world is an optional member so that SetUp can build a fresh one with emplace, and the
  // loops in the tests can rebuild it between cases.
  void SetUp() override {
    world.emplace(200);
    modMonster_Init_Monsters();
    modMonster_Reset_Load_Globals();
    // The first test pins this limit: a sector with three residents still gets a group, while one
    // with four gets none.
    Settings.MONSTERSPAWNCOUNT = 3;
    Settings.MONSTERSPREAD = 20;
    Kind(kWolf, "Wolf", MonsterTypeMonster);
    // The flag is -1 for on; the warmth test shows that a temperature of 51 lets a lizard spawn
    // and 50 makes the kind be drawn again.
    Kind(kLizard, "Lizard", MonsterTypeMonster).NeedWarmth = -1;
    Kind(kGuard, "Guard", MonsterTypeGuard);
    world->Definition(kWall).Class = ItemClassWall;
  }
  // Empties the monster table and drops the world; the loops call it by hand before SetUp so that
  // each case starts from nothing.
  void TearDown() override {
    Monsters.Redim(0, false);
    modMonster_Reset_Load_Globals();
    world.reset();
  }

  // Makes definition n an active kind with 10 life, and returns it so that a caller can set
  // further fields, as SetUp does for the lizard.
  MonsterDef& Kind(std::int16_t n, const std::string& name, std::int32_t type) {
    MonsterDef& d = world->MonsterKind(n);
    d.Active = -1;
    d.Name.Assign(name);
    d.Type = type;
    d.Life = 10;
    return d;
  }
  // Live monsters of definition n.
  int Live(std::int16_t n) const {
    // Counts only monsters whose slot is above 0 and still in use, so a removed monster whose slot
    // has been freed no longer counts.
    int count = 0;
    for (int m = Monsters.Lower(); m <= Monsters.Upper(); ++m) {
      const MonsterRecord& r = Monsters.at(m);
      if (r.MonsterNo == n && r.PlayerIndex > 0 && Player.at(r.PlayerIndex).InUse != 0) ++count;
    }
    return count;
  }
  // Always places the point on level 0 with owner 7. A failed add is only recorded by EXPECT_TRUE,
  // and the record then returned is whatever LastSpawnIndex still names.
  MonsterSpawnRecord& Point(std::int16_t n, int x, int y, std::int16_t spawnTime, std::int16_t ttl = 0) {
    EXPECT_TRUE(modMonster_Add_Spawn(n, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0, spawnTime, 7,
                                     ttl, 0, 0, 0, 0, 0, 0, 0, 0));
    return MonsterSpawns.at(LastSpawnIndex);
  }

  std::optional<SmallWorld> world;
};

// Only sector (0, 0) of level 0 has a category. A player at x 60 stands in sector (1, 0), so
// sector (0, 0) counts no player of its own but has one next door. That still earns a group while
// the sector is under the limit, but a full sector then loses one monster. A player at x 10 keeps
// a full sector as it is.
TEST_F(SpawnPassTest, ASectorGetsAGroupWhileItHasRoomAndLosesOneWhenFullAndEmptyOfPlayers) {
  struct Case {
    const char* what;
    int residents;
    int walls;
    int playerX;  // the player stands in this sector (x < 50) or the next one
    int change;   // live wolves after the pass minus before
  } cases[] = {
      {"three residents and a player in the sector: a group", 3, 0, 10, +2},
      {"three residents and a player next door: a group", 3, 0, 60, +2},
      {"four residents and a player in the sector: nothing", 4, 0, 10, 0},
      {"four residents and a player next door: one fewer", 4, 0, 60, -1},
      {"fifty walls and a player in the sector: nothing", 0, 50, 10, 0},
      {"fifty walls, a resident and a player next door: one fewer", 1, 50, 60, -1},
      {"forty-nine walls: a group", 0, 49, 10, +2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TearDown before SetUp gives each case empty tables; the fixture's own SetUp before the loop
    // and TearDown after it bracket the whole test.
    TearDown();
    SetUp();
    modMonster_Register_Catagory(kWolf, 1);
    Monster_Spawn_Map.at(0, 0, 0).Catagory = 1;
    world->Character(1, 1, c.playerX, 45);
    // Residents stand at (5, 5), (7, 5), (9, 5) and so on, all inside sector (0, 0).
    for (int i = 0; i < c.residents; ++i) ASSERT_GT(modMonster_Add(kWolf, static_cast<std::int16_t>(5 + 2 * i), 5, 0), 0);
    // The walls fill x 1..40 of row 30, then carry on into row 31, so fifty of them are 40 + 10
    // cells of the same sector.
    for (int i = 0; i < c.walls; ++i) world->Item(kWall, 1 + i % 40, 30 + i / 40);
    // Group of floor(0.5 x 2.5) + 1 = 2 around (25, 25), both on (26, 26) and beside it.
    ScriptedRandom random{0.5, 0.5, 0.5, 0.0, 0.5, 0.5, 0.9, 0.9};
    // Counted after the residents are added, so the change measures the pass alone.
    const int before = Live(kWolf);
    modMonster_Process_Spawn(0);
    EXPECT_EQ(Live(kWolf) - before, c.change);
  }
}

// Only connected characters count, each in the sector and on the level of its cell: sector (sx,
// sy) covers x 50 sx..50 sx + 49.
TEST_F(SpawnPassTest, EachSectorCountsTheConnectedCharactersStandingInItOnItsLevel) {
  world->Character(1, 1, 0, 0);         // the map's first cell: sector (0, 0)
  world->Character(2, 2, 49, 50);       // the last column of sector 0, the first row of sector 1
  world->Character(3, 3, 50, 49, 1);    // below: sector (1, 0) of level 1
  world->Character(4, 4, 199, 199);     // the last playable cell: sector (3, 3)
  ASSERT_GT(modMonster_Add(kGuard, 120, 120, 0), 0);  // a monster's slot has no connection
  Presence_Map.at(130, 130, 0) = 9999;  // names no slot
  // Presence_Map holds a slot plus one, so the value 8 placed below names slot 7, which this line
  // leaves without a connection.
  Player.at(7).ConnectionIndex = NoConnection;
  Presence_Map.at(140, 140, 1) = 8;     // a slot without a connection
  modMonster_Process_Spawn(0);
  // Dimensions 1, 2 and 3 of the grid are sector x, sector y and level; every sector of every
  // level is checked, not only the four expected ones.
  const IndexRange sx = Monster_Spawn_Map.Range(1), sy = Monster_Spawn_Map.Range(2), lv = Monster_Spawn_Map.Range(3);
  for (int z = lv.First; z <= lv.Last; ++z) {
    for (int b = sy.First; b <= sy.Last; ++b) {
      for (int a = sx.First; a <= sx.Last; ++a) {
        // (0, 0) holds the character at (0, 0), (0, 1) the one at (49, 50), (3, 3) the one at
        // (199, 199), and (1, 0) of level 1 the one at (50, 49).
        const bool one = (z == 0 && ((a == 0 && b == 0) || (a == 0 && b == 1) || (a == 3 && b == 3))) ||
                         (z == 1 && a == 1 && b == 0);
        EXPECT_EQ(Monster_Spawn_Map.at(a, b, z).PlayerCount, one ? 1 : 0) << a << "," << b << "," << z;
      }
    }
  }
}

// Five wolves exceed the limit of three, and the player is next door rather than in the sector,
// which thins out a full sector in the first test. Each wolf here carries one hold, being a war
// monster, a race monster, in mode 2, from a spawn point, or tamed, and none of them is removed.
TEST_F(SpawnPassTest, ARandomMonsterThatSomethingHoldsIsNeverThinnedOut) {
  Monster_Spawn_Map.at(0, 0, 0).Catagory = 1;
  world->Character(1, 1, 60, 45);
  std::vector<std::int16_t> slots;
  for (int i = 0; i < 5; ++i) slots.push_back(modMonster_Add(kWolf, static_cast<std::int16_t>(5 + 2 * i), 5, 0));
  Monsters.at(PlayerAt(slots[0]).MonsterIndex).WarMonster = -1;
  Monsters.at(PlayerAt(slots[1]).MonsterIndex).RaceMonster = -1;
  Monsters.at(PlayerAt(slots[2]).MonsterIndex).Mode = 2;
  Monsters.at(PlayerAt(slots[3]).MonsterIndex).FromSpawn = -1;
  PlayerAt(slots[4]).TameOwnerIndex = 1;
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kWolf), 5);
}

// The lizard is registered first, so a draw of 0.2 picks it and 0.9 picks the wolf. At 50 degrees
// the lizard is not warm and the kind is drawn again. After ten cold draws the tenth lizard is
// kept. Each case uses a different x so that the new monsters never share a cell.
TEST_F(SpawnPassTest, AWarmthNeedingKindIsRedrawnUpToTenTimesWhenItIsNotWarm) {
  modMonster_Register_Catagory(kLizard, 1);
  modMonster_Register_Catagory(kWolf, 1);
  struct Case {
    std::int16_t temp;
    std::vector<double> draws;  // the kind draws, then the cell draws
    std::int16_t spawned;
    std::int16_t x;
  } cases[] = {
      {51, {0.2, 0.5, 0.5}, kLizard, 40},
      {50, {0.2, 0.9, 0.5, 0.5}, kWolf, 70},
      {50, {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.5, 0.5}, kLizard, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temp);
    WorldState.Temp = c.temp;
    ScriptedRandom random;
    for (const double d : c.draws) random.Push(d);
    const int lizards = Live(kLizard), wolves = Live(kWolf);
    modMonster_Spawn_Catagory(1, c.x, 100, 0, 1);
    EXPECT_EQ(Live(kLizard) - lizards + Live(kWolf) - wolves, 1);
    EXPECT_EQ(c.spawned == kLizard ? Live(kLizard) - lizards : Live(kWolf) - wolves, 1);
    // The pass takes exactly the scripted draws, no more and no fewer.
    EXPECT_EQ(random.Used(), c.draws.size());
  }
}

// With WaterMove on, the wolf joins the water list of category 2. Of the two cells drawn for a
// group of two, only the wet (100, 100) gets a wolf.
TEST_F(SpawnPassTest, AWaterCategoryPlacesOnlyOnWaterCellsOfItsGroup) {
  MonsterDefs.at(kWolf).WaterMove = -1;
  modMonster_Register_Catagory(kWolf, 2);
  SurfaceWater.at(100, 100) = 3;
  ScriptedRandom random{0.0, 0.5, 0.5, 0.9, 0.9};  // the kind, then (100, 100) and the dry (102, 102)
  modMonster_Spawn_Catagory(2, 100, 100, 0, 2);
  EXPECT_EQ(Live(kWolf), 1);
  EXPECT_GT(Presence_Map.at(100, 100, 0), 0);
  ScriptedRandom dry{0.0, 0.5, 0.5};
  modMonster_Spawn_Catagory(2, 50, 50, 0, 1);
  EXPECT_EQ(Live(kWolf), 1) << "a dry centre draws from the land list, which is empty";
}

// The point starts with a TTL of 2. Each spawn lowers it by one, a pass whose monster still lives
// leaves it alone, and the pass after it reaches 0 deactivates the point while its last monster
// lives on.
TEST_F(SpawnPassTest, APointWithTwoSpawnsSpawnsTwiceAndGoesOnThePassAfterItsLast) {
  world->Character(1, 1, 20, 20);
  // j is the new point's index when the returned record is a wolf point, and -1 otherwise, so a
  // failed add shows up in the checks below.
  const std::int16_t j = Point(kWolf, 24, 24, 0, 2).MonsterNo == kWolf ? LastSpawnIndex : -1;
  modMonster_Process_Spawn(0);
  ASSERT_EQ(Live(kWolf), 1);
  EXPECT_EQ(MonsterSpawns.at(j).TTL, 1);
  const MonsterRecord& first = Monsters.at(MonsterSpawns.at(j).MonsterIndex);
  EXPECT_EQ(first.FromSpawn, -1);
  EXPECT_EQ(first.SpawnIndex, j);
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kWolf), 1) << "its monster lives: not needed";
  modMonster_Remove(MonsterSpawns.at(j).MonsterIndex, 0, 0);
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kWolf), 1);
  EXPECT_EQ(MonsterSpawns.at(j).TTL, 0);
  modMonster_Process_Spawn(0);
  EXPECT_EQ(MonsterSpawns.at(j).Active, 0);
  EXPECT_EQ(Live(kWolf), 1) << "its last monster stays";
}

// Both points lie in sector (3, 3), far from the player in sector (0, 0). The wolf point counts
// NextSpawn down without spawning and stops at 1, while the guard point spawns at once.
TEST_F(SpawnPassTest, AMonsterPointWithoutPlayersNearRestsAndAGuardPointNeverDoes) {
  world->Character(1, 1, 20, 20);
  const std::int16_t wolfPoint = (Point(kWolf, 180, 180, 5), LastSpawnIndex);
  const std::int16_t guardPoint = (Point(kGuard, 182, 180, 5), LastSpawnIndex);
  MonsterSpawns.at(wolfPoint).NextSpawn = 4;
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kWolf), 0);
  EXPECT_EQ(Live(kGuard), 1);
  EXPECT_EQ(MonsterSpawns.at(wolfPoint).NextSpawn, 3);
  for (int i = 0; i < 5; ++i) modMonster_Process_Spawn(0);
  EXPECT_EQ(MonsterSpawns.at(wolfPoint).NextSpawn, 1) << "the count stops at 1 while resting";

  // A resting point takes its own monster away.
  MonsterSpawns.at(wolfPoint).NextSpawn = 1;
  // Moving the player means updating both its position and the presence cells; the value 2 names
  // slot 1.
  PlayerAt(1).Xpos = 170;
  Presence_Map.at(20, 20, 0) = 0;
  Presence_Map.at(170, 170, 0) = 2;
  PlayerAt(1).Ypos = 170;
  modMonster_Process_Spawn(0);
  ASSERT_EQ(Live(kWolf), 1);
  Presence_Map.at(170, 170, 0) = 0;
  // With the sector empty again, the resting point removes its wolf and resets both links to -1.
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kWolf), 0);
  EXPECT_EQ(MonsterSpawns.at(wolfPoint).MonsterIndex, -1);
  EXPECT_EQ(MonsterSpawns.at(wolfPoint).PlayerIndex, -1);
  EXPECT_EQ(Live(kGuard), 1);
  (void)guardPoint;
}

// The start-up pass (any non-zero mode) spawns a near point even with NextSpawn at 5. A point with
// TribunalTask 0 is offered to the tribunal, and the far point is set to rest at NextSpawn 1 with
// no monster.
TEST_F(SpawnPassTest, TheStartUpPassSpawnsEveryNeededPointAtOnceAndListsUnapprovedOnes) {
  world->Character(1, 1, 20, 20);
  const std::int16_t near = (Point(kWolf, 24, 24, 10), LastSpawnIndex);
  MonsterSpawns.at(near).NextSpawn = 5;
  MonsterSpawns.at(near).TribunalTask = 0;
  const std::int16_t far = (Point(kWolf, 180, 180, 10), LastSpawnIndex);
  MonsterSpawns.at(far).NextSpawn = 0;
  Tribunal_Tasks_Reset();
  modMonster_Process_Spawn(-1);
  EXPECT_EQ(Live(kWolf), 1) << "the far point rests";
  // Only the unapproved point is offered to the tribunal.
  int offered = 0;
  for (const TribunalTask& t : TribunalTasks)
    if (t.InUse != 0) {
      ++offered;
      EXPECT_EQ(t.Kind, kTaskMonsterSpawn);
      EXPECT_EQ(t.ObjectID, near);
      EXPECT_EQ(t.X, 24);
      EXPECT_EQ(t.Y, 24);
    }
  EXPECT_EQ(offered, 1);
  Tribunal_Tasks_Reset();
  EXPECT_EQ(MonsterSpawns.at(far).NextSpawn, 1);
  EXPECT_EQ(MonsterSpawns.at(far).MonsterIndex, -1);

  // A point added after the start-up pass counts down normally on the regular pass, from 5 to 4.
  const std::int16_t later = (Point(kWolf, 26, 24, 10), LastSpawnIndex);
  MonsterSpawns.at(later).NextSpawn = 5;
  modMonster_Process_Spawn(0);
  EXPECT_EQ(MonsterSpawns.at(later).NextSpawn, 4) << "the regular pass counts down";
}

// Indices far beyond both tables make the point count as needing a monster. A point whose
// definition number is 32000 spawns nothing, and the test expects no error from it.
TEST_F(SpawnPassTest, StoredLinksThatNameNoSlotOrMonsterMakeThePointNeedOne) {
  world->Character(1, 1, 20, 20);
  MonsterSpawnRecord& sp = Point(kWolf, 24, 24, 3);
  sp.PlayerIndex = 32000;
  sp.MonsterIndex = 32000;
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kWolf), 1);
  MonsterSpawnRecord& bad = Point(kWolf, 26, 24, 3);
  bad.PlayerIndex = 5;
  bad.MonsterIndex = 32000;
  bad.MonsterNo = 32000;
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kWolf), 1) << "a point of no definition spawns nothing";
}

// The table starts at records 0..50, all marked active here, so the add must grow it. It grows by
// twenty to 70, and the new point takes record 60, ten from the new end, leaving 51 unused.
TEST_F(SpawnPassTest, AddingToAFullTableGrowsItByTwentyAndUsesTheTenthFromTheEnd) {
  for (MonsterSpawnRecord& sp : MonsterSpawns) sp.Active = -1;
  ASSERT_EQ(MonsterSpawns.Upper(), 50);
  ASSERT_TRUE(modMonster_Add_Spawn(kWolf, 10, 10, 0, 5, 7, 3, 12, 40, 1, 2, 3, 4, 9, 0));
  EXPECT_EQ(MonsterSpawns.Upper(), 70);
  EXPECT_EQ(LastSpawnIndex, 60);
  const MonsterSpawnRecord& sp = MonsterSpawns.at(60);
  EXPECT_EQ(sp.NextSpawn, 1);
  // HasTTL is -1 because a TTL of 3 was given.
  EXPECT_EQ(sp.HasTTL, -1);
  EXPECT_EQ(sp.TTL, 3);
  EXPECT_EQ(sp.TribunalTask, -1) << "approved without TRIBUNALRULES";
  EXPECT_EQ(sp.Owner, 7);
  EXPECT_EQ(sp.Data4, 4);
  EXPECT_EQ(sp.TotalUses, 9);
  EXPECT_EQ(MonsterSpawns.at(51).Active, 0);
}

// A second point of a UNIQUE kind is refused. With SIMRULES on, the pass spawns nothing, even for
// the one accepted guard point.
TEST_F(SpawnPassTest, AUniqueKindTakesOnePointAndSimRulesStopThePass) {
  MonsterDefs.at(kGuard).Unique = -1;
  EXPECT_TRUE(modMonster_Add_Spawn(kGuard, 10, 10, 0, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(modMonster_Add_Spawn(kGuard, 12, 10, 0, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  Settings.SIMRULES = -1;
  modMonster_Process_Spawn(0);
  EXPECT_EQ(Live(kGuard), 0);
}

TEST_F(SpawnPassTest, APointBesideACharacterBringsItsMonsterAndTheCharacterSeesIt) {
  world->Character(1, 1, 20, 20);
  Point(kWolf, 21, 20, 5);
  world->Clear();
  modMonster_Process_Spawn(0);
  // The presence value is a slot plus one, so subtracting one gives the new monster's slot.
  const int slot = Presence_Map.at(21, 20, 0) - 1;
  ASSERT_GT(slot, 0);
  EXPECT_EQ(PlayerAt(slot).MonsterNo, kWolf);
  EXPECT_FALSE(world->SentTo(1).empty()) << "the character's connection is sent the monster";
}

}  // namespace
