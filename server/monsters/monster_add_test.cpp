/*
 * Checks modMonster_Add against a small test world in which a goblin definition is set up fresh
 * for each test, then reads back the Player slot, the monster record and the presence map. The
 * cases cover the fields copied from the definition, the table growing when full, numbers without
 * a definition, values that fail the build, a monster with no free cell, a spot on the map's edge,
 * and which traders load stock. Each failing case also checks that no slot stays in use and no
 * record stays active.
 */
#include "monsters/monster_add.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "monsters/monster_test_support.h"
#include "npcs/traders.h"
#include "testkit/small_world.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kGoblin = 5;
constexpr std::int16_t kBow = 7;

class MonsterAddTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modMonster_Forget_Traders();  // stock another test stored must not answer here
    modMonster_Init_Monsters();
    MonsterDef& d = world.MonsterKind(kGoblin);
    d.Active = -1;
    d.Name.Assign("Goblin");
    d.Image = 21;
    d.ImageType = 3;
    d.Level = 4;
    d.Life = 60;
    d.Stamina = 50;
    d.Mana = 30;
    d.Team = 2;
    d.AttackHeight = 2;
    d.Skills.at(4) = 40;
    world.Definition(kBow).FastProjectile = -1;
  }
  void TearDown() override {
    // Drops every record, including those a test grew or marked active, so none of them carries
    // into the next test.
    Monsters.Redim(0, false);
    modMonster_Forget_Traders();
  }

  bool Logged(const std::string& line) const {
    const auto lines = world.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int SlotsInUse() const {
    return static_cast<int>(std::count_if(Player.begin(), Player.end(), [](const PlayerRecord& p) { return p.InUse != 0; }));
  }

  SmallWorld world;
};

TEST_F(MonsterAddTest, TheSlotIsBuiltFromTheDefinitionAndStandsOnTheMap) {
  MonsterDefs.at(kGoblin).Weapon = kBow;
  MonsterDefs.at(kGoblin).StealthVision = -1;
  const std::int16_t slot = modMonster_Add(kGoblin, 10, 12, 0);
  // The tests expect monster slots at 100 or above; a failed add returns -1 and stops the test
  // here.
  ASSERT_GE(slot, 100);
  const PlayerRecord& p = PlayerAt(slot);
  EXPECT_EQ(p.ConnectionIndex, NoConnection);
  EXPECT_EQ(p.Name.Value(), "Goblin");
  EXPECT_EQ(p.ImageType, 3);
  EXPECT_EQ(p.MaxLife, 60);
  EXPECT_EQ(p.Life, 60);
  EXPECT_EQ(p.Weapon.ItemID, kBow);
  EXPECT_EQ(p.Weapon.WeaponWear, 30000);
  EXPECT_EQ(p.Weapon.Quality, 100);
  EXPECT_EQ(p.FastProjectile, -1);
  EXPECT_EQ(p.StealthVision, 32000);
  EXPECT_EQ(p.Food, 50);
  EXPECT_EQ(p.Approved, -1);
  EXPECT_EQ(p.InWorld, -1);
  EXPECT_EQ(p.ConquestTeam, 2);
  EXPECT_EQ(p.SoccerMode, 2);
  EXPECT_EQ(p.Vitae, 1.0f);
  EXPECT_EQ(p.Skill.at(4).MonsterBonus, 40);
  EXPECT_EQ(p.Skill.at(0).Trained, -1);
  EXPECT_EQ(p.MonsterNo, kGoblin);
  // The presence map marks a cell with the slot plus one, the same value modMonster_Add checks
  // before it keeps the monster.
  EXPECT_EQ(Presence_Map.at(10, 12, 0), slot + 1);

  const MonsterRecord& m = Monsters.at(p.MonsterIndex);
  EXPECT_EQ(m.Active, -1);
  EXPECT_EQ(m.PlayerIndex, slot);
  EXPECT_EQ(m.MonsterNo, kGoblin);
  EXPECT_EQ(m.HomeX, 10);
  EXPECT_EQ(m.HomeY, 12);
  EXPECT_EQ(m.Mode, MonsterModeHome);
}

TEST_F(MonsterAddTest, AWeaponWithoutFastProjectileAndNoStealthVisionLeaveTheirFieldsAlone) {
  const std::int16_t slot = modMonster_Add(kGoblin, 10, 12, 0);
  ASSERT_GE(slot, 100);
  EXPECT_EQ(PlayerAt(slot).FastProjectile, 0);
  EXPECT_EQ(PlayerAt(slot).StealthVision, 0);
  EXPECT_EQ(PlayerAt(slot).Weapon.WeaponWear, 30000);  // even the empty weapon spot
}

TEST_F(MonsterAddTest, AFullTableGrowsByAHundredAndTheFiftiethNewRecordIsTakenFirst) {
  for (MonsterRecord& m : Monsters) m.Active = -1;
  const std::int16_t first = modMonster_Add(kGoblin, 10, 10, 0);
  // With every old record active, Free_Record grows the table by 100 to an upper bound of 200 and
  // hands out 200 - 100 / 2 = 150; the next add scans from the bottom and takes 101, the first new
  // record still free.
  EXPECT_EQ(Monsters.Upper(), 200);
  EXPECT_EQ(PlayerAt(first).MonsterIndex, 150);
  const std::int16_t second = modMonster_Add(kGoblin, 11, 10, 0);
  EXPECT_EQ(PlayerAt(second).MonsterIndex, 101);
}

TEST_F(MonsterAddTest, AnUnknownOrInactiveNumberAddsNothingAndLogsNothing) {
  world.MonsterKind(8);  // inside the table, never defined
  // Kind 8 exists but was never made active, and 9 and -1 have no definition set up here; the
  // definition check turns each of them away before anything is logged.
  for (const std::int16_t n : {std::int16_t{8}, std::int16_t{9}, std::int16_t{-1}}) {
    world.Clear();
    EXPECT_EQ(modMonster_Add(n, 10, 10, 0), -1) << n;
    EXPECT_TRUE(world.LogLines().empty()) << n;
  }
  EXPECT_EQ(SlotsInUse(), 0);
}

TEST_F(MonsterAddTest, AValueThatDoesNotFitFailsTheAddBeforeASlotIsTaken) {
  struct Case {
    const char* what;
    void (*spoil)(MonsterDef&);
    const char* line;
  } cases[] = {
      {"image type", [](MonsterDef& d) { d.ImageType = 256; }, "Error_modMonster_Add : Overflow"},
      {"shield id", [](MonsterDef& d) { d.Shield = 900; }, "Error_modMonster_Add : Subscript out of range"},
  };
  for (const Case& c : cases) {
    // SetUp runs again so that each case starts from a whole goblin; it puts the image type back
    // to 3 after the first case spoiled it.
    SetUp();
    world.Clear();
    c.spoil(MonsterDefs.at(kGoblin));
    // Both faults raise inside modMonster_Build_Player, which runs before a Player slot is taken,
    // so the catch finds no slot to give back and only clears the record.
    EXPECT_EQ(modMonster_Add(kGoblin, 10, 10, 0), -1) << c.what;
    EXPECT_TRUE(Logged(c.line)) << c.what;
    EXPECT_EQ(SlotsInUse(), 0) << c.what;
    EXPECT_TRUE(std::all_of(Monsters.begin(), Monsters.end(), [](const MonsterRecord& m) { return m.Active == 0; }));
  }
}

TEST_F(MonsterAddTest, AMonsterThatFindsNoCellGivesItsSlotBackAndLeavesNoFigure) {
  // Every cell already holds a figure (slot 0's mark stands for them all).
  for (std::int16_t& cell : Presence_Map.Cells()) cell = 1;
  // The new slot finds no cell it can mark with slot + 1, so modMonster_Add raises after the slot
  // was taken; its catch gives the slot back and clears the record.
  EXPECT_EQ(modMonster_Add(kGoblin, 10, 10, 0), -1);
  EXPECT_TRUE(Logged("Error_modMonster_Add : no free cell for the monster"));
  EXPECT_EQ(SlotsInUse(), 0);
  EXPECT_TRUE(std::all_of(Monsters.begin(), Monsters.end(), [](const MonsterRecord& m) { return m.Active == 0; }));
  // No cell changed, so the failed monster left no mark of its own.
  EXPECT_TRUE(std::all_of(Presence_Map.Cells().begin(), Presence_Map.Cells().end(), [](std::int16_t c) { return c == 1; }));
}

TEST_F(MonsterAddTest, AMonsterAskedForOnTheEdgeRowStandsOnTheMapWithItsHomeThere) {
  // Cell (0, 7) is off the playable map: the monster takes the nearest free
  // cell, so it no longer stands at x 0 and keeps the home where it stands.
  const std::int16_t slot = modMonster_Add(kGoblin, 0, 7, 0);
  ASSERT_GE(slot, 100);
  const PlayerRecord& p = PlayerAt(slot);
  EXPECT_NE(p.Xpos, 0);
  EXPECT_EQ(Presence_Map.at(p.Xpos, p.Ypos, 0), slot + 1);
  EXPECT_EQ(Monsters.at(p.MonsterIndex).HomeX, p.Xpos);
  EXPECT_EQ(Monsters.at(p.MonsterIndex).HomeY, p.Ypos);
  // The monster moved off x 0, so the random-home branch for a zero coordinate never ran.
  EXPECT_FALSE(Logged("modMonster_Add: Xpos or Ypos = 0"));
}

TEST_F(MonsterAddTest, OnlyATraderOfItsOwnLoadsItsStock) {
  // A loaded trader without stored stock gets the start gold.
  Settings.NPCTRADERSTARTGOLD = 777;
  MonsterDefs.at(kGoblin).Type = MonsterTypeTrader;
  world.MonsterKind(6) = MonsterDefs.at(kGoblin);
  // With TraderDefNo 0 and MuleDefNo 6, the goblin counts as a trader of its own, so it loads
  // stock; with none stored, it gets the 777 start gold.
  TraderDefNo = 0;
  MuleDefNo = 6;
  const std::int16_t npc = modMonster_Add(kGoblin, 10, 10, 0);
  ASSERT_GE(npc, 100);
  EXPECT_EQ(PlayerAt(npc).TraderGold, 777);
  // The goblin's number is now the bought-trader number and kind 6 is the mule number, so
  // modMonster_Add skips the load for both and their gold stays 0.
  TraderDefNo = kGoblin;
  const std::int16_t bought = modMonster_Add(kGoblin, 11, 10, 0);  // the traders players buy bring their own
  const std::int16_t mule = modMonster_Add(6, 12, 10, 0);         // and so do their mules
  ASSERT_GE(bought, 100);
  ASSERT_GE(mule, 100);
  EXPECT_EQ(PlayerAt(bought).TraderGold, 0);
  EXPECT_EQ(PlayerAt(mule).TraderGold, 0);
  // These numbers are globals, so setting them back keeps them out of later tests.
  TraderDefNo = MuleDefNo = 0;
}

}  // namespace
