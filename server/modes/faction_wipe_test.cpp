/*
 * Checks one full FACTIONWIPE. An online and a stored character are reset, a deleted one is reset
 * too, and an unreadable one is skipped. The faction table, tame owners, monsters, spawns and land
 * parcels all go back to their fresh state.
 */
#include "modes/faction_wipe.h"

#include <gtest/gtest.h>

#include "items/item_pool.h"
#include "modes/faction_test_fixture.h"
#include "monsters/monster_record.h"
#include "monsters/monster_spawns.h"
#include "npcs/tames.h"
#include "testkit/scripted_random.h"
#include "world/world_maps.h"

namespace {

class FactionWipeTest : public FactionTest {
 protected:
  static constexpr std::int16_t kClub = 5;
  static constexpr std::int16_t kSword = 6;

  void SetUp() override {
    FactionTest::SetUp();
    world.Definition(kClub).Name.Assign("Club");
    world.Definition(kSword).Name.Assign("Sword");
    // The club is the only starter item, so a reset character must carry exactly one club and no
    // sword.
    Settings.StarterItems.at(0) = StarterItem{kClub, 1};
  }
  void TearDown() override {
    Monsters.Redim(0, false);
    FactionTest::TearDown();
  }
  static void Carry(PlayerRecord& p) {
    p.Inventory(3).ItemID = kSword;
    p.Inventory(3).Quantity = 1;
    p.Weapon.ItemID = kSword;
    p.Weapon.Quantity = 1;
  }
  // Sets fields that a reset clears, plus Level 33, which a reset keeps.
  static void Played(PlayerRecord& p) {
    Carry(p);
    p.FactionInvite(4) = 2;
    p.LastFactionTime = 900;
    p.Kills = p.Deaths = p.PKDeaths = p.PlayerKills = 3;
    p.Karma = 50;
    p.Food = 20;
    p.Vitae = 0.5f;
    p.TameOwnerIndex = 4;
    p.RuneBag(7) = 2;
    p.Image = 11;
    p.Level = 33;
  }
  // Every mark of a reset character, wherever his record is.
  void Expect_Reset(const PlayerRecord& p) {
    EXPECT_EQ(p.FactionID, 0);
    for (std::int16_t invite : p.FactionInvite) EXPECT_EQ(invite, 0);
    EXPECT_EQ(p.LastFactionTime, 0);
    EXPECT_EQ(std::vector<int>({p.Xpos, p.Ypos, p.Zpos, p.ResXpos, p.ResYpos, p.ResZpos}),
              std::vector<int>({100, 100, 0, 100, 100, 0}));
    EXPECT_EQ(p.Kills + p.Deaths + p.PKDeaths + p.PlayerKills + p.Karma + p.TameOwnerIndex + p.Image, 0);
    EXPECT_EQ(p.Food, 500);
    EXPECT_EQ(p.Vitae, 1.0f);
    EXPECT_EQ(p.RuneBag(7), 0);
    EXPECT_EQ(p.Weapon.ItemID, 0);
    int carried = 0;
    for (const ItemRecord& item : p.Inventory) {
      if (item.ItemID == 0) continue;
      ++carried;
      EXPECT_EQ(item.ItemID, kClub) << "starter items only";
    }
    EXPECT_EQ(carried, 1);
    EXPECT_EQ(p.Level, 33) << "the level stays";
  }
};

TEST_F(FactionWipeTest, EveryCharacterStartsAgainAndEveryFactionCreatureAndParcelGoes) {
  Faction(1, "Red", 1);
  Faction(2, "Blue", 5, 150, 150);
  // Grows the table to 8 slots, so the wipe must shrink it back to kFactionsMinimum.
  Factions.Redim(8, true);
  Land_Owner_Map.at(4, 4).PkMode = 1;
  Played(Member(1, "Ann", 1, 30, 30));
  // Offline writes Eve's record first; the played copy is then written over it at record 5.
  PlayerRecord eve = Offline(5, "Eve", 2);
  Played(eve);
  eve.FactionID = 2;
  {
    PlayerDat file;
    file.Write(5, eve);
  }
  // The wipe skips only directory entries not in use, so Gone is reset even though he is deleted.
  Offline(6, "Gone", 2);
  PlayerDirectory.at(6).Deleted = -1;
  // Reading record 99 fails and is logged, and the wipe leaves Ghost unchanged.
  Known(9, "Ghost", "ACCT9").RecordNo = 99;  // a record player.dat does not hold
  Monsters.Redim(2, false);
  // The monster has no connection, so its MonsterIndex 2 gets RemoveFlag -1.
  PlayerRecord& rat = world.Monster(150, 3, 60, 60);
  rat.MonsterIndex = 2;
  MonsterSpawns.at(7).Active = -1;
  TameOwners.Redim(140, false);
  // Each spawn sector's category becomes int(0.99 * 7) + 1 = 7.
  ScriptedRandom draws{0.99};

  modFaction_Wipe(1);

  EXPECT_EQ(Coloured(1), (std::vector<Text>{{"Factions wiped!", 6}}));
  // The wipe rebuilds the table at kFactionsMinimum, five free slots.
  ASSERT_EQ(Factions.Upper(), 5);
  for (int f = 1; f <= 5; ++f) EXPECT_EQ(Factions.at(f).InUse, 0);
  {
    SCOPED_TRACE("online");
    Expect_Reset(PlayerAt(1));
    // Ann's mark, slot 1 + 1 = 2, leaves (30, 30) and is set again at the start place.
    EXPECT_EQ(Presence_Map.at(30, 30, 0), 0) << "no mark left where he stood";
    EXPECT_EQ(Presence_Map.at(100, 100, 0), 2);
  }
  {
    SCOPED_TRACE("stored");
    Expect_Reset(Current(5));
  }
  EXPECT_EQ(Current(6).FactionID, 0) << "deleted characters are reset too";
  for (int u : {1, 5, 6}) EXPECT_EQ(PlayerDirectory.at(u).FactionID, 0) << u;
  EXPECT_TRUE(Logged("Error_modPlayer_Get_Record : ")) << "the unreadable record is skipped";
  EXPECT_EQ(TameOwners.Upper(), 100);
  EXPECT_EQ(Monsters.at(2).RemoveFlag, -1);
  EXPECT_EQ(MonsterSpawns.Upper(), 50);
  // MonsterSpawns is rebuilt blank, so the slot marked active above is 0 again.
  EXPECT_EQ(MonsterSpawns.at(7).Active, 0);
  EXPECT_EQ(Monster_Spawn_Map.at(0, 0, 0).Active, -1);
  EXPECT_EQ(Monster_Spawn_Map.at(0, 0, 0).Catagory, 7);
  for (const LandParcel& parcel : Land_Owner_Map.Cells()) {
    EXPECT_EQ(parcel.FactionID, 0);
    EXPECT_EQ(parcel.PkMode, 0);
  }
}

}  // namespace
