/*
 * Tests for modMonster_Remove and treasure drops, run on a SmallWorld holding one goblin that
 * SetUp adds at (10, 12). ScriptedRandom hands out its listed draws in order to the chance rolls,
 * quantity picks and group rolls, so each case fixes what drops. The table-driven tests call Fresh
 * before every case, which frees the previous monster, deletes every map item and adds a new
 * goblin at the same cell. Lying, SentText and Logged then read the resulting map items, client
 * sends and log lines.
 */
#include "monsters/monster_remove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_test_support.h"
#include "monsters/treasure.h"
#include "npcs/tames.h"
#include "npcs/traders.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/view/view_test_support.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kGoblin = 5;
constexpr std::int16_t kGold = 1;
constexpr std::int16_t kArrow = 6;   // stackable
constexpr std::int16_t kBread = 14;  // what spawn points make their monsters drop
// The goblin definition's DeadItem, so a death normally leaves one of these.
constexpr std::int16_t kCorpse = 53;
constexpr std::int16_t kHerb = 16;
// The cell every goblin is added at, and the cell ExpectGone checks is cleared.
constexpr int kX = 10, kY = 12;

class MonsterRemoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modMonster_Init_Monsters();
    // Each dropped item is expected to carry this value as its Lifetime.
    Settings.LOOTTIMETOLIVE = 20;
    GoldItemID = kGold;
    // Zero here means only the definition's DeadItem gives a corpse; the test for a reloaded
    // definition sets it.
    DefaultDeadItem = 0;
    // Registers an item definition for each id, so the drops have definitions to point at.
    for (const std::int16_t id : {kGold, kArrow, kBread, kCorpse, kHerb}) world.Definition(id);
    // -1 marks gold and arrows as stackable.
    world.Definition(kGold).Stackable = -1;
    world.Definition(kArrow).Stackable = -1;
    MonsterDef& d = world.MonsterKind(kGoblin);
    d.Active = -1;
    d.Name.Assign("Goblin");
    d.Life = 30;
    d.DeadItem = kCorpse;
    Add();
  }
  void Add() {
    slot = modMonster_Add(kGoblin, kX, kY, 0);
    // The tests rely on the goblin's slot being at 100 or above.
    ASSERT_GE(slot, 100);
    index = PlayerAt(slot).MonsterIndex;
  }
  // The next case of a table: the monster of the last one gone, the map
  // empty, a new monster at the same place.
  void Fresh() {
    // The first call frees the goblin SetUp added; later calls find the record already freed by
    // the previous case and skip it.
    if (Monsters.at(index).Active != 0) modMonster_Remove(index, 0, 0);
    for (const std::int32_t k : MapItems.Cells()) {
      // Deleting every item means Lying sees only what the current case dropped.
      if (k != 0) modItem_Del_Item(k, 0);
    }
    Add();
  }
  void TearDown() override {
    // Empties the monster table, and resets DefaultDeadItem because one test changes it.
    Monsters.Redim(0, false);
    DefaultDeadItem = 0;
  }

  MonsterRecord& Record() { return Monsters.at(index); }
  PlayerRecord& Slot() { return PlayerAt(slot); }
  void Kill() { Slot().Life = 0; }

  // Every item lying on the map, by item id.
  std::vector<const ItemRecord*> Lying(std::int16_t id) const {
    std::vector<const ItemRecord*> out;
    for (const std::int32_t k : MapItems.Cells()) {
      if (k != 0 && Items.at(k).ItemID == id) out.push_back(&Items.at(k));
    }
    return out;
  }
  bool Logged(const std::string& line) const {
    const auto lines = world.LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool SentText(std::int16_t connection, const std::string& text) const {
    for (const auto& bytes : world.SentTo(connection)) {
      if (std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end()) return true;
    }
    return false;
  }
  // The marks of a finished removal: the record is freed and unlinked, the slot is out of use and
  // the presence grid no longer shows anyone on the goblin's cell.
  void ExpectGone() {
    EXPECT_EQ(Record().Active, 0);
    EXPECT_EQ(Record().PlayerIndex, -1);
    EXPECT_EQ(Record().MonsterNo, 0);
    EXPECT_EQ(Slot().InUse, 0);
    EXPECT_EQ(Presence_Map.at(kX, kY, 0), 0);
  }

  SmallWorld world;
  std::int16_t slot = 0;
  std::int16_t index = 0;
};

TEST_F(MonsterRemoveTest, ADeathLeavesTheCorpseAndTheSpawnPointsDropOwnedByTheTopAttacker) {
  // A draw of 0.5 gives a roll of 50, which passes the drop chance of 100.
  ScriptedRandom random{0.5};
  Kill();
  MonsterRecord& r = Record();
  r.DropItem = kBread;
  r.DropChance = 100;
  r.DropData1 = 7;
  r.DropData4 = 9;
  r.DropTotalUses = 3;
  // Attacker 22 did 90 damage against 40 for attacker 11, so 22 becomes the drop's owner.
  r.AttackerUUID[1] = 11;
  r.AttackerDamage[1] = 40;
  r.AttackerUUID[2] = 22;
  r.AttackerDamage[2] = 90;
  modMonster_Remove(index, -1, -1);

  const auto corpse = Lying(kCorpse);
  ASSERT_EQ(corpse.size(), 1u);
  EXPECT_EQ(corpse[0]->Xpos, kX);
  EXPECT_EQ(corpse[0]->Lifetime, 20);
  const auto drop = Lying(kBread);
  ASSERT_EQ(drop.size(), 1u);
  EXPECT_EQ(drop[0]->Data1, 7);
  EXPECT_EQ(drop[0]->Data4, 9);
  EXPECT_EQ(drop[0]->UsesLeft, 3);
  EXPECT_EQ(drop[0]->Lifetime, 20);
  EXPECT_EQ(drop[0]->OwnerUUID, 22);
  // An owned drop gets 10 here, while an unowned drop gets 0 in the next test.
  EXPECT_EQ(drop[0]->OwnerDegradeCount, 10);
  ExpectGone();
}

TEST_F(MonsterRemoveTest, TheLootOwnerIsTheAttackerWithMostDamageTheFirstOnATie) {
  struct Case {
    std::vector<std::pair<std::int32_t, std::int16_t>> attackers;
    std::int32_t owner;
  } cases[] = {
      {{{11, 50}, {22, 50}}, 11},
      {{{11, 10}, {22, 50}, {33, 50}}, 22},
      {{{0, 80}, {22, 5}}, 22},  // an entry without a player does not count
      {{}, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    // A draw of 0 passes any chance, so every case drops exactly one item.
    ScriptedRandom random{0.0};
    Record().DropItem = kBread;
    Record().DropChance = 100;
    for (std::size_t i = 0; i < c.attackers.size(); ++i) {
      Record().AttackerUUID[static_cast<int>(i) + 1] = c.attackers[i].first;
      Record().AttackerDamage[static_cast<int>(i) + 1] = c.attackers[i].second;
    }
    modMonster_Remove(index, -1, 0);
    const auto drop = Lying(kBread);
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_EQ(drop[0]->OwnerUUID, c.owner);
    EXPECT_EQ(drop[0]->OwnerDegradeCount, c.owner > 0 ? 10 : 0);
  }
}

TEST_F(MonsterRemoveTest, TheSpawnPointsDropRollsAgainstItsChance) {
  struct Case {
    std::int16_t chance;
    double draw;  // the roll is nearest(draw x 100)
    bool drops;
  } cases[] = {
      {100, 0.999, true}, {99, 0.99, true}, {99, 0.995, false},  // 99.5 rounds to 100
      {0, 0.004, true},   {0, 0.006, false}, {150, 0.999, true},
  };
  for (const Case& c : cases) {
    Fresh();
    ScriptedRandom random{c.draw};
    Record().DropItem = kBread;
    Record().DropChance = c.chance;
    modMonster_Remove(index, -1, 0);
    EXPECT_EQ(Lying(kBread).size(), c.drops ? 1u : 0u) << c.chance << " " << c.draw;
  }
}

TEST_F(MonsterRemoveTest, GoldTreasureDropsBetweenHalfAndAllOfItsQuantityOtherItemsExactlyIt) {
  struct Case {
    std::int16_t item;
    double qtyDraw;
    std::int32_t qty;
  } cases[] = {
      {kGold, 0.0, 5}, {kGold, 0.5, 8}, {kGold, 0.25, 6}, {kGold, 0.75, 9}, {kGold, 0.999, 10}, {kHerb, 0.999, 10}, {kHerb, 0.0, 10},
  };
  for (const Case& c : cases) {
    Fresh();
    MonsterDef& d = MonsterDefs.at(kGoblin);
    d.DeadItem = 0;
    d.TreasureItem[3] = c.item;
    d.TreasureQty[3] = 10;
    d.TreasureChance[3] = 100;
    d.TreasureTotalUses[3] = 4;
    d.TreasureData2[3] = 6;
    // The first draw passes the line's chance, and the second draw chooses the quantity.
    ScriptedRandom random{0.0, c.qtyDraw};
    Record().AttackerUUID[1] = 77;
    Record().AttackerDamage[1] = 1;
    modMonster_Remove(index, -1, 0);
    const auto loot = Lying(c.item);
    ASSERT_EQ(loot.size(), 1u);
    EXPECT_EQ(loot[0]->Quantity, c.qty) << c.item << " " << c.qtyDraw;
    EXPECT_EQ(loot[0]->UsesLeft, 4);
    EXPECT_EQ(loot[0]->Data2, 6);
    EXPECT_EQ(loot[0]->Lifetime, 20);
    EXPECT_EQ(loot[0]->OwnerUUID, 77);
  }
}

TEST_F(MonsterRemoveTest, EachTreasureLineRollsOnItsOwnAndSiegeMonstersDropNone) {
  MonsterDef& d = MonsterDefs.at(kGoblin);
  d.TreasureItem[0] = kHerb;
  d.TreasureChance[0] = 50;
  d.TreasureQty[0] = 1;
  d.TreasureItem[1] = kBread;
  d.TreasureChance[1] = 50;
  d.TreasureQty[1] = 1;
  // 0.6 gives 60, which misses a chance of 50, and 0.4 gives 40, which drops.
  ScriptedRandom random{0.6, 0.4};  // the first line misses, the second drops
  modMonster_Remove(index, -1, 0);
  EXPECT_TRUE(Lying(kHerb).empty());
  EXPECT_EQ(Lying(kBread).size(), 1u);

  Fresh();
  Record().WarMonster = -1;
  // Even a draw of 0 yields no treasure once WarMonster is set.
  ScriptedRandom none{0.0};
  modMonster_Remove(index, -1, 0);
  EXPECT_TRUE(Lying(kHerb).empty());
  EXPECT_TRUE(Lying(kBread).empty());
  EXPECT_EQ(Lying(kCorpse).size(), 1u);  // a siege monster still leaves its corpse
}

TEST_F(MonsterRemoveTest, ATreasureGroupLineGoesToTheGroupsDraw) {
  TreasureGroups.Redim(2, false);
  TreasureGroup& g = TreasureGroups.at(2);
  g.InUse = -1;
  g.Entries[0].ItemID = kHerb;
  g.Entries[0].ChanceHigh = 0;
  g.Entries[1].ItemID = kBread;
  // The two entries cover chance ranges 0 to 0 and 1 to 1 out of a total of 2.
  g.Entries[1].ChanceLow = 1;
  g.Entries[1].ChanceHigh = 1;
  g.TotalChance = 2;
  MonsterDef& d = MonsterDefs.at(kGoblin);
  d.TreasureItem[0] = 2;
  // A non-zero TreasureIsGroup turns TreasureItem into the index of a treasure group (here group
  // 2).
  d.TreasureIsGroup[0] = 1;
  d.TreasureChance[0] = 100;
  ScriptedRandom random{0.0, 0.9};  // the line's chance, then the group's roll: its second entry
  modMonster_Remove(index, -1, 0);
  EXPECT_EQ(Lying(kBread).size(), 1u);
  EXPECT_TRUE(Lying(kHerb).empty());
  // Shrinks the groups back so later tests start without them.
  TreasureGroups.Redim(0, false);
}

TEST_F(MonsterRemoveTest, CarriedItemsFallAsItemsOfTheirOwnSoAStackNearbyKeepsItsQuantity) {
  ScriptedRandom random{0.0};
  MonsterDefs.at(kGoblin).DeadItem = 0;
  // An existing stack of 3 arrows lies on the monster's own cell.
  const std::int32_t stack = world.Item(kArrow, kX, kY);
  Items.at(stack).Quantity = 3;
  ItemRecord& carried = Slot().Inventory[1];
  carried.ItemID = kArrow;
  carried.Quantity = 7;
  carried.Data1 = 5;
  ItemRecord& owned = Slot().Inventory[2];
  owned.ItemID = kHerb;
  owned.Quantity = 1;
  owned.OwnerUUID = 99;
  Record().AttackerUUID[1] = 44;
  Record().AttackerDamage[1] = 3;
  modMonster_Remove(index, -1, -1);

  // The stack stays at 3, so the carried 7 arrows are not merged into it.
  EXPECT_EQ(Items.at(stack).Quantity, 3);
  const auto arrows = Lying(kArrow);
  ASSERT_EQ(arrows.size(), 2u);
  const ItemRecord* fallen = arrows[0] == &Items.at(stack) ? arrows[1] : arrows[0];
  EXPECT_EQ(fallen->Quantity, 7);
  EXPECT_EQ(fallen->Data1, 5);
  EXPECT_EQ(fallen->Lifetime, 20);
  // Carried items without an owner take the top attacker as owner.
  EXPECT_EQ(fallen->OwnerUUID, 44);
  // The fallen arrows are registered in MapItems at their own cell under their own index, found as
  // their distance from Items.at(0).
  EXPECT_EQ(MapItems.at(fallen->Xpos, fallen->Ypos, fallen->Zpos), fallen - &Items.at(0));
  const auto herbs = Lying(kHerb);
  ASSERT_EQ(herbs.size(), 1u);
  EXPECT_EQ(herbs[0]->OwnerUUID, 99);  // an owner it had stays
  ExpectGone();
}

TEST_F(MonsterRemoveTest, WhoKeepsItsCarriedItems) {
  struct Case {
    const char* who;
    bool firstSlotEmpty;
    std::int16_t race;
    std::int32_t eventId;
    bool trader;
    std::int32_t tameGroup;
    bool drops;
  } cases[] = {
      {"a monster carrying something", false, 0, 0, false, 0, true},
      {"a monster whose first slot is empty", true, 0, 0, false, 0, false},
      {"a race monster whose first slot is empty", true, 1, 0, false, 0, true},
      {"an event script's monster", false, 0, 3, false, 0, false},
      {"a trader of nobody's", false, 0, 0, true, 0, false},
      {"a tamed trader", false, 0, 0, true, 2, true},
  };
  for (const Case& c : cases) {
    Fresh();
    StubCalls calls;
    ScriptedRandom random{0.0};
    MonsterDefs.at(kGoblin).Type = c.trader ? MonsterTypeTrader : MonsterTypeMonster;
    MonsterDefs.at(kGoblin).DeadItem = 0;
    // The herb goes into Inventory[1] or, for the empty-first-slot cases, into Inventory[2]. The
    // expected outcomes show that a plain monster drops nothing when Inventory[1] is empty, but a
    // race monster still drops.
    Slot().Inventory[c.firstSlotEmpty ? 2 : 1].ItemID = kHerb;
    Slot().Inventory[c.firstSlotEmpty ? 2 : 1].Quantity = 1;
    Slot().TameGroup = c.tameGroup;
    Record().RaceMonster = c.race;
    Record().EventId = c.eventId;
    // Clears any stored trader stock image, so the check below sees only this case's removal.
    modMonster_Forget_Traders();
    // death is 0, yet carried items still fall for the cases marked drops.
    modMonster_Remove(index, 0, 0);
    EXPECT_EQ(Lying(kHerb).size(), c.drops ? 1u : 0u) << c.who;
    // A trader's stock is stored as it leaves, for the next world save.
    EXPECT_EQ(Trader_Stock_Save_Image().has_value(), c.trader) << c.who;
    // The stock is held as an image for the next world save, not written to disk at once.
    EXPECT_FALSE(std::filesystem::exists(platform::DataPath("traderitem.dat"))) << c.who;
    EXPECT_EQ(Lying(kCorpse).size(), 0u) << c.who;  // no death, no corpse
  }
}

TEST_F(MonsterRemoveTest, UnderTribunalRulesAnUnapprovedMonsterLeavesNoLootButDropsWhatItCarries) {
  Settings.TRIBUNALRULES = -1;
  MonsterDefs.at(kGoblin).TreasureItem[0] = kBread;
  MonsterDefs.at(kGoblin).TreasureChance[0] = 100;
  // Under tribunal rules a zero Approved suppresses the corpse and the treasure, but not the
  // carried items.
  Slot().Approved = 0;
  Slot().Inventory[1].ItemID = kHerb;
  Slot().Inventory[1].Quantity = 1;
  Record().AttackerUUID[1] = 44;
  Record().AttackerDamage[1] = 3;
  ScriptedRandom random{0.0};
  modMonster_Remove(index, -1, 0);
  EXPECT_TRUE(Lying(kCorpse).empty());
  EXPECT_TRUE(Lying(kBread).empty());
  const auto herbs = Lying(kHerb);
  ASSERT_EQ(herbs.size(), 1u);
  // The herb falls unowned even though attacker 44 was recorded.
  EXPECT_EQ(herbs[0]->OwnerUUID, 0);
  Settings.TRIBUNALRULES = 0;
}

TEST_F(MonsterRemoveTest, ATamedMonstersOwnerIsToldOfItsRemovalEvenWhileItLives) {
  MonsterDefs.at(kGoblin).DeathSound = 3;
  world.Character(3, 3, 30, 30).UUID = 77;
  TameOwners.Redim(1, false);
  // Tame owner entry 1 names the character with UUID 77, who is standing at (30, 30) on connection
  // 3.
  TameOwners.at(1) = {-1, 77};
  Slot().TameOwnerIndex = 1;
  // Drops the sends made so far, so only the removal's message is compared.
  world.Clear();
  // death is 0, so the goblin is alive, and the owner is still told.
  modMonster_Remove(index, 0, -1);
  EXPECT_EQ(view_test::TextsTo(world, 3),
            (std::vector<view_test::Said>{view_test::Told("One of your tamed monsters, Goblin, has died at (10, 12)", 14)}));
  ExpectGone();
}

TEST_F(MonsterRemoveTest, AFollowersLeaderIsToldButNotAStalkersNorALeaderWhoLeft) {
  world.Character(1, 1, 20, 20);
  struct Case {
    const char* who;
    std::int16_t mode;
    std::int16_t stalking;
    std::int16_t leader;
    bool told;
  } cases[] = {
      {"a follower", MonsterModeFollow, 0, 1, true},
      {"a stalker", MonsterModeFollow, -1, 1, false},
      {"a monster at home", MonsterModeHome, 0, 1, false},
      {"a follower whose leader left", MonsterModeFollow, 0, 7, false},
  };
  for (const Case& c : cases) {
    Fresh();
    world.Clear();
    Record().Mode = c.mode;
    Record().Stalking = c.stalking;
    Record().Leader = c.leader;
    modMonster_Remove(index, 0, 0);
    EXPECT_EQ(SentText(1, "One of your followers has died"), c.told) << c.who;
    EXPECT_EQ(Slot().InUse, 0) << c.who;
  }
}

TEST_F(MonsterRemoveTest, TheClientsInViewAreToldOnlyWhenAskedTo) {
  world.Character(1, 1, kX + 2, kY);
  // The character stands two cells away, within view of the goblin.
  for (const std::int16_t announce : {std::int16_t{0}, std::int16_t{-1}}) {
    Fresh();
    world.Clear();
    modMonster_Remove(index, 0, announce);
    EXPECT_EQ(world.SentTo(1).empty(), announce == 0) << announce;
  }
}

TEST_F(MonsterRemoveTest, AFreeRecordIsLeftAloneSoASecondRemovalIsHarmless) {
  const std::int16_t otherSlot = modMonster_Add(kGoblin, 20, 20, 0);
  ASSERT_GE(otherSlot, 100);
  modMonster_Remove(index, -1, -1);
  world.Clear();
  // The second call hits a freed record: no log, no sends, no second corpse. The other goblin
  // keeps its slot and record.
  modMonster_Remove(index, -1, -1);
  EXPECT_TRUE(world.LogLines().empty());
  EXPECT_TRUE(world.sent.empty());
  EXPECT_EQ(Lying(kCorpse).size(), 1u);
  EXPECT_EQ(PlayerAt(otherSlot).InUse, -1);
  EXPECT_EQ(Monsters.at(PlayerAt(otherSlot).MonsterIndex).Active, -1);
}

TEST_F(MonsterRemoveTest, ARecordWhoseSlotChangedHandsIsClearedAndTheSlotLeftAlone) {
  PlayerRecord& someone = world.Character(1, 1, 20, 20);
  someone.Inventory[1].ItemID = kHerb;
  someone.Inventory[1].Quantity = 1;
  // Points the record at a character's slot instead of the goblin's own.
  Record().PlayerIndex = 1;
  modMonster_Remove(index, -1, -1);
  EXPECT_TRUE(Logged("Error_modMonster_Remove : the slot does not hold the monster : stage=1"));
  EXPECT_EQ(Record().Active, 0);
  EXPECT_EQ(Record().PlayerIndex, -1);
  // The character's slot stays in use, its herb is not dropped and no corpse is made.
  EXPECT_EQ(PlayerAt(1).InUse, -1);
  EXPECT_TRUE(Lying(kHerb).empty());
  EXPECT_TRUE(Lying(kCorpse).empty());
}

TEST_F(MonsterRemoveTest, AMonsterWhoseDefinitionWentWithAReloadStillLeaves) {
  ScriptedRandom random{0.0};
  // Keeping only entries up to 2 removes kind 5. The corpse then comes from DefaultDeadItem.
  MonsterDefs.Redim(2, true);  // number 5 is gone
  DefaultDeadItem = kCorpse;
  Kill();
  modMonster_Remove(index, -1, -1);
  EXPECT_EQ(Lying(kCorpse).size(), 1u);
  ExpectGone();
}

}  // namespace
